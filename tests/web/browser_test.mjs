// The browser build played in headless chromium: the page plays a screen script (the menus, a run
// revived for an ad that ends in the game over, the language switch) whose screenshots must look like
// the desktop game's with the same script; a reload must find the record as it was; a reload in the
// middle of a save must lose nothing that was saved before it.
//
//   node tests/web/browser_test.mjs --page build/wasm/web --desktop build/dev/skorbit --out DIR
//
// Exit status 0 when everything held, 1 at a failure, 77 (skipped) without the page or a chromium.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { comparePictures, decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const checkout = path.resolve(here, '../..');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const pageDir = path.resolve(option('--page', path.join(checkout, 'build/wasm/web')));
const desktop = path.resolve(option('--desktop', path.join(checkout, 'build/release/skorbit')));
const out = path.resolve(option('--out', path.join(checkout, 'build/web-test')));

// The two builds draw the same pixels today (the same libraries, the same arithmetic); the pictures may
// differ where their maths libraries round differently (a sprite half a pixel over) and no more: the
// mean channel difference and the share of pixels far apart.
const kMeanLimit = 1.0;
const kFarShareLimit = 0.005;
const kShots = ['home.png', 'heroes.png', 'shop.png', 'gameover.png', 'store.png', 'home-ko.png'];
// Both sides play the same frames: a fixed step, one seed, one language.
const kOptions = { lang: 'en', seed: '6', 'fixed-dt': '0.05' };
const kCommon = Object.entries(kOptions).flatMap(([name, value]) => ['--' + name, value]);
const query = (script) => new URLSearchParams({ ...kOptions, script: `/tests/${script}` }).toString();

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) ++failures;
  return ok;
}

function skip(why) {
  console.log(`browser test skipped: ${why}`);
  process.exit(77);
}

function recordOf(lines) {
  const json = [...lines].reverse().find((l) => !l.error && l.text.startsWith('{"mDataVersion"'));
  return json ? JSON.parse(json.text) : null;
}

// What of the record a player would miss.
function progress(r) {
  return r && JSON.stringify({ gold: r.mGold, gem: r.mGem, best: r.mBestScore, noAds: r.mIsBuyNoAds,
                               objects: r.entries.map((e) => [e.mKey_Object, e.mLevel, e.mUnLock, e.mEquip]) });
}

function runDesktop(script, cwd) {
  fs.rmSync(cwd, { recursive: true, force: true });
  fs.mkdirSync(cwd, { recursive: true });
  return new Promise((ok) => {
    const child = spawn(desktop, ['--headless', ...kCommon, '--data-dir', path.join(cwd, 'data'), '--script', script],
                        { cwd, env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    let stdout = '';
    child.stdout.on('data', (d) => (stdout += d));
    child.stderr.on('data', () => {});
    child.on('close', (status) => ok({ status, stdout }));
  });
}

if (!fs.existsSync(path.join(pageDir, 'index.html'))) skip(`no page in ${pageDir} (scripts/web.sh --build makes it)`);
if (!fs.existsSync(desktop)) skip(`no desktop game at ${desktop}`);
let browserKit;
try {
  browserKit = await import('./browser.mjs');
} catch (e) {
  console.log(`FAIL playwright-core is not installed in tests/web (scripts/web.sh --build installs it): ${e.message}`);
  process.exit(1);
}
const { findChromium, frames, newGamePage, openBrowser, playGame, readPageFile, waitForEnd } = browserKit;
if (!findChromium()) skip('no chromium on PATH (scripts/web.sh installs it)');
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'web'), { recursive: true });

const firstVisit = path.join(here, 'first-visit.txt');
const desktopRun = runDesktop(firstVisit, path.join(out, 'desktop'));

