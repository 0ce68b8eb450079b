import Search from '@mui/icons-material/Search';
import SwapVert from '@mui/icons-material/SwapVert';
import Box from '@mui/material/Box';
import IconButton from '@mui/material/IconButton';
import InputAdornment from '@mui/material/InputAdornment';
import MenuItem from '@mui/material/MenuItem';
import Select from '@mui/material/Select';
import TextField from '@mui/material/TextField';
import { useState } from 'react';
import { estimateRanks } from '../../model';
import type { SortColumn } from '../../state';
// From its own module, not the state's index: a later part that imports the index keeps the
// bundler from folding the model it shares with the first frame into the first frame's script.
import { sortColumns } from '../../state/provinceComparison';
import { Gap } from '../blocks/Gap';
import { Text } from '../blocks/Text';
import { focusRingOf } from '../look/focusRing';
import { palette } from '../look/palette';
import { sameItems, useScreenState, useScreenValue } from '../screenContext';
import { provinceSearch, regions } from '../../texts';
import { provinceOrder } from './regions/provinceOrder';
import { RanksTable } from './report/RanksTable';

const searchProps = {
  htmlInput: { 'aria-label': provinceSearch, type: 'search' },
  input: {
    startAdornment: (
      <InputAdornment position="start">
        <Search />
      </InputAdornment>
    ),
  },
};
const sortRowSx = { display: 'flex', alignItems: 'center' } as const;
const sortInputProps = { 'aria-label': regions.sortBy };
const sortSx = {
  flex: '1 1 0',
  minWidth: 0,
  // The field has no line in any state, so the keyboard's focus needs its own mark.
  ...focusRingOf({ on: 'holder' }),
} as const;
const reverseSx = { color: palette.ink } as const;

/** Every province's estimated rank in the three years, filtered by name and sorted by column. */
export function RegionsPage() {
  const state = useScreenState();
  const { data } = state;
  // The sheet changes in place; its revision tells when.
  const [, quota, filter, sortColumn, reversed] = useScreenValue(
    (s) => [
      s.quick.revision,
      s.profile.quota,
      s.comparison.filter,
      s.comparison.sortColumn,
      s.comparison.reversed,
    ],
    sameItems,
  );
  // The typed text as it stands; the state keeps it trimmed. Starts empty on every visit.
  const [typed, setTyped] = useState('');
  const estimates = estimateRanks(state.quick.scoreSheet, quota);
  const order = provinceOrder(data.provinces, estimates, filter, sortColumn, reversed);
  const title = regions.title(quota);
  return (
    <>
      <Text size={18} component="h2">
        {title}
      </Text>
      <Gap />
      <TextField
        value={typed}
        onChange={(event) => {
          setTyped(event.target.value);
          state.comparison.filterProvinces(event.target.value);
        }}
        placeholder={provinceSearch}
        fullWidth
        slotProps={searchProps}
      />
      <Box sx={sortRowSx}>
        <Select
          value={sortColumn}
          onChange={(event) => state.comparison.sortBy(event.target.value as SortColumn)}
          inputProps={sortInputProps}
          sx={sortSx}
        >
          {sortColumns.map((column, i) => (
            <MenuItem key={column} value={column}>
              {regions.sortChoices[i]}
            </MenuItem>
          ))}
        </Select>
        <IconButton
          aria-label={regions.reverse}
          aria-pressed={reversed}
          onClick={() => state.comparison.reverseSort()}
          sx={reverseSx}
        >
          <SwapVert />
        </IconButton>
      </Box>
      <Gap />
      <RanksTable estimates={estimates} rows={order.map((name) => [name, name])} label={title} />
    </>
  );
}
