/** Relative to the page, which lives under the launcher's random prefix. */
export const dataFile = 'assets/assets/data.gz';

/**
 * Reads the exam data document's text. The launcher serves it with Content-Encoding gzip, so the
 * browser has already inflated it and the body is the JSON text.
 */
export async function readExamText(
  fetchFile: (file: string) => Promise<Response> = fetch,
): Promise<string> {
  const response = await fetchFile(dataFile);
  if (!response.ok) {
    throw new Error(`${dataFile}: HTTP ${response.status}`);
  }
  // Collected as a blob, the body is stored by the browser while this thread is busy; text()
  // would leave the draining to this thread.
  const text = await (await response.blob()).text();
  if (text.length === 0) {
    throw new Error(`${dataFile}: empty`);
  }
  return text;
}
