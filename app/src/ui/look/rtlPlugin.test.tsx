// @vitest-environment jsdom
import createCache from '@emotion/cache';
import { CacheProvider } from '@emotion/react';
import Accordion from '@mui/material/Accordion';
import AccordionDetails from '@mui/material/AccordionDetails';
import AccordionSummary from '@mui/material/AccordionSummary';
import Alert from '@mui/material/Alert';
import AppBar from '@mui/material/AppBar';
import Autocomplete from '@mui/material/Autocomplete';
import Badge from '@mui/material/Badge';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Card from '@mui/material/Card';
import Checkbox from '@mui/material/Checkbox';
import Chip from '@mui/material/Chip';
import CircularProgress from '@mui/material/CircularProgress';
import CssBaseline from '@mui/material/CssBaseline';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import DialogTitle from '@mui/material/DialogTitle';
import Divider from '@mui/material/Divider';
import Drawer from '@mui/material/Drawer';
import IconButton from '@mui/material/IconButton';
import InputAdornment from '@mui/material/InputAdornment';
import LinearProgress from '@mui/material/LinearProgress';
import List from '@mui/material/List';
import ListItem from '@mui/material/ListItem';
import ListItemButton from '@mui/material/ListItemButton';
import ListItemIcon from '@mui/material/ListItemIcon';
import ListItemText from '@mui/material/ListItemText';
import MenuItem from '@mui/material/MenuItem';
import Radio from '@mui/material/Radio';
import Select from '@mui/material/Select';
import Slider from '@mui/material/Slider';
import Snackbar from '@mui/material/Snackbar';
import { ThemeProvider } from '@mui/material/styles';
import Switch from '@mui/material/Switch';
import Tab from '@mui/material/Tab';
import Tabs from '@mui/material/Tabs';
import TextField from '@mui/material/TextField';
import Toolbar from '@mui/material/Toolbar';
import ToggleButton from '@mui/material/ToggleButton';
import ToggleButtonGroup from '@mui/material/ToggleButtonGroup';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import { cleanup, render } from '@testing-library/react';
import { prefixer, type Middleware } from 'stylis';
import libraryRtlPlugin from 'stylis-plugin-rtl';
import { afterEach, describe, expect, it } from 'vitest';
import { createRtlCache } from './rtlCache';
import { mirrorDeclaration } from './rtlPlugin';
import { theme } from './theme';

afterEach(cleanup);

const Mark = () => <span>◆</span>;

/** Every kind of toolkit component the pages use, open where it has a pop-up. */
function Gallery() {
  return (
    <>
      <CssBaseline />
      <AppBar position="sticky">
        <Toolbar>
          <IconButton edge="start" aria-label="بازگشت">
            <Mark />
          </IconButton>
          <Typography variant="h6">عنوان</Typography>
          <Badge badgeContent={4} color="secondary">
            <Mark />
          </Badge>
        </Toolbar>
      </AppBar>
      <Button variant="contained" startIcon={<Mark />}>
        تأیید
      </Button>
      <Button variant="outlined" endIcon={<Mark />} size="small">
        بازگشت
      </Button>
      <Button>متن</Button>
      <TextField label="تعداد" helperText="راهنما" inputMode="numeric" />
      <TextField
        error
        variant="filled"
        label="نام"
        slotProps={{
          input: { startAdornment: <InputAdornment position="start">٪</InputAdornment> },
        }}
      />
      <TextField multiline minRows={2} variant="standard" label="شرح" />
      <Chip label="برگزیده" onDelete={() => {}} />
      <Chip label="نشانه" icon={<Mark />} variant="outlined" clickable color="primary" />
      <Autocomplete
        open
        options={['تهران', 'فارس']}
        renderInput={(params) => <TextField {...params} label="استان" />}
      />
      <Select open value="1" label="سهمیه">
        <MenuItem value="1">آزاد</MenuItem>
        <MenuItem value="2">ایثارگر</MenuItem>
      </Select>
      <Accordion defaultExpanded>
        <AccordionSummary expandIcon={<Mark />}>سؤال</AccordionSummary>
        <AccordionDetails>پاسخ</AccordionDetails>
      </Accordion>
      <List>
        <ListItem divider>
          <ListItemIcon>
            <Mark />
          </ListItemIcon>
          <ListItemText primary="یک" secondary="دو" />
        </ListItem>
        <ListItemButton selected>
          <ListItemText inset primary="سه" />
        </ListItemButton>
      </List>
      <LinearProgress variant="determinate" value={40} />
      <LinearProgress />
      <LinearProgress variant="buffer" value={30} valueBuffer={60} />
      <CircularProgress />
      <Checkbox defaultChecked />
      <Radio />
      <Switch defaultChecked />
      <Slider defaultValue={30} />
      <Tabs value={0}>
        <Tab label="یک" />
        <Tab label="دو" />
      </Tabs>
      <ToggleButtonGroup value="a" exclusive>
        <ToggleButton value="a">الف</ToggleButton>
        <ToggleButton value="b">ب</ToggleButton>
      </ToggleButtonGroup>
      <Alert severity="warning" onClose={() => {}}>
        هشدار
      </Alert>
      <Card>
        <Divider textAlign="left">جدا</Divider>
      </Card>
      <Tooltip open title="راهنما" placement="left" arrow>
        <span>؟</span>
      </Tooltip>
      <Snackbar open message="ذخیره شد" anchorOrigin={{ vertical: 'bottom', horizontal: 'left' }} />
      <Drawer open anchor="bottom">
        پایین
      </Drawer>
      <Drawer open anchor="left" variant="persistent">
        کنار
      </Drawer>
      <Dialog open>
        <DialogTitle>پرسش</DialogTitle>
        <DialogContent>متن</DialogContent>
        <DialogActions>
          <Button>بازگشت</Button>
        </DialogActions>
      </Dialog>
      {/* Every value the mirroring turns around, in the forms the library also handles. */}
      <Box
        sx={{
          marginLeft: '3px',
          paddingRight: 5,
          padding: '1px 2px 3px 4px',
          margin: 'calc(1px + 2px) 0 0 8px !important',
          borderWidth: '1px 2px 3px 4px',
          borderStyle: 'solid dashed none dotted',
          borderColor: 'red green blue black',
          borderLeft: '2px solid red',
          borderTopLeftRadius: 4,
          borderRadius: '1px 2px 3px 4px',
          left: 0,
          right: 'auto',
          float: 'left',
          clear: 'right',
          textAlign: 'left',
          direction: 'ltr',
          cursor: 'ne-resize',
          transformOrigin: 'top left',
          transform: 'translate(14px, 16px) scale(0.75)',
          transition: 'margin-left 200ms, right 1s',
          boxShadow: '3px 2px 1px -1px rgba(0,0,0,0.2)',
          textShadow: '-2px 0 red',
          backgroundPosition: '10% 0',
          backgroundImage: 'url(assets/left-arrow.png)',
          '&:hover': { paddingLeft: '1.5em', transform: 'translateX(-30%)' },
          '@media (min-width: 600px)': { borderRadius: '1px 2px 3px', marginRight: -2 },
        }}
      />
      <Box sx={{ borderRadius: '1px 2px', backgroundPositionX: '12.5%', cursor: 'w-resize' }} />
      <Box sx={{ background: 'url(x.png) 25% 50% no-repeat', padding: '0 !important' }} />
    </>
  );
}

