// Where the system asks for more contrast, every page, dialog and sheet passes the whole audit,
// colour contrast included.
import { describe, expect, it } from 'vitest';
import { appSession, type OpenedApp } from '../support/app';
import { audit, type AxeFinding } from '../support/axe';
import { settled, tour } from '../support/tour';

const session = appSession();
let app: OpenedApp | undefined;

describe('with more contrast asked for', () => {
  it('has no audit finding at all anywhere on the walk through the screen', async () => {
    app = await session.open();
    const { page } = app;
    await page.emulateMedia({ contrast: 'more' });
    const findings: Record<string, AxeFinding[]> = {};
    for (const place of tour) {
      await place.reach(page);
      await settled(page);
      findings[place.name] = (await audit(page)).all;
    }
    expect(findings).toEqual(Object.fromEntries(tour.map((place) => [place.name, []])));
  });
});
