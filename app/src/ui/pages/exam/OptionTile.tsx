import { memo } from 'react';
import { toPersianDigits } from '../../../model';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { examClass } from './examStyles';

export interface OptionTileProps {
  option: number;
  text: string;
  chosen: boolean;
  onChoose: (option: number) => void;
}

const numberStyle = { minWidth: '24px' } as const;
const textStyle = { flex: '1 1 0' } as const;
const tileClass = {
  plain: `MuiButtonBase-root ${examClass.option}`,
  chosen: `MuiButtonBase-root ${examClass.option} ${examClass.chosen}`,
};

// The toolkit's filled check mark.
const checkPath =
  'M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2m-2 15-5-5 1.41-1.41L10 14.17l7.59-7.59L19 8z';

/**
 * One option of the question: a toggle button, mint while it is the chosen one. A plain button
 * with the toolkit's look: the fill shows the tap at once, with no ripple or style runtime to
 * hold up the tap's frame.
 */
export const OptionTile = memo(function OptionTile({
  option,
  text,
  chosen,
  onChoose,
}: OptionTileProps) {
  const number = toPersianDigits(option);
  const title = toPersianDigits(text);
  return (
    <button
      type="button"
      aria-pressed={chosen}
      onClick={() => onChoose(option)}
      className={tileClass[chosen ? 'chosen' : 'plain']}
    >
      <Text component="span" size={17} color={palette.teal} style={numberStyle}>
        {number}
      </Text>
      {/* Not drawn in the row, but keeps the number and the text two words when read out. */}{' '}
      <Text component="span" size={15} style={textStyle}>
        {title}
      </Text>
      {chosen && (
        <span className={examClass.check}>
          <svg
            className={`MuiSvgIcon-root ${examClass.icon}`}
            focusable="false"
            aria-hidden="true"
            viewBox="0 0 24 24"
          >
            <path d={checkPath} />
          </svg>
        </span>
      )}
    </button>
  );
});
