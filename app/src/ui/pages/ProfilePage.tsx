import ArrowForward from '@mui/icons-material/ArrowForward';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import { Gap } from '../blocks/Gap';
import { SectionCard } from '../blocks/SectionCard';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { mirrored, textSx } from '../look/textStyle';
import { useScreenState, useScreenValue } from '../screenContext';
import { profile } from '../../texts';
import { ProvinceField } from './profile/ProvinceField';
import { QuotaChips } from './profile/QuotaChips';

const QUOTA_LABEL = 'profile-quota-label';
const quotaLabelSx = textSx(15, palette.ink);

/**
 * The province and the quota every comparison rests on. Changes are state only: the way on
 * saves them, the way back drops them.
 */
export function ProfilePage() {
  const state = useScreenState();
  const complete = useScreenValue((s) => s.profile.hasProfile());
  return (
    <SectionCard>
      <Text size={23} component="h2">
        {profile.title}
      </Text>
      <Text size={14} color={palette.slate}>
        {profile.note}
      </Text>
      <Gap />
      <ProvinceField />
      <Gap />
      <Box id={QUOTA_LABEL} sx={quotaLabelSx}>
        {profile.quota}
      </Box>
      <QuotaChips labelledBy={QUOTA_LABEL} />
      <Gap />
      <Button
        variant="contained"
        startIcon={<ArrowForward sx={mirrored} />}
        disabled={!complete}
        onClick={() => state.goTo('home')}
      >
        {profile.enter}
      </Button>
    </SectionCard>
  );
}
