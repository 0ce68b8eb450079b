// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, onTestFinished } from 'vitest';
import { examData } from '../model/testing/testFixtures';
import type { ScreenPorts } from '../state';
import { RankApp } from './RankApp';
import { emptySheet, placePrebuiltSheet, recordInserts } from './look/prebuiltSheet';
import { createRtlCache, rtlCacheKey } from './look/rtlCache';
import { appTitle, practiceBanner, sampleDataBanner } from '../texts';

afterEach(cleanup);

const ports: Partial<ScreenPorts> = {
  host: {
    readProgress: () => '{}',
    saveProgress() {},
    openLink() {},
    downloadCard() {},
    onSuperseded() {},
    continueHere: () => Promise.resolve('{}'),
  },
};

function emotionCss(): string {
  return [...document.querySelectorAll('style[data-emotion]')].map((s) => s.textContent).join('');
}

describe('RankApp', () => {
  it('lays the page out right to left in Persian, with the title', () => {
    render(<RankApp data={examData()} ports={ports} />);
    expect(document.documentElement.dir).toBe('rtl');
    expect(document.documentElement.lang).toBe('fa');
    expect(document.title).toBe(appTitle);
    expect(screen.getByRole('heading', { level: 1, name: appTitle })).toBeTruthy();
  });

  // The face itself is registered and loaded by the page shell.
  it('mirrors styles through the right-to-left cache and sets the page font', () => {
    render(<RankApp data={examData()} ports={ports} />);
    expect(document.querySelector('style[data-emotion^="muirtl"]')).not.toBeNull();
    expect(emotionCss()).toMatch(/font-family:\s*'?Vazir'?/);
  });

  it.each([
    { demo: true, practice: false, banner: sampleDataBanner },
    { demo: true, practice: true, banner: sampleDataBanner },
    { demo: false, practice: true, banner: practiceBanner },
    { demo: false, practice: false, banner: null },
  ])('shows the banner for demo $demo, practice $practice', ({ demo, practice, banner }) => {
    render(<RankApp data={examData({ demo, practice })} ports={ports} />);
    expect(screen.queryByRole('note')?.textContent ?? null).toBe(banner);
  });

  it('draws a first start without inserting a style rule once the sheet written for it is in', () => {
    const recording = createRtlCache();
    const written = recordInserts(recording);
    render(<RankApp data={examData()} ports={ports} styleCache={recording} />);
    cleanup();
    onTestFinished(() => document.head.replaceChildren());
    placePrebuiltSheet(document, rtlCacheKey, written);
    const cache = createRtlCache();
    const inserted = recordInserts(cache);
    render(<RankApp data={examData()} ports={ports} styleCache={cache} />);
    expect(written.names.length).toBeGreaterThan(0);
    expect(inserted).toEqual(emptySheet);
  });
});
