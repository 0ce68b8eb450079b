import { estimateRanks } from '../../model';
import { useEffect } from 'react';
import { Gap } from '../blocks/Gap';
import { Text } from '../blocks/Text';
import { sameItems, useScreenState, useScreenValue } from '../screenContext';
import { report } from '../../texts';
import { PassMarkTable } from './report/PassMarkTable';
import { RanksTable, type RankRow } from './report/RanksTable';
import { CardActions, CompareButton, NextSteps, ReportLinks } from './report/ReportActions';
import { ReportCard } from './report/ReportCard';
import { reportOutlook } from './report/reportOutlook';
import { SubjectPerformance } from './report/SubjectPerformance';

/** The report: the card, the ranks by year, the pass marks, the subjects and where to go next. */
export function ReportPage() {
  const state = useScreenState();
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
      <CardActions gradedFromExam={gradedFromExam} />
      <Text size={18} component="h2">
        {quotaStatus}
      </Text>
      <Gap />
      <RanksTable estimates={estimates} rows={rows} label={quotaStatus} />
      <CompareButton />
      <Gap />
      {outlook && <PassMarkTable outlook={outlook} />}
      <ReportLinks />
      <SubjectPerformance />
      <NextSteps />
    </>
  );
}
