import Box from '@mui/material/Box';
import { toPersianDigits, type PassOutlook, type YearEstimate } from '../../../model';
import { Gap } from '../../blocks/Gap';
import { LogoImage } from '../../blocks/LogoImage';
import { LtrText } from '../../blocks/LtrText';
import { ScoreBox } from '../../blocks/ScoreBox';
import { SectionCard } from '../../blocks/SectionCard';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { tints } from '../../look/tints';
import { sameItems, useScreenState, useScreenValue } from '../../screenContext';
import { report } from '../../../texts';
import { OutlookBox } from './OutlookBox';

const CARD_PADDING = 15;
const DIVIDER_HEIGHT = 16;

/**
 * The card saved as an image: logo, title, the 1405 ranks and score, the weighted score and the
 * outlook. Its root carries the state's card key, by which the capture finds it.
 */
export function ReportCard({
  latest,
  outlook,
}: {
  latest: YearEstimate;
  outlook: PassOutlook | null;
}) {
  const { cardKey, data } = useScreenState();
  const [quota, province] = useScreenValue((s) => [s.profile.quota, s.profile.province], sameItems);
  const cells: [string, number | undefined][] = [
    [report.rankIn(province), latest.get(province)],
    [report.estimatedScore, latest.get('score')],
  ];
  return (
    <Box
      data-card-key={cardKey}
      component="section"
      aria-label={report.cardTitle(quota)}
      sx={{
        bgcolor: palette.white,
        p: `${CARD_PADDING}px`,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
      }}
    >
      <LogoImage />
      <Gap />
      <Text size={16} align="center">
        {report.cardTitle(quota)}
      </Text>
      <Gap />
      <SectionCard fill={palette.ink} style={{ alignSelf: 'stretch' }}>
        <Text size={16} color={palette.gold} align="center">
          {data.demo ? report.demoCaption : report.caption}
        </Text>
        <Text size={48} color={palette.white} weight="strong" align="center">
          <LtrText>{toPersianDigits(latest.get('country'))}</LtrText>
        </Text>
        <Box
          aria-hidden
          sx={{ height: `${DIVIDER_HEIGHT}px`, display: 'flex', alignItems: 'center' }}
        >
          <Box sx={{ height: '1px', flex: 1, bgcolor: tints.onInkDivider }} />
        </Box>
        <Box sx={{ display: 'flex' }}>
          {cells.map(([label, value]) => (
            <Box key={label} sx={{ flex: '1 1 0', minWidth: 0, textAlign: 'center' }}>
              <Text size={13} color={palette.white}>
                {label}
              </Text>
              <Text size={23} color={palette.white}>
                <LtrText>{toPersianDigits(value)}</LtrText>
              </Text>
            </Box>
          ))}
        </Box>
      </SectionCard>
      <Box sx={{ alignSelf: 'stretch' }}>
        <ScoreBox color={palette.teal} large />
      </Box>
      {outlook && (
        <>
          <Gap />
          <OutlookBox outlook={outlook} />
        </>
      )}
    </Box>
  );
}
