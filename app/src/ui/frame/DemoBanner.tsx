import Box from '@mui/material/Box';
import { palette } from '../look/palette';
import { textSx } from '../look/textStyle';
import { useScreen } from '../screenContext';
import { practiceBanner, sampleDataBanner } from '../texts';

/** A strip over the page for sample or practice data; the flags change only its words. */
export function DemoBanner() {
  const { data } = useScreen();
  if (!data.demo && !data.practice) return null;
  return (
    <Box
      role="note"
      sx={[
        { bgcolor: palette.bannerCream, p: '7px', textAlign: 'center', flexShrink: 0 },
        textSx(12, palette.bannerInk),
      ]}
    >
      {data.demo ? sampleDataBanner : practiceBanner}
    </Box>
  );
}
