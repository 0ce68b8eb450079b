import Check from '@mui/icons-material/Check';
import Box from '@mui/material/Box';
import Chip from '@mui/material/Chip';
import { palette } from '../../look/palette';
import { highlighted } from '../../look/forcedColors';
import { rem } from '../../look/typography';
import { useScreenState, useScreenValue } from '../../screenContext';

const groupSx = {
  display: 'flex',
  flexWrap: 'wrap',
  justifyContent: 'flex-start',
  gap: '10px',
} as const;
const labelSize = rem(15);
const chipSx = {
  plain: { fontSize: labelSize, color: palette.ink },
  chosen: [{ fontSize: labelSize, color: palette.white }, highlighted],
} as const;

/** One choice chip per quota, in the data's order; the chosen one stays chosen when tapped. */
export function QuotaChips({ labelledBy }: { labelledBy: string }) {
  const state = useScreenState();
  const quota = useScreenValue((s) => s.profile.quota);
  return (
    <Box role="group" aria-labelledby={labelledBy} sx={groupSx}>
      {state.data.quotas.map((name) => {
        const selected = name === quota;
        return (
          <Chip
            key={name}
            label={name}
            aria-pressed={selected}
            icon={selected ? <Check aria-hidden /> : undefined}
            variant={selected ? 'filled' : 'outlined'}
            color={selected ? 'primary' : 'default'}
            onClick={() => state.profile.chooseQuota(name)}
            sx={chipSx[selected ? 'chosen' : 'plain']}
          />
        );
      })}
    </Box>
  );
}
