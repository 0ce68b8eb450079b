import BarChart from '@mui/icons-material/BarChart';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import { estimateRanks } from '../../../model';
import type { MainScreenState } from '../../../state';
import { Gap } from '../../blocks/Gap';
import { ScoreBox } from '../../blocks/ScoreBox';
import { SectionCard } from '../../blocks/SectionCard';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { tints } from '../../look/tints';
import { useScreen } from '../../screenContext';
import { quick } from '../../../texts';

// The toolkit's disabled look is dark on dark; on the ink card it stays readable, but dimmed.
const disabledOnInk = {
  '&.Mui-disabled': { bgcolor: tints.onInkDisabledFill, color: tints.onInkDisabledText },
};

/** The national rank of the 1405 estimate, computed afresh on every redraw of a valid sheet. */
function rankLine(state: MainScreenState): string {
  // Without a known quota there is no estimate to show; the page never gets here that way.
  const country = state.data.quotas.includes(state.quota)
    ? estimateRanks(state.scoreSheet, state.quota).at(-1)?.get('country')
    : undefined;
  return quick.rank(state.data.demo, country);
}

/** The live result under the quick entry: score and rank, or the request to fix the counts. */
export function QuickResultBar() {
  const state = useScreen();
  const valid = state.scoreSheet.isValid();
  return (
    <SectionCard fill={palette.ink}>
      <Box role="status">
        {valid ? (
          <>
            <ScoreBox color={palette.white} />
            <Text size={15} color={palette.gold} align="center">
              {rankLine(state)}
            </Text>
          </>
        ) : (
          <Text size={15} color={palette.white}>
            {quick.fixCounts}
          </Text>
        )}
      </Box>
      <Gap />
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
    </SectionCard>
  );
}
