import { useCallback } from 'react';
import type { BankRow } from '../../../model';
import { useScreenState, useScreenValue } from '../../screenContext';
import { OptionTile } from './OptionTile';

const OPTIONS = [1, 2, 3, 4] as const;

/** The four options of the question shown; a choice draws again only the tiles it changed. */
export function OptionGroup({ row, labelledBy }: { row: BankRow; labelledBy: string }) {
  const state = useScreenState();
  const chosen = useScreenValue((s) => s.exam.answers[s.exam.index]);
  const choose = useCallback((option: number) => state.exam.chooseOption(option), [state]);
  return (
    <div role="group" aria-labelledby={labelledBy}>
      {OPTIONS.map((option) => (
        <OptionTile
          key={option}
          option={option}
          text={row[option]}
          chosen={chosen === option}
          onChoose={choose}
        />
      ))}
    </div>
  );
}
