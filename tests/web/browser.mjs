// Headless chromium (the system's, found on PATH or named by SKORBIT_CHROMIUM) driven by playwright-core,
// and the game's page in it: the browser test and the web benchmark share these.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../web/serve.mjs';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const checkout = path.resolve(here, '../..');

export function findChromium() {
  const named = process.env.SKORBIT_CHROMIUM;
  if (named) return fs.existsSync(named) ? named : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const full = path.join(dir, name);
      try {
        fs.accessSync(full, fs.constants.X_OK);
        return full;
      } catch {}
    }
  }
  return null;
}

// The page's server (with `mounts`, folders of the test's own under a path) and a browser.
export async function openBrowser({ page: pageDir, mounts = {} }) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (install Debian\'s chromium, or set SKORBIT_CHROMIUM)');
  const { server, url } = await startServer({ root: pageDir, port: 0, mounts });
  // Without the background services, chromium's connections out (refused on a closed network) stay
  // quiet; playwright itself passes --no-sandbox and --headless.
  const browser = await chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((ok) => server.close(ok));
    },
  };
}

// One page of the game in a context of its own (its own IndexedDB): 540 x 960 CSS pixels, one device
// pixel each (`scale`: more), as the desktop's default window.
export async function newGamePage(browser, { width = 540, height = 960, locale = 'en-US', hasTouch = false, scale = 1 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, locale, hasTouch });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return { context, page, errors };
}

// Opens the game with the command line `query` (index.html?...) and waits until it has ended.
export async function playGame(page, base, query, options = {}) {
  const start = Date.now();
  await page.goto(`${base}index.html?${query}`, { waitUntil: 'load' });
  const result = await waitForEnd(page, options);
  result.wallMs = Date.now() - start;
  return result;
}

// Waits until the game on the page has ended (the script's last line, --frames) or `until(lines)`
// holds. Returns its output lines and exit status.
export async function waitForEnd(page, { timeoutMs = 240000, until = null } = {}) {
  await page.waitForFunction(
    (untilSource) => {
      if (window.skorbitExit !== undefined) return true;
      if (!untilSource) return false;
      return new Function('lines', 'return (' + untilSource + ')(lines)')(window.skorbitLines || []);
    },
    until ? until.toString() : null,
    { timeout: timeoutMs, polling: 100 },
  );
  return page.evaluate(() => ({
    lines: (window.skorbitLines || []).map((l) => ({ t: l.t, text: l.text, error: l.error })),
    exit: window.skorbitExit,
  }));
}

// A file of the page's memory file system (a screenshot the script saved), or null.
export async function readPageFile(page, file) {
  const base64 = await page.evaluate((f) => {
    try {
      const bytes = FS.readFile(f);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    } catch (e) {
      return null;
    }
  }, file);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

// Lets the page show `count` frames (input given before it has been seen by then).
export function frames(page, count = 3) {
  return page.evaluate(
    (n) => new Promise((done) => {
      const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
      next();
    }),
    count,
  );
}
