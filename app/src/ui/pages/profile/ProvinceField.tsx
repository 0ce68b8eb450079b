import Search from '@mui/icons-material/Search';
import Autocomplete from '@mui/material/Autocomplete';
import InputAdornment from '@mui/material/InputAdornment';
import TextField from '@mui/material/TextField';
import { useState } from 'react';
import { provincesHolding } from '../../../state/provinceFilter';
import { useScreen } from '../../screenContext';
import { provinceSearch } from '../../../texts';

// How far the resting label moves over to clear the search icon (the icon's box and its gap).
const LABEL_BESIDE_ICON = 'translate(46px, 16px) scale(1)';

/**
 * The province, by search: suggestions below the field, and only a chosen suggestion or a name
 * typed exactly counts. The typed text is the field's own; the state holds the province.
 */
export function ProvinceField() {
  const state = useScreen();
  const [text, setText] = useState(state.province);
  const [focused, setFocused] = useState(false);
  const floating = focused || text !== '';
  return (
    <Autocomplete
      freeSolo
      disableClearable
      openOnFocus
      options={state.data.provinces}
      value={state.province}
      inputValue={text}
      // By the field's text as it stands; the toolkit would list all for the chosen name's text.
      filterOptions={(options) => provincesHolding(options, text)}
      onInputChange={(_event, typed, reason) => {
        if (reason === 'reset' || reason === 'blur') return;
        setText(typed);
        if (reason === 'input' || reason === 'clear') state.typeProvince(typed);
      }}
      onChange={(_event, chosen, reason) => {
        if (reason === 'selectOption') state.chooseProvince(chosen);
        else if (reason === 'createOption') state.typeProvince(chosen);
      }}
      slotProps={{
        listbox: { sx: { maxHeight: '200px' } },
        // The list stays below the field, as the candidate expects it.
        popper: { modifiers: [{ name: 'flip', enabled: false }] },
      }}
      renderInput={(params) => (
        <TextField
          {...params}
          label={provinceSearch}
          onFocus={() => setFocused(true)}
          onBlur={() => setFocused(false)}
          slotProps={{
            ...params.slotProps,
            inputLabel: {
              ...params.slotProps.inputLabel,
              shrink: floating,
              sx: floating ? undefined : { transform: LABEL_BESIDE_ICON },
            },
            input: {
              ...params.slotProps.input,
              startAdornment: (
                <InputAdornment position="start">
                  <Search aria-hidden />
                </InputAdornment>
              ),
            },
          }}
        />
      )}
    />
  );
}
