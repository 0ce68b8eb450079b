// What the shell and the decoder worker send each other about the exam data document.

/** The shell's reply to its read of the document, as the worker gets it. */
export interface DecodeRequest {
  readonly status: number;
  readonly body: Blob;
}

/** Wall-clock times (time origin plus `performance.now()`), comparable across threads. */
export interface Span {
  readonly start: number;
  readonly end: number;
}

/**
 * The decoded document, its long number lists as `Float64Array`s whose buffers were transferred,
 * or why there is none.
 */
export type DecoderReply =
  { readonly document: unknown; readonly decoding: Span } | { readonly failure: string };
