// Texts of the application frame.
export const appTitle = 'رتبه یاب زارول';
export const sampleDataBanner = 'نسخهٔ آزمایشی • سؤالات، تراز و رتبه‌ها ساختگی‌اند';
