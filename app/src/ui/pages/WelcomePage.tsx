import Balance from '@mui/icons-material/Balance';
import Share from '@mui/icons-material/Share';
import Button from '@mui/material/Button';
import { Gap } from '../blocks/Gap';
import { LinksCard } from '../blocks/links/LinksCard';
import { LogoImage } from '../blocks/LogoImage';
import { SectionCard } from '../blocks/SectionCard';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { rem } from '../look/typography';
import { useScreenState } from '../screenContext';
import { welcome } from '../../texts';

const iconSx = { fontSize: rem(64), color: palette.gold, alignSelf: 'center' } as const;

/** The greeting of a first-time user: what the program does, an invitation, then the profile. */
export function WelcomePage() {
  const state = useScreenState();
  return (
    <>
      <Gap />
      <LogoImage />
      <Gap />
      <Gap />
      <SectionCard fill={palette.ink}>
        <Balance aria-hidden sx={iconSx} />
        <Gap />
        <Text size={21} color={palette.white} weight="strong" align="center" component="h2">
          {welcome.title}
        </Text>
        <Gap />
        {/* Three spaces stand on each side of the bullets. */}
        <Text size={15} color={palette.white} align="center" style={{ whiteSpace: 'pre-wrap' }}>
          {welcome.facts}
        </Text>
        <Gap />
      </SectionCard>
      <SectionCard>
        <Text size={20}>{welcome.callout}</Text>
        <Gap />
        <Text size={15} color={palette.slate}>
          {welcome.pitch}
        </Text>
        <Gap />
        <Button
          variant="contained"
          startIcon={<Share />}
          onClick={() => void state.inviteFriends()}
        >
          {welcome.sendInstallLink}
        </Button>
        <Gap />
        <Button variant="outlined" onClick={() => state.goTo('profile')}>
          {welcome.later}
        </Button>
      </SectionCard>
      <LinksCard channels={false} />
    </>
  );
}
