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
import { Gap } from '../blocks/Gap';
import { Text } from '../blocks/Text';
import { focusRingOf } from '../look/focusRing';
import { palette } from '../look/palette';
import { useScreen } from '../screenContext';
import { provinceSearch, regions } from '../../texts';
import { provinceOrder } from './regions/provinceOrder';
import { RanksTable } from './report/RanksTable';

const sortColumns: readonly SortColumn[] = [0, 1, 2, 3];

/** Every province's estimated rank in the three years, filtered by name and sorted by column. */
export function RegionsPage() {
  const state = useScreen();
  const { data, quota } = state;
  // The typed text as it stands; the state keeps it trimmed. Starts empty on every visit.
  const [typed, setTyped] = useState('');
  const estimates = estimateRanks(state.scoreSheet, quota);
  const order = provinceOrder(
    data.provinces,
    estimates,
    state.provinceFilter,
    state.sortColumn,
    state.sortReversed,
  );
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
          state.filterProvinces(event.target.value);
        }}
        placeholder={provinceSearch}
        fullWidth
        slotProps={{
          htmlInput: { 'aria-label': provinceSearch, type: 'search' },
          input: {
            startAdornment: (
              <InputAdornment position="start">
                <Search />
              </InputAdornment>
            ),
          },
        }}
      />
      <Box sx={{ display: 'flex', alignItems: 'center' }}>
        <Select
          value={state.sortColumn}
          onChange={(event) => state.sortBy(Number(event.target.value) as SortColumn)}
          inputProps={{ 'aria-label': regions.sortBy }}
          sx={{
            flex: '1 1 0',
            minWidth: 0,
            // The field has no line in any state, so the keyboard's focus needs its own mark.
            ...focusRingOf({ on: 'holder' }),
          }}
        >
          {sortColumns.map((column) => (
            <MenuItem key={column} value={column}>
              {regions.sortChoices[column]}
            </MenuItem>
          ))}
        </Select>
        <IconButton
          aria-label={regions.reverse}
          aria-pressed={state.sortReversed}
          onClick={() => state.reverseSort()}
          sx={{ color: palette.ink }}
        >
          <SwapVert />
        </IconButton>
      </Box>
      <Gap />
      <RanksTable estimates={estimates} rows={order.map((name) => [name, name])} label={title} />
    </>
  );
}
