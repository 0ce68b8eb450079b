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

const cardSx = {
  bgcolor: palette.white,
  p: `${CARD_PADDING}px`,
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
} as const;
const stretched = { alignSelf: 'stretch' } as const;
const dividerSx = { height: `${DIVIDER_HEIGHT}px`, display: 'flex', alignItems: 'center' } as const;
const dividerLineSx = { height: '1px', flex: 1, bgcolor: tints.onInkDivider } as const;
const cellsSx = { display: 'flex' } as const;
const cellSx = { flex: '1 1 0', minWidth: 0, textAlign: 'center' } as const;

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
      sx={cardSx}
    >
      <LogoImage />
      <Gap />
      <Text size={16} align="center">
        {report.cardTitle(quota)}
      </Text>
      <Gap />
      <SectionCard fill={palette.ink} style={stretched}>
        <Text size={16} color={palette.gold} align="center">
          {data.demo ? report.demoCaption : report.caption}
        </Text>
        <Text size={48} color={palette.white} weight="strong" align="center">
          <LtrText>{toPersianDigits(latest.get('country'))}</LtrText>
        </Text>
        <Box aria-hidden sx={dividerSx}>
          <Box sx={dividerLineSx} />
        </Box>
        <Box sx={cellsSx}>
          {cells.map(([label, value]) => (
            <Box key={label} sx={cellSx}>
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
      <Box sx={stretched}>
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
