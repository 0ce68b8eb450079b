import TextField from '@mui/material/TextField';
import { memo, useLayoutEffect, useRef, type ChangeEvent } from 'react';
import type { CountColumn, MainScreenState } from '../../../state';
import { quick } from '../../../texts';

const fieldSx = { flex: '1 1 0', minWidth: 0, mx: '3px' } as const;
const centred = { textAlign: 'center' } as const;
const labelProps = { shrink: true } as const;
const selectAll = (event: { currentTarget: HTMLInputElement }) => event.currentTarget.select();

interface FieldProps {
  state: MainScreenState;
  subject: number;
  subjectName: string;
  column: CountColumn;
}

/**
 * The toolkit's field, drawn once: its text is set on the input element, so a keystroke redraws
 * none of the field's many styled parts.
 */
const Field = memo(function Field({
  state,
  subject,
  subjectName,
  column,
  inputRef,
}: FieldProps & { inputRef: React.RefObject<HTMLInputElement | null> }) {
  const onChange = (event: ChangeEvent<HTMLInputElement>) => {
    state.quick.editField(subject, column, event.target.value);
    // The field shows the filtered text, also where the filter left the state as it was.
    const shown = state.quick.fields[subject]![column]!;
    if (event.target.value !== shown) event.target.value = shown;
  };
  return (
    <TextField
      label={quick.columns[column]}
      defaultValue={state.quick.fields[subject]![column]}
      inputRef={inputRef}
      onChange={onChange}
      autoComplete="off"
      sx={fieldSx}
      slotProps={{
        inputLabel: labelProps,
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

/**
 * One count of a subject. Every edit, also one an input method is still composing, goes through
 * the state's filter, and the field always shows the filtered text, so a refused character never
 * stands in it. A tap selects the whole text, so that typing replaces it. Its name carries the
 * subject, so a screen reader tells the 24 fields apart outside their card. Only the input's
 * text follows a change.
 */
export const CountField = memo(function CountField({
  text,
  ...field
}: FieldProps & { text: string }) {
  const input = useRef<HTMLInputElement | null>(null);
  useLayoutEffect(() => {
    if (input.current !== null && input.current.value !== text) input.current.value = text;
  }, [text]);
  return <Field {...field} inputRef={input} />;
});
