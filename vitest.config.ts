import { defineConfig } from 'vitest/config';

// Unit and component tests; the end-to-end suites have their own config in e2e/.
export default defineConfig({
  test: { projects: ['app', 'tools'] },
});
