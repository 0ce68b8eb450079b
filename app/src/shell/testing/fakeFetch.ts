// A fetch that records each request and leaves its answer to the test.
export interface SentRequest {
  path: string;
  method: string;
  headers: Record<string, string>;
  body: string | undefined;
  init: RequestInit;
  /** Answers with the status and, where the status has one, the body. */
  answer(status: number, body?: string): void;
  /** The request fails as with no connection. */
  fail(): void;
}

export function fakeFetch() {
  const sent: SentRequest[] = [];
  const fetch = (path: RequestInfo | URL, init: RequestInit = {}) =>
    new Promise<Response>((resolve, reject) => {
      sent.push({
        path: String(path),
        method: init.method ?? 'GET',
        headers: { ...(init.headers as Record<string, string> | undefined) },
        body: typeof init.body === 'string' ? init.body : undefined,
        init,
        answer: (status, body = '') =>
          resolve(new Response([204, 304].includes(status) ? null : body, { status })),
        fail: () => reject(new TypeError('Failed to fetch')),
      });
    });
  /** The requests to the path (and of the method), in the order they were sent. */
  const to = (path: string, method?: string) =>
    sent.filter((r) => r.path === path && (method === undefined || r.method === method));
  return { fetch: fetch as typeof globalThis.fetch, sent, to };
}
