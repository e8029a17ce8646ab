// A static file server for the page, on the loopback address only: for its tests, and for trying
// the build by hand (node web/tests/server.js build-web 8080).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1 (a free port unless given), and `routes` (path -> { type, body }) beside
// it; resolves to { url, close(), hits(path) }.
function serve(root, port = 0, routes = {}) {
  const base = path.resolve(root);
  const hits = new Map();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    hits.set(name, (hits.get(name) || 0) + 1);
    if (routes[name]) {
      res.writeHead(200, { 'Content-Type': routes[name].type, 'Cache-Control': 'no-cache' });
      res.end(routes[name].body);
      return;
    }
    const file = path.join(base, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      hits: (name) => hits.get(name) || 0,
      // Drops open connections too, so that the page finds the server really gone.
      close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(done); }),
    }));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir = 'build-web', port = '8080'] = process.argv.slice(2);
  serve(dir, Number(port)).then((s) => console.log(`Brickleap is at ${s.url} (ctrl-C stops)`), (e) => {
    console.error(`cannot serve ${dir} on port ${port}: ${e.message}`);
    process.exit(1);
  });
}
