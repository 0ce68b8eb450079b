import BarChart from '@mui/icons-material/BarChart';
import Button from '@mui/material/Button';
import { memo } from 'react';
import { estimateRanks } from '../../../model';
import type { MainScreenState } from '../../../state';
import { Gap } from '../../blocks/Gap';
import { ScoreBox } from '../../blocks/ScoreBox';
import { SectionCard } from '../../blocks/SectionCard';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { tints } from '../../look/tints';
import { sameItems, useScreenState, useScreenValue } from '../../screenContext';
import { quick } from '../../../texts';

// The toolkit's disabled look is dark on dark; on the ink card it stays readable, but dimmed.
const disabledOnInk = {
  '&.Mui-disabled': { bgcolor: tints.onInkDisabledFill, color: tints.onInkDisabledText },
};

/** The national rank of the 1405 estimate, computed afresh on every redraw of a valid sheet. */
function rankLine(state: MainScreenState, quota: string): string {
  // Without a known quota there is no estimate to show; the page never gets here that way.
  const country = state.data.quotas.includes(quota)
    ? estimateRanks(state.quick.scoreSheet, quota).at(-1)?.get('country')
    : undefined;
  return quick.rank(state.data.demo, country);
}

/** The way to the report, open while the sheet is valid; drawn again only when that changes. */
const ReportButton = memo(function ReportButton({
  valid,
  state,
}: {
  valid: boolean;
  state: MainScreenState;
}) {
  return (
    <Button
      variant="contained"
      fullWidth
      startIcon={<BarChart />}
      disabled={!valid}
      onClick={() => state.openReportFromQuick()}
      sx={disabledOnInk}
    >
      {quick.viewReport}
    </Button>
  );
});

/** The live result under the quick entry: score and rank, or the request to fix the counts. */
export function QuickResultBar() {
  const state = useScreenState();
  // The sheet changes in place; its revision tells when.
  const [, quota] = useScreenValue((s) => [s.quick.revision, s.profile.quota], sameItems);
  const valid = state.quick.scoreSheet.isValid();
  return (
    <SectionCard fill={palette.ink}>
      <div role="status">
        {valid ? (
          <>
            <ScoreBox color={palette.white} />
            <Text size={15} color={palette.gold} align="center">
              {rankLine(state, quota)}
            </Text>
          </>
        ) : (
          <Text size={15} color={palette.white}>
            {quick.fixCounts}
          </Text>
        )}
      </div>
      <Gap />
      <ReportButton valid={valid} state={state} />
    </SectionCard>
  );
}
