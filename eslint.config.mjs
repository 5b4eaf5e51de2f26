// eslint's recommended rules, with the globals each file runs among: the
// page's scripts share one browser scope (Skyquill, and the module's Module),
// the service worker has its own, and the tools run under node, handing
// functions to the page they drive. make web-lint installs the packages in
// build/web-lint and finds them through NODE_PATH, which require reads and
// import does not.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const js = require('@eslint/js');
const globals = require('globals');

export default [
  js.configs.recommended,
  {
    files: ['platform/web/page/*.js'],
    ignores: ['platform/web/page/sw.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, Skyquill: 'readonly', Module: 'readonly' },
    },
  },
  {
    files: ['platform/web/page/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['platform/web/page/make-site.mjs', 'eslint.config.mjs'],
    languageOptions: { globals: globals.node },
  },
  {
    files: ['tests/web/*.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  {
    files: ['bench/web/*.mjs', 'tests/web/*.mjs', 'docs/screenshots/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
