import type { CSSProperties, ElementType, ReactNode } from 'react';
import { textClass, toneClassOf } from '../look/blockStyles';
import { palette } from '../look/palette';
import { textStyle, type Weight } from '../look/textStyle';
import type { TextSize } from '../look/typography';

export interface TextProps {
  size: TextSize;
  color?: string;
  weight?: Weight;
  align?: 'start' | 'center' | 'end';
  /** The element drawn, for headings and inline runs; a paragraph by default. */
  component?: ElementType;
  /** Layout beside its siblings (flex, width, breaks); the text's own style is set here. */
  style?: CSSProperties;
  /** A class of the block style sheet besides the text's own. */
  className?: string;
  children: ReactNode;
}

/** A text that sets its own style: the page font, line height 1.65, weight 600 unless said. */
export function Text({
  size,
  color = palette.ink,
  weight = 'normal',
  align,
  component: Element = 'p',
  style,
  className,
  children,
}: TextProps) {
  const classes = [textClass, toneClassOf(color), className].filter(Boolean).join(' ');
  return (
    <Element
      className={classes}
      style={{ ...textStyle(size, color, weight), textAlign: align, ...style }}
    >
      {children}
    </Element>
  );
}
