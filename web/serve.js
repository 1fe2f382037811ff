// Serves the built page: node web/serve.js [--lan] FOLDER PORT (port 0: any free one).
// Listens on 127.0.0.1 only; with --lan on every address of this machine, so that a phone on
// the same network can open the game (see "Play on your phone" in README.md). Prints
// "serving http://HOST:PORT/" for each address once it listens. Only files inside FOLDER are
// served. Each answer carries validators (an ETag of its content and its modification time),
// so a browser that has the file gets "304 Not Modified" instead of the file again, and goes
// compressed (Brotli, or gzip) to a browser that takes it.
// From a script: serve(folder, port, onListening, intercept, host), where intercept(req, res),
// when given, sees each request first and answers true when it has dealt with it itself.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// PNG pictures are compressed already.
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest']);

// One file's answer, made once per version of the file (its size and modification time).
const prepared = new Map();
function prepare(file, stat, done) {
  const key = `${stat.size}-${stat.mtimeMs}`;
  const known = prepared.get(file);
  if (known && known.key === key) return done(null, known);
  fs.readFile(file, (err, data) => {
    if (err) return done(err);
    const entry = { key, data,
      etag: `"${crypto.createHash('sha256').update(data).digest('base64url').slice(0, 27)}"`,
      modified: stat.mtime.toUTCString() };
    if (!compressible.has(path.extname(file))) {
      prepared.set(file, entry);
      return done(null, entry);
    }
    entry.gzip = zlib.gzipSync(data, { level: 9 });
    // Brotli packs the code a sixth smaller than gzip; made in the background (a second or two
    // for the code file, once per build).
    zlib.brotliCompress(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }, (err2, br) => {
      if (!err2) entry.br = br;
      prepared.set(file, entry);
      done(null, entry);
    });
  });
}

function fresh(req, entry) {
  const match = req.headers['if-none-match'];
  if (match !== undefined)
    return match.split(',').some((t) => t.trim() === entry.etag || t.trim() === '*');
  const since = req.headers['if-modified-since'];
  return since !== undefined && Date.parse(since) >= Date.parse(entry.modified);
}

// Whether the request's Accept-Encoding takes `coding` (named, or by '*', with a q above 0).
function accepts(req, coding) {
  return String(req.headers['accept-encoding'] || '').split(',').some((part) => {
    const [name, ...params] = part.split(';').map((p) => p.trim());
    if (name !== coding && name !== '*') return false;
    const q = params.find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  });
}

function serve(folder, port, onListening, intercept, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    if (intercept && intercept(req, res)) return;
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const missing = () => res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) return missing();
      prepare(file, stat, (err2, entry) => {
        if (err2) return missing();
        const headers = {
          'Content-Type': types[path.extname(file)] || 'application/octet-stream',
          // The browser asks again each time, and the validators make that cheap.
          'Cache-Control': 'no-cache',
          ETag: entry.etag,
          'Last-Modified': entry.modified,
        };
        if (entry.gzip) headers.Vary = 'Accept-Encoding';
        if (fresh(req, entry)) {
          res.writeHead(304, headers).end();
          return;
        }
        let body = entry.data;
        if (entry.br && accepts(req, 'br')) {
          body = entry.br;
          headers['Content-Encoding'] = 'br';
        } else if (entry.gzip && accepts(req, 'gzip')) {
          body = entry.gzip;
          headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
      });
    });
  });
  server.listen(port, host, () => onListening(server, server.address().port));
  // The page's files are packed ahead, so that the first visit does not wait for it.
  fs.readdir(root, { withFileTypes: true }, (err, entries) => {
    for (const e of err ? [] : entries) {
      if (!e.isFile()) continue;
      const file = path.join(root, e.name);
      fs.stat(file, (err2, stat) => { if (!err2) prepare(file, stat, () => {}); });
    }
  });
  return server;
}

// The addresses a phone on the same network may reach this machine at.
function lanAddresses() {
  const found = [];
  for (const list of Object.values(os.networkInterfaces())) {
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) found.push(a.address);
  }
  return found;
}

if (require.main === module) {
  const args = process.argv.slice(2);
  const lan = args[0] === '--lan';
  if (lan) args.shift();
  const folder = args[0] || 'build-web';
  const port = Number(args[1] || 8080);
  serve(folder, port, (server, p) => {
    console.log(`serving http://127.0.0.1:${p}/`);
    if (lan) {
      for (const a of lanAddresses()) console.log(`serving http://${a}:${p}/`);
    }
  }, undefined, lan ? '0.0.0.0' : '127.0.0.1');
}

module.exports = { serve };
