export { MainScreenState, type Lifecycle, type SortColumn } from './mainScreenState';
export type { HostBridge } from './hostBridge';
export type { ScreenPorts, ScreenView } from './screenPorts';
export { noticeMs, type Dialog, type Notice, type OpenDialog, type Sheet } from './overlays';
export { pageIds, type PageId } from './pageId';
export { encodeProgress, restoreProgress, type ProgressDocument } from './progressDocument';
export { filterCountText, countOf } from './countText';
