// Serves the browser build on the loopback address with the headers its threads need: a page that
// shares memory between threads must be cross-origin isolated (COOP same-origin, COEP require-corp).
// Text and WebAssembly go out gzipped when the browser takes it.
//
//   node web/serve.mjs --root build/wasm/web [--port 8021] [--host 127.0.0.1]
//
// Tests import startServer() and add folders of their own under a path (`mounts`).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.txt', '.json', '.svg']);

// The file a request names under one of the roots, or null; never a path outside them.
function resolve(roots, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  for (const [prefix, dir] of roots) {
    if (!rel.startsWith(prefix)) continue;
    const full = path.resolve(dir, '.' + rel.slice(prefix.length - 1));
    if (full !== dir && !full.startsWith(dir + path.sep)) return null;
    return full;
  }
  return null;
}

// Starts the server; resolves with { server, url } once it listens.
export function startServer({ root, port = 8021, host = '127.0.0.1', mounts = {}, quiet = true }) {
  const roots = Object.entries(mounts).map(([prefix, dir]) => [prefix.endsWith('/') ? prefix : prefix + '/', path.resolve(dir)]);
  roots.sort((a, b) => b[0].length - a[0].length);
  roots.push(['/', path.resolve(root)]);
  const gzipped = new Map();  // file -> { mtimeMs, body }

  const server = http.createServer((req, res) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-cache',
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, headers).end();
      return;
    }
    const file = resolve(roots, req.url);
    let stat = null;
    try {
      stat = file && fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end('not found\n');
      if (!quiet) console.log(`404 ${req.url}`);
      return;
    }
    const ext = path.extname(file);
    headers['Content-Type'] = TYPES[ext] || 'application/octet-stream';
    let body;
    if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      let cached = gzipped.get(file);
      if (!cached || cached.mtimeMs !== stat.mtimeMs) {
        cached = { mtimeMs: stat.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 6 }) };
        gzipped.set(file, cached);
      }
      body = cached.body;
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    if (!quiet) console.log(`200 ${req.url} ${body.length}`);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const { port: actual } = server.address();
      ok({ server, url: `http://${host}:${actual}/` });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const args = process.argv.slice(2);
  const value = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const root = value('--root', 'build/wasm/web');
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve: no index.html in ${root} (build the wasm preset first: scripts/web.sh --build)`);
    process.exit(1);
  }
  const { url } = await startServer({ root, port: Number(value('--port', 8021)), host: value('--host', '127.0.0.1'), quiet: !args.includes('--verbose') });
  console.log(`Skorbit is at ${url}`);
}
