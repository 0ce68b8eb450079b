import { describe, expect, it } from 'vitest';
import { FARS, FREE, TEHRAN, VETERANS, examData } from '../model/testing/testFixtures';
import { ProfileDraft } from './profileDraft';

function draft() {
  const calls = { changed: 0 };
  const profile = new ProfileDraft(examData(), () => calls.changed++);
  return { profile, calls };
}

describe('the profile draft', () => {
  it.each([
    ['neither', '', '', false],
    ['a province only', TEHRAN, '', false],
    ['a quota only', '', FREE, false],
    ['both', TEHRAN, FREE, true],
  ])('with %s is a profile: %s', (_case, province, quota, complete) => {
    const { profile } = draft();
    if (province) profile.chooseProvince(province);
    if (quota) profile.chooseQuota(quota);
    expect(profile.hasProfile()).toBe(complete);
  });

  it('takes a chosen province and quota, each with one notification', () => {
    const { profile, calls } = draft();
    profile.chooseProvince(FARS);
    expect([profile.province, calls.changed]).toEqual([FARS, 1]);
    profile.chooseQuota(VETERANS);
    expect([profile.quota, calls.changed]).toEqual([VETERANS, 2]);
    profile.chooseQuota(FREE);
    expect([profile.province, profile.quota]).toEqual([FARS, FREE]);
  });

  it.each([
    ['an exact name', TEHRAN, TEHRAN],
    ['the start of a name', 'تهر', ''],
    ['a name with a space before it', ` ${TEHRAN}`, ''],
    ['an empty text', '', ''],
  ])('counts %s typed as a choice or as none', (_case, typed, province) => {
    const { profile, calls } = draft();
    profile.chooseProvince(FARS);
    profile.typeProvince(typed);
    expect([profile.province, calls.changed]).toEqual([province, 2]);
  });

  it('puts back the undo copy taken on the way in, not what was chosen since', () => {
    const { profile } = draft();
    profile.restore(TEHRAN, FREE);
    profile.keepUndoCopy();
    profile.chooseProvince(FARS);
    profile.chooseQuota(VETERANS);
    profile.undo();
    expect([profile.province, profile.quota]).toEqual([TEHRAN, FREE]);
  });

  it('a first profile left undone is empty again, and a reset drops the undo copy', () => {
    const { profile } = draft();
    profile.keepUndoCopy();
    profile.chooseProvince(FARS);
    profile.undo();
    expect(profile.hasProfile()).toBe(false);
    profile.restore(TEHRAN, FREE);
    profile.keepUndoCopy();
    profile.reset();
    profile.undo();
    expect([profile.province, profile.quota]).toEqual(['', '']);
  });
});
