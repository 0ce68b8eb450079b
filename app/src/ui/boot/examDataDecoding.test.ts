import { describe, expect, it } from 'vitest';
import type { DecoderReply } from './decoderMessages';
import { decodeExamData } from './decodeExamData';
import { shortestPackedList } from './packNumberLists';
import { receiveExamData, timing } from './receiveExamData';

const long = (from: number) => Array.from({ length: shortestPackedList }, (_, i) => from + i);

// Lists long enough to travel as buffers beside short, mixed and empty ones; integers, fractions,
// -0 and extremes; pools whose keys are neither sorted nor all words.
const fixture = {
  demo: true,
  links: { services: 'https://a.example/s', install: 'https://a.example/i', site: '' },
  years: [
    {
      آزاد: {
        tables: [long(0).map((n) => n * 0.25), [0, 62.73, 126.26]],
        base: 0.5,
        national: [-0, 1e21, 5e-324, ...long(1), 1.7976931348623157e308],
        pools: { یزد: long(7), تهران: [1, 2], '10': long(3), '2': [], البرز: long(-40) },
      },
      ایثارگران: {},
    },
  ],
  bank: [['q', 'o1', 'o2', 'o3', 'o4', [1, 3]]],
  mixed: [...long(0), 'x'],
  provinces: ['یزد', 'تهران'],
  forecast: null,
};
// JSON.stringify writes -0 as 0.
const text = JSON.stringify(fixture).replace('"national":[0,', '"national":[-0,');

/** The document as the page's thread gets it: posted with its buffers moved, then taken. */
async function roundTrip(body: string, status = 200) {
  const { reply, transfer } = await decodeExamData({ status, body: new Blob([body]) });
  const posted = structuredClone(reply, { transfer }) as DecoderReply;
  return { transfer, data: await receiveExamData(Promise.resolve(posted)) };
}

/** Every array in the value, each one checked to be a plain array. */
function plainArrays(value: unknown): boolean {
  if (ArrayBuffer.isView(value)) return false;
  if (Array.isArray(value)) return value.every(plainArrays);
  if (value !== null && typeof value === 'object') return Object.values(value).every(plainArrays);
  return true;
}

describe('the exam data decoded by the worker and taken by the page', () => {
  it('equals JSON.parse of the text, key order, -0 and plain arrays included', async () => {
    const { data, transfer } = await roundTrip(text);
    const parsed: unknown = JSON.parse(text);
    expect(data).toStrictEqual(parsed);
    // Every object's keys in the same order.
    expect(JSON.stringify(data)).toBe(JSON.stringify(parsed));
    expect(plainArrays(data)).toBe(true);
    expect(Object.is((data.years[0]!['آزاد'] as { national: number[] }).national[0], -0)).toBe(
      true,
    );
    // The long number lists moved rather than being copied: tables[0], national and three pools.
    expect(transfer).toHaveLength(5);
    expect(performance.getEntriesByName(timing.decode).length).toBeGreaterThan(0);
    expect(performance.getEntriesByName(timing.receive).length).toBeGreaterThan(0);
  });

  it.each([
    ['a refusal', 'not found', 404],
    ['an empty document', '', 200],
    ['text that is not JSON', '{"demo":', 200],
  ])('fails on %s', async (_case, body, status) => {
    await expect(roundTrip(body, status)).rejects.toThrow(/exam data/);
  });

  it('fails when the shell had no reply to give', async () => {
    await expect(receiveExamData(Promise.reject(new TypeError('Failed to fetch')))).rejects.toThrow(
      'Failed to fetch',
    );
  });
});