/** The style text the gallery gets through the page's cache, or one with the given plugins. */
function galleryCss(stylisPlugins?: Middleware[]): string {
  const container = document.createElement('div');
  document.head.append(container);
  const cache = stylisPlugins
    ? createCache({ key: 'muirtl', container, stylisPlugins })
    : createRtlCache(container);
  render(
    <CacheProvider value={cache}>
      <ThemeProvider theme={theme}>
        <Gallery />
      </ThemeProvider>
    </CacheProvider>,
  );
  cleanup();
  const css = [...container.querySelectorAll('style')].map((s) => s.textContent).join('\n');
  container.remove();
  return css;
}

describe('rtlPlugin', () => {
  it('writes the same style text as the reference plugin for every component of the gallery', () => {
    const ours = galleryCss();
    const reference = galleryCss([prefixer, libraryRtlPlugin]);
    expect(ours.length).toBeGreaterThan(20_000);
    for (const mirrored of [
      'margin-right:3px',
      'padding:1px 4px 3px 2px',
      'border-radius:2px 1px 4px 3px',
      'text-align:right',
      'cursor:nw-resize',
      'transform:translate(-14px, 16px) scale(0.75)',
      'background-position:90% 0',
      'url(assets/left-arrow.png)',
    ]) {
      expect(ours).toContain(mirrored);
    }
    // Line by line, so that a difference shows where it is.
    expect(ours.split('\n')).toEqual(reference.split('\n'));
    // Two renders of some forty components: a loaded machine needs more than the default time.
  }, 30_000);

  // Where the reference plugin is known to go wrong, the declaration is mirrored as a whole.
  it.each([
    ['box-shadow', '1px 0 red,-2px 1px blue', '-1px 0 red,2px 1px blue'],
    ['box-shadow', 'inset red 3px 0', 'inset red -3px 0'],
    ['margin-left', 'var(--gap-left)', 'var(--gap-right)'],
    [
      'transform',
      'translateX(2px) rotate(1deg) translateX(-3em)',
      'translateX(-2px) rotate(1deg) translateX(3em)',
    ],
    ['transform', 'translate(calc(1px + 2px), 0)', 'translate(calc(1px + 2px), 0)'],
    ['border-radius', 'calc(1px * 2) 0 0 4px', '0 calc(1px * 2) 4px 0'],
    ['content', '"left"', '"left"'],
    ['direction', 'rtl', 'ltr'],
    ['cursor', 'ew-resize', 'ew-resize'],
    ['width', 'constructor', 'constructor'],
  ])('mirrors %s: %s', (property, value, mirrored) => {
    expect(mirrorDeclaration(property, value)[1]).toBe(mirrored);
  });

  it('renames the side of a property, custom ones included', () => {
    expect(mirrorDeclaration('border-top-left-radius', '4px')).toEqual([
      'border-top-right-radius',
      '4px',
    ]);
    expect(mirrorDeclaration('--gap-left', '4px')).toEqual(['--gap-right', '4px']);
    expect(mirrorDeclaration('color', 'red')).toEqual(['color', 'red']);
  });
});
