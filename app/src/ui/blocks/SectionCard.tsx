import type { CSSProperties, ReactNode } from 'react';
import { palette } from '../look/palette';
import { tints } from '../look/tints';

export interface SectionCardProps {
  /** White for ordinary cards, ink for the dark ones. */
  fill?: string;
  role?: string;
  'aria-label'?: string;
  'aria-labelledby'?: string;
  /** Layout beside its siblings. */
  style?: CSSProperties;
  children: ReactNode;
}

/** A rounded card whose children stand in a column across its whole inner width. */
export function SectionCard({ fill = palette.white, style, children, ...aria }: SectionCardProps) {
  return (
    <div
      {...aria}
      style={{
        backgroundColor: fill,
        borderRadius: 22,
        border: `1px solid ${tints.cardBorder}`,
        padding: 18,
        marginBottom: 14,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'stretch',
        ...style,
      }}
    >
      {children}
    </div>
  );
}
