import CalculateOutlined from '@mui/icons-material/CalculateOutlined';
import IosShare from '@mui/icons-material/IosShare';
import MapOutlined from '@mui/icons-material/MapOutlined';
import OpenInNew from '@mui/icons-material/OpenInNew';
import Refresh from '@mui/icons-material/Refresh';
import Button from '@mui/material/Button';
import { estimateRanks } from '../../model';
import { useEffect } from 'react';
import { AnswerKeyButton } from '../blocks/AnswerKeyButton';
import { Gap } from '../blocks/Gap';
import { LinkButton } from '../blocks/links/LinkButton';
import { LinksCard } from '../blocks/links/LinksCard';
import { Text } from '../blocks/Text';
import { mirrored } from '../look/textStyle';
import { sameItems, useScreenState, useScreenValue } from '../screenContext';
import { report } from '../../texts';
import { PassMarkTable } from './report/PassMarkTable';
import { RanksTable, type RankRow } from './report/RanksTable';
import { ReportCard } from './report/ReportCard';
import { reportOutlook } from './report/reportOutlook';
import { SubjectPerformance } from './report/SubjectPerformance';

/** The report: the card, the ranks by year, the pass marks, the subjects and where to go next. */
export function ReportPage() {
  const state = useScreenState();
  const { data } = state;
  // The sheet changes in place; its revision tells when.
  const [, quota, province, gradedFromExam] = useScreenValue(
    (s) => [s.quick.revision, s.profile.quota, s.profile.province, s.quick.gradedFromExam],
    sameItems,
  );
  // Computed afresh on every redraw and shared by the blocks below.
  const estimates = estimateRanks(state.quick.scoreSheet, quota);
  const latest = estimates[estimates.length - 1];
  const outlook = reportOutlook(latest, quota);
  const rows: RankRow[] = [
    ['score', report.scoreRow],
    ['country', report.countryRow],
    [province, report.provinceRow(province)],
  ];
  const quotaStatus = report.quotaStatus(quota);
  useEffect(() => state.prepareCardImage(), [state]);
  return (
    <>
      <ReportCard latest={latest} outlook={outlook} />
      <Gap />
      <Button
        variant="contained"
        startIcon={<IosShare />}
        onClick={() => void state.saveCardImage()}
      >
        {report.saveImage}
      </Button>
      <Gap />
      {data.explanations && (
        <>
          <AnswerKeyButton showOwnAnswers={gradedFromExam} />
          <Gap />
        </>
      )}
      <Text size={18} component="h2">
        {quotaStatus}
      </Text>
      <Gap />
      <RanksTable estimates={estimates} rows={rows} label={quotaStatus} />
      <Button variant="contained" startIcon={<MapOutlined />} onClick={() => state.goTo('regions')}>
        {report.compareProvinces}
      </Button>
      <Gap />
      {outlook && <PassMarkTable outlook={outlook} />}
      <LinksCard channels />
      <SubjectPerformance />
      <Button variant="contained" startIcon={<Refresh />} onClick={() => void state.retakeExam()}>
        {report.retake}
      </Button>
      <Gap />
      <Button
        variant="contained"
        startIcon={<CalculateOutlined />}
        onClick={() => state.goTo('quick')}
      >
        {report.quickEntry}
      </Button>
      <Gap />
      <Button variant="outlined" onClick={() => void state.inviteFriends()}>
        {report.invite}
      </Button>
      {data.links.services !== '' && (
        <LinkButton
          label={report.services}
          icon={<OpenInNew sx={mirrored} />}
          address={data.links.services}
          fullWidth
        />
      )}
    </>
  );
}
