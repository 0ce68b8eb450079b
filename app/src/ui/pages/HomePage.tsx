import AssignmentOutlined from '@mui/icons-material/AssignmentOutlined';
import CalculateOutlined from '@mui/icons-material/CalculateOutlined';
import EditOutlined from '@mui/icons-material/EditOutlined';
import Share from '@mui/icons-material/Share';
import Button from '@mui/material/Button';
import ListItemButton from '@mui/material/ListItemButton';
import ListItemText from '@mui/material/ListItemText';
import { AnswerKeyButton } from '../blocks/AnswerKeyButton';
import { Gap } from '../blocks/Gap';
import { LinksCard } from '../blocks/links/LinksCard';
import { LogoImage } from '../blocks/LogoImage';
import { MenuTile } from '../blocks/MenuTile';
import { SectionCard } from '../blocks/SectionCard';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { textSx } from '../look/textStyle';
import { useScreen } from '../screenContext';
import { home, intro } from '../../texts';

/** The menu: the profile, the two ways of entering results, the answer key, reset and links. */
export function HomePage() {
  const state = useScreen();
  const answered = state.answeredCount();
  const inProgress = state.hasExamProgress();
  return (
    <>
      <LogoImage />
      <Gap />
      <SectionCard>
        <ListItemButton
          onClick={() => state.goTo('profile')}
          sx={{ p: 0, bgcolor: 'transparent', borderRadius: '12px' }}
        >
          <ListItemText
            primary={home.profileLine(state.province, state.quota)}
            secondary={home.examName}
            slotProps={{ primary: { sx: textSx(18, palette.ink) } }}
          />
          <EditOutlined aria-hidden sx={{ color: palette.slate }} />
        </ListItemButton>
      </SectionCard>
      <Text size={19} component="h2">
        {home.chooseMethod}
      </Text>
      <Gap />
      <MenuTile
        title={inProgress ? home.continueExam : home.takeExam}
        subtitle={home.answeredOf135(answered)}
        icon={AssignmentOutlined}
        mirrorIcon
        fill={palette.ink}
        onClick={() => state.goTo('exam')}
      />
      <MenuTile
        title={home.quickTitle}
        subtitle={home.quickSubtitle}
        icon={CalculateOutlined}
        fill={palette.teal}
        onClick={() => state.goTo('quick')}
      />
      {state.data.explanations && <AnswerKeyButton showOwnAnswers={answered > 0} />}
      {inProgress && <Button onClick={() => void state.restartExam()}>{home.restart}</Button>}
      <Button startIcon={<Share />} onClick={() => void state.inviteFriends()}>
        {home.introduce}
      </Button>
      <Gap />
      <LinksCard channels />
      <Button onClick={() => state.goTo('intro')}>{intro.heading}</Button>
    </>
  );
}
