/** What a typed search for a province looks for: the text without the spaces around it. */
export function provinceFilterOf(typed: string): string {
  return typed.trim();
}

/** Provinces, in the data's order, holding the typed text (spaces around it ignored). */
export function provincesHolding(provinces: readonly string[], typed: string): string[] {
  const part = provinceFilterOf(typed);
  return provinces.filter((name) => name.includes(part));
}
