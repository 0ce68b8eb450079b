import Search from '@mui/icons-material/Search';
import Autocomplete from '@mui/material/Autocomplete';
import InputAdornment from '@mui/material/InputAdornment';
import TextField from '@mui/material/TextField';
import { useRef, useState } from 'react';
import { provincesHolding } from '../../../state/provinceFilter';
import { useScreenState, useScreenValue } from '../../screenContext';
import { provinceSearch } from '../../../texts';

// How far the resting label moves over to clear the search icon: the field's padding and the
// icon's gap (22 px) and the icon (1.5 rem). The right-to-left mirroring turns a plain length
// round, but not a calc(), which is therefore written in the mirrored sense.
const labelBesideIcon = { transform: 'translate(calc(-22px - 1.5rem), 1rem) scale(1)' } as const;

/** The list's height where the window has room for it. */
const LIST_HEIGHT = 200;
/** Space kept free between the list and the window's (or the save-failure line's) bottom. */
const LIST_MARGIN = 12;

/** The room under the field, down to the window's bottom or the save-failure line. */
function roomBelow(field: HTMLElement): number {
  const html = document.documentElement;
  const savedLine = parseFloat(getComputedStyle(html).getPropertyValue('--save-banner-height'));
  const bottom = window.innerHeight - (Number.isNaN(savedLine) ? 0 : savedLine);
  return bottom - field.getBoundingClientRect().bottom - LIST_MARGIN;
}

/**
 * The list's height as it opens: whole where it fits under the field; otherwise the field is
 * first scrolled up as far as the page allows, and the list takes the room left.
 */
function listHeightUnder(field: HTMLElement): number {
  if (roomBelow(field) < LIST_HEIGHT) field.scrollIntoView({ block: 'start' });
  return Math.max(0, Math.min(LIST_HEIGHT, roomBelow(field)));
}

// The list stays below the field, as the candidate expects it.
const popperProps = { modifiers: [{ name: 'flip', enabled: false }] };

/**
 * The province, by search: suggestions below the field, and only a chosen suggestion or a name
 * typed exactly counts. The typed text is the field's own; the state holds the province.
 */
export function ProvinceField() {
  const state = useScreenState();
  const province = useScreenValue((s) => s.profile.province);
  const [text, setText] = useState(province);
  const [focused, setFocused] = useState(false);
  const [listHeight, setListHeight] = useState(LIST_HEIGHT);
  const field = useRef<HTMLDivElement>(null);
  const floating = focused || text !== '';
  return (
    <Autocomplete
      ref={field}
      onOpen={() => {
        if (field.current) setListHeight(listHeightUnder(field.current));
      }}
      freeSolo
      disableClearable
      openOnFocus
      options={state.data.provinces}
      value={province}
      inputValue={text}
      // By the field's text as it stands; the toolkit would list all for the chosen name's text.
      filterOptions={(options) => provincesHolding(options, text)}
      onInputChange={(_event, typed, reason) => {
        if (reason === 'reset' || reason === 'blur') return;
        setText(typed);
        if (reason === 'input' || reason === 'clear') state.profile.typeProvince(typed);
      }}
      onChange={(_event, chosen, reason) => {
        if (reason === 'selectOption') state.profile.chooseProvince(chosen);
        else if (reason === 'createOption') state.profile.typeProvince(chosen);
      }}
      slotProps={{ listbox: { style: { maxHeight: listHeight } }, popper: popperProps }}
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
              sx: floating ? undefined : labelBesideIcon,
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
