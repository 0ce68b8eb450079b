/** Placeholder until the card capture is built: every capture fails. */
export async function captureCard(_cardKey: string): Promise<string> {
  throw new Error('card capture not built');
}
