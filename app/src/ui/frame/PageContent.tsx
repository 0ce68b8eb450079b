import type { ComponentType } from 'react';
import type { PageId } from '../../state';
import { lazyPart } from '../blocks/lazyPart';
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

/** A page: its body in the scrolling area and, if it has one, a footer pinned under that area. */
interface PageEntry {
  readonly Body: ComponentType;
  readonly Footer?: ComponentType;
}

const pages: Record<PageId, PageEntry> = {
  intro: { Body: IntroPage },
  welcome: { Body: WelcomePage },
  profile: { Body: profile.Part },
  home: { Body: HomePage },
  exam: { Body: exam.Part },
  // The live result stays in sight while the counts scroll.
  quick: { Body: quick.Part, Footer: quickBar.Part },
  report: { Body: report.Part },
  regions: { Body: regions.Part },
};

/** The pages' parts that load after the first frame. */
export const laterPages = [profile, exam, quick, report, regions, quickBar];

/** The body of the page shown. */
export function PageContent({ page }: { page: PageId }) {
  const { Body } = pages[page];
  return <Body />;
}

/** The footer the page pins under the scrolling area, if it has one. */
export function pageFooter(page: PageId): ComponentType | undefined {
  return pages[page].Footer;
}
