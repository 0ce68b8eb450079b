// The expected 1405 candidates per quota and province, from which the 1405 ranks are forecast.
import { FORECAST_KEYS, PAST_YEAR_COUNT } from '../../../app/src/model/examData.ts';
import { expectLength, integerList } from './lists.ts';
import { has, isObject, keyedBy, knownMembers } from './members.ts';
import type { Report } from './report.ts';

export function checkForecast(
  value: unknown,
  provinces: string[] | null,
  quotas: string[] | null,
  report: Report,
) {
  if (!isObject(value)) return report('forecast', 'must be an object');
  knownMembers(value, FORECAST_KEYS, 'forecast', report);
  for (const key of ['previous', 'attended']) {
    if (!has(value, key)) continue;
    const list = integerList(value[key], `forecast.${key}`, report);
    if (list) expectLength(list, PAST_YEAR_COUNT, `forecast.${key}`, report);
  }
  if (has(value, 'registered')) {
    const registered = value.registered;
    if (!isObject(registered)) {
      report('forecast.registered', 'must be an object');
    } else {
      // Not read by the page: a count for every province is not required.
      const count = (n: unknown, at: string) => {
        if (!Number.isInteger(n)) report(at, 'must be an integer');
      };
      keyedBy(registered, provinces, 'province', 'forecast.registered', report, count, false);
    }
  }
  if (!has(value, 'pools')) return report('forecast.pools', 'is missing');
  const pools = value.pools;
  if (!isObject(pools)) return report('forecast.pools', 'must be an object');
  keyedBy(pools, quotas, 'quota', 'forecast.pools', report, (expected, path) => {
    if (!isObject(expected)) return report(path, 'must be an object');
    checkExpected(expected, provinces, path, report);
  });
}

/** A quota's expected candidates per province. */
function checkExpected(
  expected: Record<string, unknown>,
  provinces: string[] | null,
  path: string,
  report: Report,
) {
  let total = 0n;
  keyedBy(expected, provinces, 'province', path, report, (n, at) => {
    if (!Number.isInteger(n)) report(at, 'must be an integer');
    else if ((n as number) < 1) report(at, `${n} candidates; at least 1 is needed`);
    else if (!Number.isSafeInteger(n)) {
      // The estimate adds the counts up; past this they would overflow or lose exactness.
      report(at, `${n} candidates; at most ${Number.MAX_SAFE_INTEGER} can be counted`);
    } else total += BigInt(n as number);
  });
  // The national rank is bounded by their sum, which must stay exact too.
  if (total > BigInt(Number.MAX_SAFE_INTEGER)) {
    report(
      path,
      `its counts add up to ${total} candidates; at most ${Number.MAX_SAFE_INTEGER} can be counted`,
    );
  }
}
