import Button from '@mui/material/Button';
import { memo } from 'react';
import type { MainScreenState } from '../../../state';
import { SectionCard } from '../../blocks/SectionCard';
import { Text } from '../../blocks/Text';
import { quick } from '../../../texts';

/**
 * The two-key rule and the way to the answer key, without the candidate's own answers. Its props
 * never change, so a keystroke's redraw of the page passes by the toolkit's button.
 */
export const ExplanationsCard = memo(function ExplanationsCard({
  state,
}: {
  state: MainScreenState;
}) {
  return (
    <SectionCard>
      <Text size={14}>{quick.twoKeyNote}</Text>
      <Button fullWidth onClick={() => state.showAnswerKey(false, null)}>
        {quick.viewKey}
      </Button>
    </SectionCard>
  );
});
