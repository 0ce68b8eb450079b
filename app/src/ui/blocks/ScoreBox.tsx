import { toPersianDigits } from '../../model';
import { twoDecimals } from '../format';
import { palette } from '../look/palette';
import { tints } from '../look/tints';
import { useScreenValue } from '../screenContext';
import { scoreOf100, weightedOf20 } from '../../texts';
import { LtrText } from './LtrText';
import { Text } from './Text';

const rowStyle = { display: 'flex', alignItems: 'center' } as const;
const centredRowStyle = { ...rowStyle, justifyContent: 'center' } as const;
// Each form's two lines; the large form has a divider between them.
const rowStyleOf = {
  compact: [centredRowStyle, centredRowStyle],
  large: [
    { ...rowStyle, justifyContent: 'space-between' },
    {
      ...rowStyle,
      justifyContent: 'space-between',
      borderTop: `1px solid ${tints.scoreDivider}`,
      marginTop: '8.5px',
      paddingTop: '8.5px',
    },
  ],
} as const;
const spaceStyle = { width: '10px', flexShrink: 0 } as const;
const labelStyle = { minWidth: 0 } as const;
const columnStyle = { display: 'flex', flexDirection: 'column' } as const;
const largeBoxStyle = {
  backgroundColor: palette.foam,
  border: `1px solid ${palette.seafoam}`,
  borderRadius: '19px',
  padding: '12px 16px',
  display: 'flex',
  flexDirection: 'column',
} as const;

/** The weighted score out of 20 and out of 100 of the screen's sheet, compact or large. */
export function ScoreBox({ color, large = false }: { color: string; large?: boolean }) {
  const score = useScreenValue((s) => s.quick.scoreSheet.weightedScore());
  const lines: [string, number][] = [
    [weightedOf20, score / 5],
    [scoreOf100, score],
  ];
  const rows = lines.map(([label, value], i) => (
    <div key={label} style={rowStyleOf[large ? 'large' : 'compact'][i]}>
      <Text component="span" size={large ? 17 : 15} color={color} style={labelStyle}>
        {label}
      </Text>
      <span style={spaceStyle} />
      <Text component="span" size={large ? 25 : 16} color={color} weight="strong">
        <LtrText>{toPersianDigits(twoDecimals(value))}</LtrText>
      </Text>
    </div>
  ));
  return <div style={large ? largeBoxStyle : columnStyle}>{rows}</div>;
}
