// Serves the built page on 127.0.0.1: node web/serve.js FOLDER PORT (port 0: any free one).
// Prints "serving http://127.0.0.1:PORT/" once it listens. Only files inside FOLDER are served.
// From a script: serve(folder, port, onListening, intercept), where intercept(req, res), when
// given, sees each request first and answers true when it has dealt with it itself.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

function serve(folder, port, onListening, intercept) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    if (intercept && intercept(req, res)) return;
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
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(data);
    });
  });
  server.listen(port, '127.0.0.1', () => onListening(server, server.address().port));
  return server;
}

if (require.main === module) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  serve(folder, port, (server, p) => console.log(`serving http://127.0.0.1:${p}/`));
}

module.exports = { serve };
