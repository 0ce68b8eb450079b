import CalculateOutlined from '@mui/icons-material/CalculateOutlined';
import IosShare from '@mui/icons-material/IosShare';
import MapOutlined from '@mui/icons-material/MapOutlined';
import OpenInNew from '@mui/icons-material/OpenInNew';
import Refresh from '@mui/icons-material/Refresh';
import Button from '@mui/material/Button';
import { memo } from 'react';
import { AnswerKeyButton } from '../../blocks/AnswerKeyButton';
import { Gap } from '../../blocks/Gap';
import { LinkButton } from '../../blocks/links/LinkButton';
import { LinksCard } from '../../blocks/links/LinksCard';
import { mirrored } from '../../look/textStyle';
import { useScreenState } from '../../screenContext';
import { report } from '../../../texts';

// The report's controls change with none of its figures: each part is drawn once, and the
// redraw of the figures passes them by.

/** Saves the card, then opens the answer key where the document has its explanations. */
export const CardActions = memo(function CardActions({
  gradedFromExam,
}: {
  gradedFromExam: boolean;
}) {
  const state = useScreenState();
  return (
    <>
      <Button
        variant="contained"
        startIcon={<IosShare />}
        onClick={() => void state.saveCardImage()}
      >
        {report.saveImage}
      </Button>
      <Gap />
      {state.data.explanations && (
        <>
          <AnswerKeyButton showOwnAnswers={gradedFromExam} />
          <Gap />
        </>
      )}
    </>
  );
});

/** The comparison of the provinces. */
export const CompareButton = memo(function CompareButton() {
  const state = useScreenState();
  return (
    <Button variant="contained" startIcon={<MapOutlined />} onClick={() => state.goTo('regions')}>
      {report.compareProvinces}
    </Button>
  );
});

/** The institute's links. */
export const ReportLinks = memo(function ReportLinks() {
  return <LinksCard channels />;
});

/** Where to go next: the exam again, the quick entry, an invitation, the institute's services. */
export const NextSteps = memo(function NextSteps() {
  const state = useScreenState();
  const { services } = state.data.links;
  return (
    <>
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
      {services !== '' && (
        <LinkButton
          label={report.services}
          icon={<OpenInNew sx={mirrored} />}
          address={services}
          fullWidth
        />
      )}
    </>
  );
});
