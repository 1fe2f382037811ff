// The page's server: compressed answers with validators, only the built folder, loopback only
// unless asked.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const zlib = require('zlib');
const { serve } = require('../serve.js');

let dir, server, port;
const text = 'let catchfall = 1;\n'.repeat(500);
before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-serve-'));
  fs.writeFileSync(path.join(dir, 'index.js'), text);
  fs.writeFileSync(path.join(dir, 'icon.png'), Buffer.alloc(300, 7));
  fs.writeFileSync(path.join(os.tmpdir(), 'catchfall-outside.txt'), 'secret');
  await new Promise((resolve) => {
    server = serve(dir, 0, (s, p) => { port = p; resolve(); });
  });
});
after(() => {
  server.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

function get(pathname, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: pathname, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers,
        body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('a file goes compressed to a browser that takes it, and as it is otherwise', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', coding: 'br' },
    { accept: 'gzip, deflate', coding: 'gzip' },
    { accept: 'br;q=0, gzip;q=0.5', coding: 'gzip' },
    { accept: 'gzip;q=0', coding: undefined },
    { accept: 'identity', coding: undefined },
    { accept: undefined, coding: undefined },
  ];
  const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };
  for (const c of cases) {
    const res = await get('/index.js', c.accept === undefined ? {} : { 'Accept-Encoding': c.accept });
    assert.equal(res.status, 200, c.accept);
    assert.equal(res.headers['content-encoding'], c.coding, c.accept);
    const body = c.coding ? unpack[c.coding](res.body) : res.body;
    assert.equal(body.toString(), text, c.accept);
    assert.ok(!c.coding || res.body.length < text.length / 10, `${c.accept}: not compressed`);
    assert.equal(Number(res.headers['content-length']), res.body.length, c.accept);
    assert.equal(res.headers.vary, 'Accept-Encoding');
  }
  // A picture is not compressed again.
  const png = await get('/icon.png', { 'Accept-Encoding': 'gzip' });
  assert.equal(png.headers['content-encoding'], undefined);
  assert.equal(png.headers['content-type'], 'image/png');
});

test('a browser that has the file is told so by its validators, and gets a changed one', async () => {
  const first = await get('/index.js');
  const { etag } = first.headers;
  assert.match(etag, /^".+"$/);
  assert.ok(first.headers['last-modified']);
  assert.equal((await get('/index.js', { 'If-None-Match': etag })).status, 304);
  const since = await get('/index.js', { 'If-Modified-Since': first.headers['last-modified'] });
  assert.equal(since.status, 304);
  assert.equal((await get('/index.js', { 'If-None-Match': '"other"' })).status, 200);
  // A new build of the file: a new tag, and the old one no longer matches.
  const file = path.join(dir, 'index.js');
  fs.writeFileSync(file, text + '// new\n');
  fs.utimesSync(file, new Date(), new Date(Date.now() + 5000));
  const changed = await get('/index.js', { 'If-None-Match': etag });
  assert.equal(changed.status, 200);
  assert.notEqual(changed.headers.etag, etag);
  assert.equal(changed.body.toString(), text + '// new\n');
});

test('only the built folder is served, on loopback only', async () => {
  for (const p of ['/../catchfall-outside.txt', '/%2e%2e/catchfall-outside.txt', '/missing.js']) {
    const res = await get(p);
    assert.ok([403, 404].includes(res.status), `${p}: ${res.status}`);
    assert.doesNotMatch(res.body.toString(), /secret/);
  }
  assert.equal(server.address().address, '127.0.0.1');
});
