// Every text the page shows, as the candidate reads it: each sentence whole, a function of its
// values where it has any, so that a text seen on screen is found by searching for it. The state
// and the pages both take their texts from here.
import { installAddress } from './addresses';
import { PROVINCE_COUNT, QUESTION_COUNT, SUBJECT_COUNT, toPersianDigits as digits } from './model';

export const appTitle = 'رتبه یاب زارول';
export const logoAlt = 'زارول';
/** The page shell's splash, while the page loads. */
export const splashText = 'در حال آماده‌سازی کارنامه‌ها…';

// --- Frame -------------------------------------------------------------------------------------

export const pageTitles = {
  intro: 'رتبه یاب زارول',
  welcome: 'رتبه یاب زارول',
  profile: 'مشخصات',
  home: 'رتبه یاب زارول',
  exam: 'آزمون',
  quick: 'ورود سریع',
  report: 'کارنامه',
  regions: 'مقایسهٔ استان‌ها',
} as const;
export const sampleDataBanner = 'نسخهٔ آزمایشی • سؤالات، تراز و رتبه‌ها ساختگی‌اند';
export const practiceBanner = 'سؤالات تمرینی‌اند • تخمین بر پایهٔ نتایج ۱۴۰۳ و ۱۴۰۴';
// Accessible names of the icon-only buttons.
export const backLabel = 'بازگشت';
export const homeLabel = 'صفحهٔ اصلی';
// The answer key's close icon, and the button of the dialog that offers the text for copying.
export const closeLabel = 'بستن';
// Over the whole page while another window of the program saves the answers.
export const superseded = {
  message: 'برنامه در پنجرهٔ دیگری باز است و پاسخ‌ها در آن پنجره ذخیره می‌شوند.',
  continueHere: 'ادامه در این پنجره',
} as const;

// --- Shared blocks -----------------------------------------------------------------------------

export const confirmNo = 'بازگشت';
export const confirmYes = 'تأیید';
export const weightedOf20 = 'معدل وزنی از ۲۰';
export const scoreOf100 = 'نمره از ۱۰۰';
// The search field of the profile's province and of the province comparison.
export const provinceSearch = 'جست‌وجوی استان';

// --- Intro -------------------------------------------------------------------------------------

export const intro = {
  heading: 'نرم‌افزار تخمین رتبه زارول چگونه کار می‌کند؟',
  accepted:
    'هر سال بیش از چند هزار نفر از دانشجویان زارول در آزمون‌های وکالت پذیرفته می‌شوند. از این لینک می‌توانی اسامی برخی از داوطلبان را ببینی.',
  acceptedLink: 'مشاهدهٔ اسامی پذیرفته‌شدگان زارول',
  method:
    'ما با گردآوری و بررسی کارنامه‌های داوطلبان سال‌های گذشته، مدل آماری دقیقی برای تخمین رتبه و تراز آزمون وکالت طراحی کرده‌ایم.',
  howTo:
    'برای دیدن نتیجه، می‌توانی سؤال‌های آزمون را دوباره مرور کنی و گزینه‌هایی را که در جلسه زده‌ای، ثبت کنی. اگر تعداد پاسخ‌های درست و غلط هر درس را می‌دانی، همان اعداد را مستقیم وارد کن. نرم‌افزار بر اساس پاسخ‌هایت، رتبه و تراز احتمالی‌ات را برآورد می‌کند.',
  invite:
    'دوستانت را هم دعوت کن. هرچه داوطلبان بیشتری پاسخ‌هایشان را ثبت کنند، داده‌های بیشتری برای محاسبه فراهم می‌شود و تخمین رتبه و تراز دقیق‌تر می‌شود. با معرفی نرم‌افزار به دوستانت، هم به آن‌ها کمک می‌کنی نتیجهٔ احتمالی خودشان را ببینند و هم به دقیق‌تر شدن تخمین‌ها برای همه کمک می‌کنی.',
  confirm: 'تأیید و ادامه',
} as const;

// --- Welcome -----------------------------------------------------------------------------------

export const welcome = {
  title: 'تخمین رتبه آزمون وکالت ۱۴۰۵',
  facts: `${digits(SUBJECT_COUNT)} درس   •   ${digits(QUESTION_COUNT)} سؤال   •   ${digits(PROVINCE_COUNT)} استان`,
  callout: 'همین الان از وضعیت رتبه ی آزمونت باخبر باش',
  pitch:
    'اگر دوستانت هم در این تخمین شرکت کنند دقت تخمین بیشتر می‌شه پس الان اونا رو هم دعوت کن تا از سامانه استفاده کنن',
  sendInstallLink: 'ارسال لینک نصب برای دوستان',
  later: 'فعلاً ادامه می‌دهم',
} as const;

// --- Profile -----------------------------------------------------------------------------------

export const profile = {
  title: 'مشخصات داوطلب',
  note: 'مقایسه فقط در سهمیهٔ انتخابی شما انجام می‌شود.',
  quota: 'سهمیه',
  enter: 'ورود به برنامه',
} as const;

