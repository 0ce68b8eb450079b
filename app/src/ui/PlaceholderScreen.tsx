import Box from '@mui/material/Box';
import Typography from '@mui/material/Typography';
import { toPersianDigits, type ExamData } from '../model';
import { palette } from './look/palette';
import { fontWeight } from './look/typography';
import { appTitle, sampleDataBanner } from './texts';

const logoFile = 'assets/assets/logo.png';

/** Stands in for the main screen: shows that the document arrived and which one it is. */
export function PlaceholderScreen({ data }: { data: ExamData }) {
  return (
    <Box component="main" sx={{ maxWidth: 688, mx: 'auto', px: 2, textAlign: 'center' }}>
      {data.demo && (
        <Box
          role="note"
          sx={{
            bgcolor: palette.bannerCream,
            color: palette.bannerInk,
            py: 1,
            px: 2,
            fontSize: 14,
          }}
        >
          {sampleDataBanner}
        </Box>
      )}
      <Box component="img" src={logoFile} alt="زارول" sx={{ height: 68, mt: 4 }} />
      <Typography
        component="h1"
        sx={{ color: palette.ink, fontSize: 25, fontWeight: fontWeight.strong, mt: 2 }}
      >
        {appTitle}
      </Typography>
      <Typography sx={{ color: palette.slate, fontSize: 15, mt: 1 }}>
        {toPersianDigits(data.bank.length)} سؤال • نسخهٔ{' '}
        <bdi dir="ltr">{toPersianDigits(data.version.slice(0, 8))}</bdi>
      </Typography>
    </Box>
  );
}
