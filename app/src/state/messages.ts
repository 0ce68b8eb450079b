import { toPersianDigits } from '../model';
import { installAddress } from '../addresses';

// Texts the state itself shows: notices, confirmation questions and the invitation.

export const saveFailedNotice = 'ذخیرهٔ پیشرفت ممکن نشد';
export const imageFailedNotice = 'ساخت یا اشتراک تصویر ممکن نشد';
export const restartQuestion = 'تمام پاسخ‌ها و نشانه‌ها پاک شوند؟';

export function gradeQuestion(unanswered: number): string {
  return 'تصحیح آزمون با ' + toPersianDigits(unanswered) + ' سؤال نزده؟';
}

/** Six paragraphs, one empty line between them, ending with the install address. */
export const invitationText = [
  'سلام',
  'وقت بخیر',
  'موسسه آموزش عالی زارول نرم افزار تخمین رتبه مرکزوکلا رو منتشر کرده',
  'من استفاده کردم و نتیجه آزمون مرکزوکلا رو برام مشخص کرد',
  'تو هم نصب کن و استفاده کن',
  installAddress,
].join('\n\n');
