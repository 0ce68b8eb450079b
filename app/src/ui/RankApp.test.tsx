// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { examData } from '../model/testFixtures';
import { RankApp } from './RankApp';
import { appTitle, sampleDataBanner } from './texts';

afterEach(cleanup);

function emotionCss(): string {
  return [...document.querySelectorAll('style[data-emotion]')].map((s) => s.textContent).join('');
}

describe('RankApp', () => {
  it('lays the page out right to left in Persian, with the title', () => {
    render(<RankApp data={examData()} />);
    expect(document.documentElement.dir).toBe('rtl');
    expect(document.documentElement.lang).toBe('fa');
    expect(document.title).toBe(appTitle);
    expect(screen.getByRole('heading', { name: appTitle })).toBeTruthy();
  });

  it('mirrors styles through the right-to-left cache and loads the font relative to the page', () => {
    render(<RankApp data={examData()} />);
    expect(document.querySelector('style[data-emotion^="muirtl"]')).not.toBeNull();
    const css = emotionCss();
    expect(css).toContain('@font-face');
    expect(css).toMatch(/font-family:\s*'?Vazir'?/);
    expect(css).toContain('url(assets/assets/Vazirmatn.ttf)');
  });

  it.each([
    { demo: true, banner: true },
    { demo: false, banner: false },
  ])('shows the sample-data banner only for sample data (demo $demo)', ({ demo, banner }) => {
    render(<RankApp data={examData({ demo })} />);
    expect(screen.queryByText(sampleDataBanner) !== null).toBe(banner);
  });

  it('writes the question count and version in Persian digits', () => {
    render(<RankApp data={examData({ version: '90ab12cd34ef' })} />);
    expect(screen.getByText(/۱۳۵ سؤال/).textContent).toContain('۹۰ab۱۲cd');
  });
});