const session = await openBrowser({ page: pageDir, mounts: { '/tests/': here } });
try {
  const { page, errors } = await newGamePage(session.browser);

  // The first visit.
  const first = await playGame(page, session.url, query('first-visit.txt'));
  const failed = first.lines.filter((l) => l.text.startsWith('script line '));
  check(first.exit === 0, 'the first visit plays its script to the end', failed.map((l) => l.text).join('; ') || `exit ${first.exit}`);
  const r1 = recordOf(first.lines);
  check(r1 && r1.verdict === 'sound' && r1.mBestScore > 0, 'the run ended in a game over with a best score', progress(r1));
  for (const shot of kShots) {
    const bytes = await readPageFile(page, '/' + shot);
    if (check(bytes !== null, `the page saved ${shot}`)) fs.writeFileSync(path.join(out, 'web', shot), bytes);
  }

  // A reload keeps the record, the preferences (now Korean) and the stand-ins' files.
  const second = await playGame(page, session.url, query('next-visit.txt'));
  const r2 = recordOf(second.lines);
  check(second.exit === 0 && progress(r2) === progress(r1), 'a reload finds the record as it was', `${progress(r2)} after ${progress(r1)}`);
  check(second.lines.some((l) => l.text.includes('Set Language : Korean')), 'a reload keeps the language chosen');
  check(!second.lines.some((l) => /\.broken|not a sound record|damaged/.test(l.text)), 'nothing was found damaged');

  // A reload in the middle of the save that pays the free gems: the page is left for a new one the
  // moment that save's transaction is made, before it can have reached the disk.
  const nextUrl = `${session.url}index.html?${query('next-visit.txt')}`;
  await page.goto(`${session.url}index.html?${query('free-gems.txt')}`, { waitUntil: 'load' });
  await page.evaluate((next) => {
    const storage = Module.skorbitStorage;
    const store = storage.store.bind(storage);
    let rewarded = -1;
    storage.store = function () {
      store();
      const lines = window.skorbitLines;
      if (rewarded < 0) rewarded = lines.findIndex((l) => l.text.includes('HandleRewardedAdRewarded'));
      if (rewarded >= 0 && lines.slice(rewarded).some((l) => l.text.includes('Data Save Start'))) {
        storage.store = store;
        window.location.href = next;
      }
    };
  }, nextUrl);
  await page.waitForURL(/next-visit/, { timeout: 120000, waitUntil: 'load' });
  const third = await waitForEnd(page);
  const r3 = recordOf(third.lines);
  check(third.exit === 0 && r3 && r3.verdict === 'sound', 'after a reload in the middle of a save the record is sound', r3 && r3.verdict);
  check(r3 && r3.mGold === r1.mGold && r3.mBestScore === r1.mBestScore && (r3.mGem === r1.mGem || r3.mGem === r1.mGem + 5),
        'and holds everything saved before it (the gems either way)', `${progress(r3)} after ${progress(r1)}`);
  check(errors.length === 0, 'no errors on the page', errors.join('; '));

  // A script from another server is not played.
  const foreign = await playGame(page, session.url, 'frames=5&script=' + encodeURIComponent('https://example.invalid/buy.txt'));
  check(foreign.exit === 0 && foreign.lines.some((l) => l.text.includes("is not on this page's server")),
        'a script from another server is refused', `exit ${foreign.exit}`);
  await page.context().close();

  // A person's input on a screen of two device pixels to the point: the game draws every device pixel,
  // the mouse, the Escape key and a finger reach it through the browser where they point, and the
  // sound plays. (Headless chromium lets a page play sound before any tap, so the wait for the first
  // tap that a person's browser imposes is not seen here.)
  {
    const { context, page, errors } = await newGamePage(session.browser, { hasTouch: true, scale: 2 });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.url.replace(/\/$/, '') });
    await page.goto(`${session.url}index.html?lang=en&script=/tests/real-input.txt`, { waitUntil: 'load' });
    const cue = (n) => page.waitForFunction((n) => window.skorbitLines.filter((l) => !l.error && l.text === '200').length >= n,
                                            n, { timeout: 60000, polling: 50 });
    await cue(1);
    await page.mouse.move(375, 900);
    await page.mouse.down();
    await frames(page);
    await page.mouse.up();
    await cue(2);
    await page.keyboard.down('Escape');
    await frames(page);
    await page.keyboard.up('Escape');
    await cue(3);
    const touch = await context.newCDPSession(page);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 60, y: 900 }] });
    await frames(page);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const end = await waitForEnd(page);
    const after = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    const clipboard = await page.evaluate(() => navigator.clipboard.readText().catch((e) => 'refused: ' + e));
    const text = end.lines.filter((l) => !l.error).map((l) => l.text);
    const cues = text.reduce((at, line, i) => (line === '200' ? [...at, i] : at), []);
    const list = (k) => text.slice(cues[k] + 1, k + 1 < cues.length ? cues[k + 1] : text.length).join('\n');
    check(end.exit === 0 && cues.length === 3, 'the script of real input runs', `exit ${end.exit}`);
    check(end.lines.some((l) => l.text.includes('[sdl] window 540x960, 1080x1920 pixels')), 'the game draws every device pixel',
          (end.lines.find((l) => l.text.includes('[sdl] window')) || { text: 'no window line' }).text);
    check(/UI_Shop\//.test(list(0)), 'a mouse click opens the shop');
    check(!/UI_Shop\//.test(list(1)) && /Bottom\/Home/.test(list(1)), 'Escape goes back home');
    check(/UI_Character\//.test(list(2)), 'a finger opens the heroes');
    check(clipboard.includes('Skorbit!!') && clipboard.includes('/store/apps/details?id='), 'the share reaches the clipboard', JSON.stringify(clipboard));
    check(after === 'running' && text.length > 0 && end.lines.some((l) => l.text.includes('[audio] SDL_mixer on emscripten')),
          'the sound plays', `audio context ${after}`);
    check(errors.length === 0, 'no errors on the page', errors.join('; '));
    await context.close();
  }
} finally {
  await session.close();
}

// The pictures against the desktop's.
const desk = await desktopRun;
check(desk.status === 0, 'the desktop game plays the same script', `exit ${desk.status}`);
for (const shot of kShots) {
  const a = path.join(out, 'web', shot), b = path.join(out, 'desktop', shot);
  if (!fs.existsSync(a) || !fs.existsSync(b)) {
    check(false, `${shot} from both`, 'missing');
    continue;
  }
  const d = comparePictures(decodePng(fs.readFileSync(a)), decodePng(fs.readFileSync(b)));
  check(d.sameSize && d.mean <= kMeanLimit && d.farShare <= kFarShareLimit, `${shot} looks as on the desktop`,
        `mean difference ${d.mean.toFixed(2)}, ${(100 * d.farShare).toFixed(2)}% of the pixels far apart`);
}
console.log(failures ? `browser test: ${failures} failed (pictures in ${out})` : 'browser test: all passed');
process.exit(failures ? 1 : 0);
