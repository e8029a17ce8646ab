// Reads 8-bit RGB or RGBA PNG files (what Chromium's screenshots and the game's are) and compares
// pictures coarsely: the mean colour of each cell of a grid.
'use strict';
const zlib = require('zlib');

function decode(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('only RGB and RGBA PNGs');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

// The mean colour of each of cols x rows cells, as [r, g, b] triples.
function grid(img, cols = 16, rows = 9) {
  const cells = [];
  for (let gy = 0; gy < rows; gy++) {
    for (let gx = 0; gx < cols; gx++) {
      const x0 = Math.floor((gx * img.width) / cols), x1 = Math.floor(((gx + 1) * img.width) / cols);
      const y0 = Math.floor((gy * img.height) / rows), y1 = Math.floor(((gy + 1) * img.height) / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; y++)
        for (let x = x0; x < x1; x++) for (let k = 0; k < 3; k++) sum[k] += img.rgba[(y * img.width + x) * 4 + k];
      const n = (x1 - x0) * (y1 - y0);
      cells.push(sum.map((v) => v / n));
    }
  }
  return cells;
}

// How far apart two pictures are: the mean over the grid's cells of the largest channel difference.
function distance(a, b) {
  const ga = grid(a), gb = grid(b);
  let total = 0;
  for (let i = 0; i < ga.length; i++) total += Math.max(...[0, 1, 2].map((k) => Math.abs(ga[i][k] - gb[i][k])));
  return total / ga.length;
}

// How many different colours the picture holds (a blank or one-colour frame has one or two).
function colourCount(img) {
  const seen = new Set();
  for (let i = 0; i < img.rgba.length && seen.size < 1000; i += 4 * 7) seen.add(img.rgba.readUInt32BE(i));
  return seen.size;
}

module.exports = { decode, distance, colourCount };
