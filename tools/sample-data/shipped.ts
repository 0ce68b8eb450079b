// The fixed parts of the exam document and the figures of the real 1403 and 1404 results that
// the sample imitates.

export const subjects = [
  'حقوق مدنی',
  'آیین دادرسی مدنی',
  'حقوق تجارت',
  'حقوق جزای عمومی و اختصاصی',
  'آیین دادرسی کیفری',
  'متون فقه',
  'حقوق ثبت',
  'حقوق اساسی',
];
export const counts = [20, 20, 20, 20, 15, 15, 15, 10];
export const weights = [3, 3, 2, 2, 2, 2, 2, 1];
export const quotas = ['آزاد', 'ایثارگران'];

export const provinces = [
  'آذربایجان شرقی',
  'آذربایجان غربی',
  'اردبیل',
  'اصفهان',
  'البرز',
  'ایلام',
  'بوشهر',
  'تهران',
  'چهارمحال و بختیاری',
  'خراسان جنوبی',
  'خراسان رضوی',
  'خراسان شمالی',
  'خوزستان',
  'زنجان',
  'سمنان',
  'سیستان و بلوچستان',
  'فارس',
  'قزوین',
  'قم',
  'کردستان',
  'کرمان',
  'کرمانشاه',
  'کهگیلویه و بویراحمد',
  'گلستان',
  'گیلان',
  'لرستان',
  'مازندران',
  'مرکزی',
  'هرمزگان',
  'همدان',
  'یزد',
];

export const largestProvince = 'تهران';
export const smallestProvince = 'ایلام';

// Rough population shares (thousands), which spread the candidates over the provinces.
export const provinceWeights: Record<string, number> = {
  'آذربایجان شرقی': 3910,
  'آذربایجان غربی': 3265,
  اردبیل: 1271,
  اصفهان: 5120,
  البرز: 2712,
  ایلام: 580,
  بوشهر: 1163,
  تهران: 13267,
  'چهارمحال و بختیاری': 947,
  'خراسان جنوبی': 768,
  'خراسان رضوی': 6434,
  'خراسان شمالی': 863,
  خوزستان: 4710,
  زنجان: 1057,
  سمنان: 702,
  'سیستان و بلوچستان': 2775,
  فارس: 4851,
  قزوین: 1273,
  قم: 1292,
  کردستان: 1603,
  کرمان: 3164,
  کرمانشاه: 1952,
  'کهگیلویه و بویراحمد': 713,
  گلستان: 1868,
  گیلان: 2530,
  لرستان: 1760,
  مازندران: 3283,
  مرکزی: 1429,
  هرمزگان: 1776,
  همدان: 1738,
  یزد: 1138,
};

export interface ScoreFigures {
  size: number;
  shortest: number;
  longest: number;
  lowest: number;
  highest: number;
  // A normal body for the scores: its mean and spread.
  mean: number;
  spread: number;
}

// Per year (1403, 1404), per quota in the order of `quotas`. Mean and spread put a blank sheet
// near the real national ranks (about 91 % and 87 % of the candidates above it).
export const scoreFigures: ScoreFigures[][] = [
  [
    {
      size: 86472,
      shortest: 371,
      longest: 19124,
      lowest: -3757,
      highest: 12098,
      mean: 5080,
      spread: 1358,
    },
    {
      size: 11981,
      shortest: 42,
      longest: 2575,
      lowest: 809,
      highest: 10436,
      mean: 4460,
      spread: 1450,
    },
  ],
  [
    {
      size: 84162,
      shortest: 382,
      longest: 16034,
      lowest: -2499,
      highest: 12869,
      mean: 5070,
      spread: 1418,
    },
    {
      size: 10965,
      shortest: 42,
      longest: 1936,
      lowest: 4,
      highest: 11659,
      mean: 4560,
      spread: 1430,
    },
  ],
];

export interface TableFigures {
  // Raw scores of uniform sheets: everything wrong, blank, 20 % per subject, all correct.
  allWrong: number;
  blank: number;
  fifth: number;
  perfect: number;
}

export const tableFigures: TableFigures[] = [
  { allWrong: -3757, blank: 3300.61, fifth: 6409.65, perfect: 14392 },
  { allWrong: -2650, blank: 3492.32, fifth: 6592.3, perfect: 14499 },
];

export const forecastFigures = [
  { total: 94598, smallest: 456, largest: 19789 },
  { total: 12717, smallest: 51, largest: 2539 },
];
export const previous = [99410, 114432];
export const registeredTotal = 118548;