// --- Home --------------------------------------------------------------------------------------

export const home = {
  profileLine: (province: string, quota: string) => `${province} • وضعیت سهمیه: ${quota}`,
  examName: 'آزمون مرکز وکلا ۱۴۰۵',
  chooseMethod: 'روش محاسبه را انتخاب کنید',
  continueExam: 'ادامهٔ آزمون',
  takeExam: 'شرکت در آزمون',
  answeredOf135: (answered: number) =>
    `${digits(answered)} از ${digits(QUESTION_COUNT)} سؤال پاسخ داده شده`,
  quickTitle: 'ورود سریع نتایج',
  quickSubtitle: 'تعداد صحیح، غلط و نزده در هر درس',
  restart: 'پاک کردن پاسخ‌ها و شروع دوباره',
  introduce: 'معرفی زارول به دوستان',
} as const;

// --- Exam --------------------------------------------------------------------------------------

export const exam = {
  answeredOf135: (answered: number) => `${digits(answered)} پاسخ از ${digits(QUESTION_COUNT)}`,
  /** The question's number as the candidate counts, from 1. */
  question: (number: number) => `سؤال ${digits(number)}`,
  previous: 'قبلی',
  next: 'بعدی',
  result: 'نتیجه',
  answerSheet: 'پاسخ‌برگ و انتخاب درس',
  explanation: 'پاسخ تشریحی این سؤال',
  finish: 'پایان و تصحیح آزمون',
  flag: 'نشان گذاشتن این سؤال',
  unflag: 'برداشتن نشان این سؤال',
  sheetTitle: (answered: number) => `پاسخ‌برگ • ${digits(answered)} پاسخ`,
  sheetLegend: 'فیروزه‌ای پاسخ داده شده، طلایی نشان‌شده',
  // Accessible names: the progress bar, and a chip's question with what its colour says.
  progress: 'پیشرفت پاسخ‌ها',
  chip: (number: number, answered: boolean, flagged: boolean) => {
    const n = digits(number);
    if (answered && flagged) return `سؤال ${n}، پاسخ داده شده، نشان‌شده`;
    if (answered) return `سؤال ${n}، پاسخ داده شده`;
    if (flagged) return `سؤال ${n}، نشان‌شده`;
    return `سؤال ${n}`;
  },
} as const;

// --- Quick entry -------------------------------------------------------------------------------

export const quick = {
  twoKeyNote: 'در سؤال‌های دوکلیدی، انتخاب هر یک از دو گزینهٔ پذیرفته‌شده یک پاسخ صحیح است.',
  viewKey: 'مشاهدهٔ کلید و پاسخ‌های تشریحی',
  questionsAndWeight: (count: number, weight: number) =>
    `${digits(count)} سؤال   •   ضریب ${digits(weight)}`,
  columns: ['صحیح', 'غلط', 'نزده'],
  sumMustBe: (count: number) => `مجموع باید ${digits(count)} باشد.`,
  /** The national rank; with sample data it is called a sample, not an estimate. */
  rank: (demo: boolean, rank: number | undefined) =>
    demo ? `رتبهٔ نمونه ${digits(rank)}` : `رتبهٔ تخمینی ${digits(rank)}`,
  fixCounts: 'تعداد پاسخ‌ها را اصلاح کنید',
  viewReport: 'مشاهدهٔ کارنامه',
  /** A count field's name for a screen reader, which says the field and then its subject. */
  fieldName: (column: string, subject: string) => `${column}، ${subject}`,
} as const;

// --- Invitation and links ----------------------------------------------------------------------

export const links = {
  institute: 'مؤسسه آموزش عالی زارول',
  channelsText: 'برای اخبار آزمون و جمع‌بندی نتایج رتبه‌یاب، عضو کانال بله یا تلگرام زارول شوید.',
  instagramText: 'برای پیگیری اخبار آزمون وکالت، صفحهٔ زارول را در اینستاگرام دنبال کنید.',
  instagram: 'اینستاگرام',
  bale: 'بله',
  telegram: 'تلگرام',
  site: 'وب‌سایت مؤسسه آموزش عالی زارول',
  manualCopyTitle: 'پیام را دستی کپی کنید',
  // The welcome page's pitch, then that the invitation is on the clipboard.
  copiedText: `${welcome.pitch} لینک دعوت نامه در حافظه کپی شده است کافیه در پیام رسان جایگذاری کنی`,
  understood: 'متوجه شدم',
} as const;

// --- Report ------------------------------------------------------------------------------------

