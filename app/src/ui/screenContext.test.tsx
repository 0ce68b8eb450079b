// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { FREE, TEHRAN } from '../model/testing/testFixtures';
import type { MainScreenState } from '../state';
import { testScreen } from '../state/testing/testScreen';
import { sameItems, ScreenProvider, useScreenValue } from './screenContext';

afterEach(cleanup);

/** Draws what it selects and counts its draws. */
function counted<T>(select: (s: MainScreenState) => T, isEqual?: (a: T, b: T) => boolean) {
  const draws = { count: 0 };
  function Probe() {
    const value = useScreenValue(select, isEqual);
    draws.count++;
    return <span>{JSON.stringify(value)}</span>;
  }
  return { Probe, draws };
}

describe('a part of the screen that subscribes to its part of the state', () => {
  it('is drawn again only when what it selects changes', () => {
    const t = testScreen({
      progress: JSON.stringify({ introSeen: true, province: TEHRAN, quota: FREE }),
    });
    const clock = counted((s) => s.exam.seconds);
    const title = counted((s) => s.page);
    const profile = counted((s) => [s.profile.province, s.profile.quota], sameItems);
    render(
      <ScreenProvider state={t.state}>
        <clock.Probe />
        <title.Probe />
        <profile.Probe />
      </ScreenProvider>,
    );
    act(() => t.state.goTo('exam'));
    const before = [clock.draws.count, title.draws.count, profile.draws.count];
    for (let second = 0; second < 3; second++) act(() => t.tick());
    expect([clock.draws.count, title.draws.count, profile.draws.count]).toEqual([
      before[0]! + 3,
      before[1],
      before[2],
    ]);
    act(() => t.state.profile.chooseQuota(FREE));
    expect(profile.draws.count).toBe(before[2]);
    act(() => t.state.profile.chooseProvince(''));
    expect(profile.draws.count).toBe(before[2]! + 1);
  });
});
