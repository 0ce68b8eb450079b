/**
 * A plain style sheet, hoisted into the head by its name once, however many parts draw it: the
 * look of parts drawn as plain elements rather than through the toolkit's style runtime.
 */
export function HoistedStyles({ name, rules }: { name: string; rules: string }) {
  return (
    <style href={name} precedence="default">
      {rules}
    </style>
  );
}
