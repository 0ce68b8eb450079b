import ArrowForward from '@mui/icons-material/ArrowForward';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import { memo } from 'react';
import { mirrored } from '../../look/textStyle';
import { exam } from '../../../texts';
import { focusRing } from '../../look/focusRing';

export interface NavigationRowProps {
  index: number;
  questions: number;
  onJump: (question: number) => void;
  onGrade: () => void;
}

const rowSx = { display: 'flex', alignItems: 'center', justifyContent: 'space-between' } as const;
const nextSx = [{ px: '22px' }, focusRing];

/** Back and forward through the questions; on the last one the forward button grades. */
export const NavigationRow = memo(function NavigationRow({
  index,
  questions,
  onJump,
  onGrade,
}: NavigationRowProps) {
  const last = index === questions - 1;
  return (
    <Box sx={rowSx}>
      <Button disabled={index === 0} onClick={() => onJump(index - 1)} sx={focusRing}>
        {exam.previous}
      </Button>
      <Button
        variant="contained"
        endIcon={<ArrowForward sx={mirrored} />}
        onClick={last ? onGrade : () => onJump(index + 1)}
        sx={nextSx}
      >
        {last ? exam.result : exam.next}
      </Button>
    </Box>
  );
});
