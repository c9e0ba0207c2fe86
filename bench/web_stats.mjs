// The browser build in headless chromium: what a player downloads, the boot (the page opened to the
// first frame of "MainScene", and the game's own count from its start) and the frame times of the bot
// playing (--stats: tick, draw and present), each the median of RUNS runs in fresh browser profiles.
//   node bench/web_stats.mjs [RUNS] [FRAMES]      (defaults 5, 3600; bench/web_stats.sh runs it)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { checkout, newGamePage, openBrowser, playGame } from '../tests/web/browser.mjs';

const runs = Number(process.argv[2] || 5);
const frames = Number(process.argv[3] || 3600);
const pageDir = path.join(checkout, 'build/wasm/web');
if (!fs.existsSync(path.join(pageDir, 'index.html'))) {
  console.error('web_stats: build the page first (scripts/web.sh --build)');
  process.exit(2);
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[(s.length - 1) >> 1] : 0;
};
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

// What the page downloads, as it is and gzipped (as web/serve.mjs sends it).
let raw = 0, packed = 0;
const sizes = [];
for (const name of ['index.html', 'index.js', 'index.worker.js', 'index.wasm', 'index.data']) {
  const bytes = fs.readFileSync(path.join(pageDir, name));
  const gz = zlib.gzipSync(bytes, { level: 6 }).length;
  raw += bytes.length;
  packed += gz;
  sizes.push(`${name} ${kb(bytes.length)} (${kb(gz)})`);
}
console.log(`download  ${kb(raw)}, gzipped ${kb(packed)}: ${sizes.join(', ')}`);

const session = await openBrowser({ page: pageDir });
try {
  const boot = [], main = [], page = [];
  for (let i = 0; i < runs; ++i) {
    const { context, page: tab } = await newGamePage(session.browser);
    const result = await playGame(tab, session.url, 'lang=en&ads=fill', {
      until: (lines) => lines.some((l) => /MainScene: first frame/.test(l.text)),
    });
    const find = (scene) => result.lines.find((l) => l.text.includes(`${scene}: first frame`));
    const at = (line) => Number((/first frame (\d+) ms/.exec(line ? line.text : '') || [0, 0])[1]);
    boot.push(at(find('BootScene')));
    main.push(at(find('MainScene')));
    page.push(Math.round(find('MainScene') ? find('MainScene').t : 0));
    await context.close();
  }
  console.log(`boot      page opened to the main scene ${median(page)} ms; the game from its start: boot scene ` +
              `${median(boot)} ms, main scene ${median(main)} ms, beyond the 1.5 s intro ` +
              `${median(main) - median(boot) - 1500} ms   (median of ${runs})`);

  const rows = [];
  for (let i = 0; i < Math.max(1, Math.min(runs, 3)); ++i) {
    const { context, page: tab } = await newGamePage(session.browser);
    const result = await playGame(tab, session.url, `autoplay&seed=1&frames=${frames}&stats&lang=en`, { timeoutMs: 1800000 });
    const get = (re) => {
      const line = result.lines.find((l) => re.test(l.text));
      return line ? line.text : '';
    };
    const field = (text, name) => Number((new RegExp(`${name}=([0-9.]+)`).exec(text) || [0, 0])[1]);
    const all = get(/^frames: n=/), tick = get(/\[app\] tick and draw frames:/), present = get(/\[app\] present frames:/);
    const memory = await tab.evaluate(() => (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : 0));
    rows.push({ median: field(all, 'median'), p90: field(all, 'p90'), p99: field(all, 'p99'), max: field(all, 'max'),
                tick: field(tick, 'p99'), present: field(present, 'p99'), memory });
    await context.close();
  }
  const f = (k) => median(rows.map((r) => r[k]));
  console.log(`540x960   heap ${Math.round(f('memory') / 1048576)} MB   frames: median ${f('median')}  p90 ${f('p90')}  ` +
              `p99 ${f('p99')}  max ${f('max')} ms   p99 of the tick ${f('tick')}, of the present ${f('present')}   ` +
              `(median of ${rows.length} runs of ${frames} frames)`);
} finally {
  await session.close();
}
