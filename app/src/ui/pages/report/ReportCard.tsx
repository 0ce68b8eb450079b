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

const cardStyle = {
  backgroundColor: palette.white,
  padding: `${CARD_PADDING}px`,
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
} as const;
const stretched = { alignSelf: 'stretch' } as const;
const dividerStyle = {
  height: `${DIVIDER_HEIGHT}px`,
  display: 'flex',
  alignItems: 'center',
} as const;
const dividerLineStyle = { height: '1px', flex: 1, backgroundColor: tints.onInkDivider } as const;
const cellsStyle = { display: 'flex' } as const;
const cellStyle = { flex: '1 1 0', minWidth: 0, textAlign: 'center' } as const;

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
    <section data-card-key={cardKey} aria-label={report.cardTitle(quota)} style={cardStyle}>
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
        <div aria-hidden style={dividerStyle}>
          <div style={dividerLineStyle} />
        </div>
        <div style={cellsStyle}>
          {cells.map(([label, value]) => (
            <div key={label} style={cellStyle}>
              <Text size={13} color={palette.white}>
                {label}
              </Text>
              <Text size={23} color={palette.white}>
                <LtrText>{toPersianDigits(value)}</LtrText>
              </Text>
            </div>
          ))}
        </div>
      </SectionCard>
      <div style={stretched}>
        <ScoreBox color={palette.teal} large />
      </div>
      {outlook && (
        <>
          <Gap />
          <OutlookBox outlook={outlook} />
        </>
      )}
    </section>
  );
}
