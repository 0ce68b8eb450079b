import type { ComponentType } from 'react';
import type { PageId } from '../../state';
import { lazyPart } from '../boot/lazyPart';
import { HomePage } from '../pages/HomePage';
import { IntroPage } from '../pages/IntroPage';
import { WelcomePage } from '../pages/WelcomePage';

// The pages a start can land on come with the first frame; the others follow right after it.
const profile = lazyPart(() => import('../pages/ProfilePage').then((m) => m.ProfilePage));
const exam = lazyPart(() => import('../pages/ExamPage').then((m) => m.ExamPage));
const quick = lazyPart(() => import('../pages/QuickPage').then((m) => m.QuickPage));
const report = lazyPart(() => import('../pages/ReportPage').then((m) => m.ReportPage));
const regions = lazyPart(() => import('../pages/RegionsPage').then((m) => m.RegionsPage));
const quickBar = lazyPart(() =>
  import('../pages/quick/QuickResultBar').then((m) => m.QuickResultBar),
);

const pages: Record<PageId, ComponentType> = {
  intro: IntroPage,
  welcome: WelcomePage,
  profile: profile.Part,
  home: HomePage,
  exam: exam.Part,
  quick: quick.Part,
  report: report.Part,
  regions: regions.Part,
};

/** The quick entry's result bar, pinned under its page. */
export const QuickResultBar = quickBar.Part;

/** The pages' parts that load after the first frame. */
export const laterPages = [profile, exam, quick, report, regions, quickBar];

/** The body of the page shown. */
export function PageContent({ page }: { page: PageId }) {
  const Page = pages[page];
  return <Page />;
}
