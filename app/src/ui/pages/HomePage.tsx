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
import { sameItems, useScreenState, useScreenValue } from '../screenContext';
import { home, intro } from '../../texts';

const profileRowSx = { p: 0, bgcolor: 'transparent', borderRadius: '12px' } as const;
const profileLineProps = { primary: { sx: textSx(18, palette.ink) } } as const;
const editIconSx = { color: palette.slate } as const;

/** The menu: the profile, the two ways of entering results, the answer key, reset and links. */
export function HomePage() {
  const state = useScreenState();
  const [province, quota, answered, inProgress] = useScreenValue(
    (s) => [s.profile.province, s.profile.quota, s.exam.answeredCount(), s.exam.hasProgress()],
    sameItems,
  );
  return (
    <>
      <LogoImage />
      <Gap />
      <SectionCard>
        <ListItemButton onClick={() => state.goTo('profile')} sx={profileRowSx}>
          <ListItemText
            primary={home.profileLine(province, quota)}
            secondary={home.examName}
            slotProps={profileLineProps}
          />
          <EditOutlined aria-hidden sx={editIconSx} />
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