export const report = {
  saveImage: 'ذخیرهٔ تصویر کارنامه',
  quotaStatus: (quota: string) => `وضعیت سهمیه: ${quota}`,
  scoreRow: 'تراز',
  countryRow: 'رتبه کشوری',
  provinceRow: (province: string) => `رتبه در استان ${province}`,
  compareProvinces: `مقایسهٔ ${digits(PROVINCE_COUNT)} استان`,
  retake: 'شرکت مجدد در آزمون',
  quickEntry: 'محاسبه با ورود سریع نتایج',
  invite: 'دعوت از دوستان',
  services: 'معرفی خدمات زارول',
  cardTitle: (quota: string) => `کارنامهٔ آزمون وکالت ۱۴۰۵ • سهمیهٔ ${quota}`,
  demoCaption: 'رتبهٔ ساختگی • صرفاً آزمایشی',
  caption: 'رتبهٔ کشوری تخمینی در سهمیه',
  rankIn: (province: string) => `رتبه در ${province}`,
  estimatedScore: 'تراز تخمینی',
  passes: 'پیش‌بینی آزمون کتبی: قبولی',
  fails: 'پیش‌بینی آزمون کتبی: مردودی',
  mark: (quota: string, mark: number) => `حدنصاب تخمینی ۱۴۰۵ در سهمیهٔ ${quota}: ${digits(mark)}`,
  /** How far the score is from the mark, above it when the forecast is a pass. */
  distance: (distance: number, passes: boolean) => {
    if (distance === 0) return 'تراز شما برابر حدنصاب است';
    return passes
      ? `${digits(distance)} نمره بالاتر از حدنصاب تخمینی`
      : `${digits(distance)} نمره پایین‌تر از حدنصاب تخمینی`;
  },
  borderline: 'نتیجه مرزی است و با تغییر حدنصاب می‌تواند عوض شود.',
  indexHeader: 'شاخص',
  yearHeaders: ['۱۴۰۳', '۱۴۰۴', '۱۴۰۵'],
  passMarkTitle: 'حدنصاب قبولی آزمون کتبی',
  passMarkRule: 'برای سهمیهٔ آزاد ۷۰٪ و برای ایثارگران ۶۰٪ میانگین تراز یک درصد برتر کشور ملاک است.',
  quotaHeader: 'سهمیه',
  passMarkQuotas: ['آزاد', 'ایثارگران'],
  passMarkNote:
    'حدنصاب ۱۴۰۵ میانگین دو حدنصاب قبلی است. پیش‌بینی با مقایسهٔ تراز تخمینی شما و این عدد انجام می‌شود. حدنصاب نهایی هنوز مشخص نیست.',
  subjectsTitle: 'عملکرد درس‌ها',
} as const;

// --- Province comparison -----------------------------------------------------------------------

export const regions = {
  title: (quota: string) => `رتبهٔ تخمینی هر استان • ${quota}`,
  sortChoices: ['نام استان', 'رتبهٔ ۱۴۰۳', 'رتبهٔ ۱۴۰۴', 'رتبهٔ ۱۴۰۵'],
  reverse: 'معکوس کردن ترتیب',
  sortBy: 'ترتیب',
} as const;

// --- Answer key --------------------------------------------------------------------------------

/** A question's one key, or its two keys of which either counts as right. */
const keyLine = (keys: readonly number[]) =>
  keys.length === 1 ? `کلید: ${digits(keys[0])}` : `کلید: ${digits(keys[0])} یا ${digits(keys[1])}`;

export const answerKey = {
  button: 'مرور پاسخ‌های آزمون و کلید تشریحی',
  title: 'کلید و پاسخ‌های تشریحی زارول',
  tileTitle: (number: number, subject: string) => `سؤال ${digits(number)} • ${subject}`,
  keys: keyLine,
  /** The keys, then the candidate's own answer (0: none) with its verdict. */
  keysAndOwn: (keys: readonly number[], own: number, right: boolean) => {
    const line = keyLine(keys);
    if (own === 0) return `${line}   •   پاسخ شما: نزده`;
    return right
      ? `${line}   •   پاسخ شما: ${digits(own)} (صحیح)`
      : `${line}   •   پاسخ شما: ${digits(own)} (غلط)`;
  },
  option: (number: number, text: string) => `${digits(number)}) ${digits(text)}`,
  question26Note: 'در تصحیح زارول، با فرض سهو قلم در گزینهٔ ۱، این گزینه صحیح محسوب شده است.',
} as const;

// --- Notices and questions the state shows -----------------------------------------------------

export const saveFailedNotice = 'ذخیرهٔ پیشرفت ممکن نشد';
export const imageFailedNotice = 'ساخت یا اشتراک تصویر ممکن نشد';
export const restartQuestion = 'تمام پاسخ‌ها و نشانه‌ها پاک شوند؟';
export const gradeQuestion = (unanswered: number) =>
  `تصحیح آزمون با ${digits(unanswered)} سؤال نزده؟`;

/** Six paragraphs, one empty line between them, ending with the install address. */
export const invitationText = [
  'سلام',
  'وقت بخیر',
  'موسسه آموزش عالی زارول نرم افزار تخمین رتبه مرکزوکلا رو منتشر کرده',
  'من استفاده کردم و نتیجه آزمون مرکزوکلا رو برام مشخص کرد',
  'تو هم نصب کن و استفاده کن',
  installAddress,
].join('\n\n');
