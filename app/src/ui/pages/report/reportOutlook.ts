import { ArgumentError, passMarkFor, type PassOutlook, type YearEstimate } from '../../../model';

/**
 * The pass-mark outlook of the 1405 estimate, or null when it has no score or the quota has no
 * pass mark; the report then leaves out the outlook and the pass-mark table.
 */
export function reportOutlook(latest: YearEstimate, quota: string): PassOutlook | null {
  const score = latest.get('score');
  if (score === undefined) return null;
  try {
    return passMarkFor(score, quota);
  } catch (error) {
    if (error instanceof ArgumentError) return null;
    throw error;
  }
}
