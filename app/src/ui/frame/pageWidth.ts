import type { PageId } from '../../state';

/** The page area's width; its content is 32 narrower (488 or 688). */
export function pageWidth(page: PageId): number {
  return page === 'welcome' || page === 'report' ? 520 : 720;
}

/** The pages whose top bar has a home button beside the back button. */
export function hasHomeButton(page: PageId): boolean {
  return page === 'exam' || page === 'quick' || page === 'report' || page === 'regions';
}

/** Every page but the home menu and the intro has a back button. */
export function hasBackButton(page: PageId): boolean {
  return page !== 'home' && page !== 'intro';
}
