import type { PageId } from '../../state';
import { ExamPage } from '../pages/ExamPage';
import { HomePage } from '../pages/HomePage';
import { IntroPage } from '../pages/IntroPage';
import { ProfilePage } from '../pages/ProfilePage';
import { QuickPage } from '../pages/QuickPage';
import { RegionsPage } from '../pages/RegionsPage';
import { ReportPage } from '../pages/ReportPage';
import { WelcomePage } from '../pages/WelcomePage';

const pages: Record<PageId, () => React.ReactNode> = {
  intro: IntroPage,
  welcome: WelcomePage,
  profile: ProfilePage,
  home: HomePage,
  exam: ExamPage,
  quick: QuickPage,
  report: ReportPage,
  regions: RegionsPage,
};

/** The body of the page shown. */
export function PageContent({ page }: { page: PageId }) {
  const Page = pages[page];
  return <Page />;
}
