import FactCheckOutlined from '@mui/icons-material/FactCheckOutlined';
import Button from '@mui/material/Button';
import { useScreenState } from '../screenContext';
import { answerKey } from '../../texts';

/** Opens the answer key on all questions, with or without the candidate's own answers. */
export function AnswerKeyButton({ showOwnAnswers }: { showOwnAnswers: boolean }) {
  const state = useScreenState();
  return (
    <Button
      variant="outlined"
      startIcon={<FactCheckOutlined />}
      onClick={() => state.showAnswerKey(showOwnAnswers, null)}
    >
      {answerKey.button}
    </Button>
  );
}
