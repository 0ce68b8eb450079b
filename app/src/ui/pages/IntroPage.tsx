import ArrowForward from '@mui/icons-material/ArrowForward';
import OpenInNew from '@mui/icons-material/OpenInNew';
import Button from '@mui/material/Button';
import { acceptedListAddress } from '../../addresses';
import { Gap } from '../blocks/Gap';
import { LogoImage } from '../blocks/LogoImage';
import { SectionCard } from '../blocks/SectionCard';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { mirrored } from '../look/textStyle';
import { useScreenState } from '../screenContext';
import { intro } from '../../texts';

const linkSx = { textDecoration: 'underline', '&:hover': { textDecoration: 'underline' } } as const;

/** How the estimate works; its confirm button is the only way on. */
export function IntroPage() {
  const state = useScreenState();
  return (
    <>
      <LogoImage />
      <Gap />
      <SectionCard>
        <Text size={19} color={palette.teal} component="h2">
          {intro.heading}
        </Text>
        <Gap />
        <Text size={15}>{intro.accepted}</Text>
        <Button
          startIcon={<OpenInNew sx={mirrored} />}
          onClick={() => state.openAddress(acceptedListAddress)}
          sx={linkSx}
        >
          {intro.acceptedLink}
        </Button>
        <Text size={15}>{intro.method}</Text>
        <Gap />
        <Text size={15}>{intro.howTo}</Text>
        <Gap />
        <Text size={15}>{intro.invite}</Text>
      </SectionCard>
      <Button
        variant="contained"
        startIcon={<ArrowForward sx={mirrored} />}
        onClick={() => state.confirmIntro()}
      >
        {intro.confirm}
      </Button>
    </>
  );
}
