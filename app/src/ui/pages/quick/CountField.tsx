import TextField from '@mui/material/TextField';
import { memo } from 'react';
import type { CountColumn, MainScreenState } from '../../../state';
import { quick } from '../../../texts';

const fieldSx = { flex: '1 1 0', minWidth: 0, mx: '3px' } as const;
const centred = { textAlign: 'center' } as const;
const selectAll = (event: { currentTarget: HTMLInputElement }) => event.currentTarget.select();

/**
 * One count of a subject. Every edit, also one an input method is still composing, goes through
 * the state's filter, and the field always shows the filtered text, so a refused character never
 * stands in it. A tap selects the whole text, so that typing replaces it. Its name carries the
 * subject, so a screen reader tells the 24 fields apart outside their card. Drawn again only
 * when its text changes.
 */
export const CountField = memo(function CountField({
  state,
  subject,
  subjectName,
  column,
  text,
}: {
  state: MainScreenState;
  subject: number;
  subjectName: string;
  column: CountColumn;
  text: string;
}) {
  return (
    <TextField
      label={quick.columns[column]}
      value={text}
      onChange={(event) => state.quick.editField(subject, column, event.target.value)}
      autoComplete="off"
      sx={fieldSx}
      slotProps={{
        inputLabel: { shrink: true },
        htmlInput: {
          'aria-label': quick.fieldName(quick.columns[column], subjectName),
          inputMode: 'numeric',
          spellCheck: false,
          onFocus: selectAll,
          onClick: selectAll,
          style: centred,
        },
      }}
    />
  );
});
