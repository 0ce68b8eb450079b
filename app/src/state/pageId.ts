/** The pages of the single screen, in their fixed order. */
export const pageIds = [
  'intro',
  'welcome',
  'profile',
  'home',
  'exam',
  'quick',
  'report',
  'regions',
] as const;

export type PageId = (typeof pageIds)[number];
