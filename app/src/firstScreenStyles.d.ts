// The first screen's style rules, written by the build (see firstScreenStyles.ts beside src/).
declare module 'virtual:first-screen-styles' {
  const sheet: {
    names: string[];
    rules: string;
    globals: { name: string; rules: string }[];
  };
  export default sheet;
}
