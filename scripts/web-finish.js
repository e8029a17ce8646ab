#!/usr/bin/env node
// web-finish.js WEB_DIR ART_DIR OUT_DIR: puts the page beside the built program: the page's files,
// the service worker stamped with this build's hash (so a new build replaces the old cache), and the
// app icons drawn from the hero's sprite.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const [webDir, artDir, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: web-finish.js WEB_DIR ART_DIR OUT_DIR');
  process.exit(2);
}

// Reads one sprite of an .art sheet: its rows and palette (RRGGBB or RRGGBBAA; '.' is clear).
function readSprite(file, name) {
  const palette = {};
  let rows = null, inPalette = false;
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const line = raw.replace(/\s+#.*$/, '').trim();
    if (line.startsWith('#') || !line) continue;
    if (line === 'palette') { inPalette = true; continue; }
    if (line === 'end') {
      if (rows) break;
      inPalette = false;
      continue;
    }
    if (inPalette) {
      const [ch, hex] = line.split(/\s+/);
      palette[ch] = hex;
    } else if (rows) {
      rows.push(line);
    } else if (line.startsWith('sprite ' + name + ' ')) {
      rows = [];
    }
  }
  if (!rows || !rows.length) throw new Error(`no sprite ${name} in ${file}`);
  return { rows, palette };
}

function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}

// The sprite scaled up by whole pixels and centred on the sky colour, as an RGBA PNG.
function iconPng(sprite, size, background) {
  const h = sprite.rows.length, w = sprite.rows[0].length;
  const scale = Math.floor((size * 0.7) / Math.max(w, h));
  const x0 = Math.floor((size - w * scale) / 2), y0 = Math.floor((size - h * scale) / 2);
  const raw = Buffer.alloc((size * 4 + 1) * size);
  for (let y = 0; y < size; y++) {
    const row = y * (size * 4 + 1);
    raw[row] = 0;
    for (let x = 0; x < size; x++) {
      let hex = background;
      const sx = Math.floor((x - x0) / scale), sy = Math.floor((y - y0) / scale);
      if (x >= x0 && y >= y0 && sx < w && sy < h) {
        const ch = sprite.rows[sy][sx];
        if (ch !== '.' && sprite.palette[ch] && !sprite.palette[ch].endsWith('00')) hex = sprite.palette[ch];
      }
      const o = row + 1 + x * 4;
      raw[o] = parseInt(hex.slice(0, 2), 16);
      raw[o + 1] = parseInt(hex.slice(2, 4), 16);
      raw[o + 2] = parseInt(hex.slice(4, 6), 16);
      raw[o + 3] = 255;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

for (const f of ['index.html', 'page.js', 'page.css', 'manifest.webmanifest'])
  fs.copyFileSync(path.join(webDir, f), path.join(outDir, f));

const hero = readSprite(path.join(artDir, 'hero_small.art'), 'hero_small_idle');
for (const size of [192, 512]) fs.writeFileSync(path.join(outDir, `icon-${size}.png`), iconPng(hero, size, '6cb4ff'));

// Every file the page needs offline; the build hash names the cache.
const files = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'brickleap.js', 'brickleap.wasm', 'brickleap.data'];
const hash = crypto.createHash('sha256');
for (const f of files.slice(1)) hash.update(fs.readFileSync(path.join(outDir, f)));
const sw = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8')
  .replace('@BUILD@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(outDir, 'sw.js'), sw);
