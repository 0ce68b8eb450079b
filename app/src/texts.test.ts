import { describe, expect, it } from 'vitest';
import {
  answerKey,
  exam,
  gradeQuestion,
  home,
  links,
  quick,
  regions,
  report,
  welcome,
} from './texts';

// Each sentence with values placed inside, as the candidate reads it, character by character.
describe('sentences with values', () => {
  it.each([
    [welcome.facts, '۸ درس   •   ۱۳۵ سؤال   •   ۳۱ استان'],
    [
      links.copiedText,
      'اگر دوستانت هم در این تخمین شرکت کنند دقت تخمین بیشتر می‌شه پس الان اونا رو هم دعوت کن تا از سامانه استفاده کنن لینک دعوت نامه در حافظه کپی شده است کافیه در پیام رسان جایگذاری کنی',
    ],
    [home.profileLine('تهران', 'آزاد'), 'تهران • وضعیت سهمیه: آزاد'],
    [home.answeredOf135(12), '۱۲ از ۱۳۵ سؤال پاسخ داده شده'],
    [exam.answeredOf135(0), '۰ پاسخ از ۱۳۵'],
    [exam.question(135), 'سؤال ۱۳۵'],
    [exam.sheetTitle(7), 'پاسخ‌برگ • ۷ پاسخ'],
    [exam.chip(3, false, false), 'سؤال ۳'],
    [exam.chip(3, true, false), 'سؤال ۳، پاسخ داده شده'],
    [exam.chip(3, false, true), 'سؤال ۳، نشان‌شده'],
    [exam.chip(3, true, true), 'سؤال ۳، پاسخ داده شده، نشان‌شده'],
    [quick.questionsAndWeight(20, 3), '۲۰ سؤال   •   ضریب ۳'],
    [quick.sumMustBe(15), 'مجموع باید ۱۵ باشد.'],
    [quick.rank(true, 42), 'رتبهٔ نمونه ۴۲'],
    [quick.rank(false, 42), 'رتبهٔ تخمینی ۴۲'],
    [quick.rank(false, undefined), 'رتبهٔ تخمینی —'],
    [quick.fieldName('غلط', 'حقوق مدنی'), 'غلط، حقوق مدنی'],
    [report.quotaStatus('آزاد'), 'وضعیت سهمیه: آزاد'],
    [report.compareProvinces, 'مقایسهٔ ۳۱ استان'],
    [report.provinceRow('فارس'), 'رتبه در استان فارس'],
    [report.cardTitle('ایثارگران'), 'کارنامهٔ آزمون وکالت ۱۴۰۵ • سهمیهٔ ایثارگران'],
    [report.rankIn('فارس'), 'رتبه در فارس'],
    [report.mark('آزاد', 6529), 'حدنصاب تخمینی ۱۴۰۵ در سهمیهٔ آزاد: ۶۵۲۹'],
    [report.distance(0, true), 'تراز شما برابر حدنصاب است'],
    [report.distance(28, false), '۲۸ نمره پایین‌تر از حدنصاب تخمینی'],
    [report.distance(905, true), '۹۰۵ نمره بالاتر از حدنصاب تخمینی'],
    [regions.title('آزاد'), 'رتبهٔ تخمینی هر استان • آزاد'],
    [answerKey.tileTitle(26, 'حقوق مدنی'), 'سؤال ۲۶ • حقوق مدنی'],
    [answerKey.keys([2]), 'کلید: ۲'],
    [answerKey.keys([1, 3]), 'کلید: ۱ یا ۳'],
    [answerKey.keysAndOwn([1, 3], 0, false), 'کلید: ۱ یا ۳   •   پاسخ شما: نزده'],
    [answerKey.keysAndOwn([1, 3], 3, true), 'کلید: ۱ یا ۳   •   پاسخ شما: ۳ (صحیح)'],
    [answerKey.keysAndOwn([1, 3], 2, false), 'کلید: ۱ یا ۳   •   پاسخ شما: ۲ (غلط)'],
    [answerKey.option(4, 'ماده 10'), '۴) ماده ۱۰'],
    [gradeQuestion(135), 'تصحیح آزمون با ۱۳۵ سؤال نزده؟'],
  ])('%j', (text, expected) => {
    expect(text).toBe(expected);
  });
});
