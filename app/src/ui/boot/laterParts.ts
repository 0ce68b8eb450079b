import { laterDialogs } from '../frame/DialogHost';
import { laterNotice } from '../frame/NoticeBar';
import { laterPages } from '../frame/PageContent';
import { laterSheets } from '../frame/SheetHost';
import { laterSuperseded } from '../frame/SupersededHost';
import { laterCardCapture } from '../windowPorts';

/** Every part of the screen that the first frame goes without. */
const laterParts = [
  ...laterPages,
  ...laterDialogs,
  ...laterSheets,
  laterNotice,
  laterSuperseded,
  laterCardCapture,
];

/**
 * Fetches and runs every later part's script at once, so that by the time the candidate taps
 * anything its code is in.
 */
export async function loadLaterParts(): Promise<void> {
  await Promise.all(laterParts.map((part) => part.load()));
}
