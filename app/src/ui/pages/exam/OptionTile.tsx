import CheckCircle from '@mui/icons-material/CheckCircle';
import Box from '@mui/material/Box';
import ButtonBase from '@mui/material/ButtonBase';
import { memo } from 'react';
import { toPersianDigits } from '../../../model';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { focusRing } from '../../look/focusRing';
import { highlighted } from '../../look/forcedColors';

export interface OptionTileProps {
  option: number;
  text: string;
  chosen: boolean;
  onChoose: (option: number) => void;
}

const tileLayout = {
  width: '100%',
  mb: '8px',
  borderRadius: '14px',
  display: 'flex',
  alignItems: 'center',
  gap: '16px',
  minHeight: '56px',
  px: '16px',
  py: '8px',
  textAlign: 'start',
  justifyContent: 'flex-start',
} as const;
const tileSx = {
  plain: [{ ...tileLayout, bgcolor: palette.paper }, focusRing],
  chosen: [{ ...tileLayout, bgcolor: palette.mint }, focusRing, highlighted],
} as const;
const numberStyle = { minWidth: '24px' } as const;
const textStyle = { flex: '1 1 0' } as const;
const checkSx = { display: 'flex', color: palette.teal } as const;

/** One option of the question: a toggle button, mint while it is the chosen one. */
export const OptionTile = memo(function OptionTile({
  option,
  text,
  chosen,
  onChoose,
}: OptionTileProps) {
  const number = toPersianDigits(option);
  const title = toPersianDigits(text);
  return (
    <ButtonBase
      // The fill shows the tap at once; the ripple's animation would hold up the tap's frame.
      disableRipple
      aria-pressed={chosen}
      onClick={() => onChoose(option)}
      sx={tileSx[chosen ? 'chosen' : 'plain']}
    >
      <Text component="span" size={17} color={palette.teal} style={numberStyle}>
        {number}
      </Text>
      {/* Not drawn in the row, but keeps the number and the text two words when read out. */}{' '}
      <Text component="span" size={15} style={textStyle}>
        {title}
      </Text>
      {chosen && (
        <Box component="span" sx={checkSx}>
          <CheckCircle />
        </Box>
      )}
    </ButtonBase>
  );
});
