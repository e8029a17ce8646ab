// The web build in a real browser: Debian's Chromium, headless with software WebGL, held like a
// phone (844 x 390, three device pixels each, touch), the page served from 127.0.0.1.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server');
const png = require('./png');

const repo = path.resolve(__dirname, '../..');
const webTree = path.resolve(repo, process.env.BRICKLEAP_WEB_TREE || 'build-web');
const desktop = path.resolve(repo, process.env.BRICKLEAP_DESKTOP || 'build/brickleap');
const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'brickleap-web-'));
const replayName = '01';
console.log(`# web test pictures (the page's and the desktop's) are kept in ${shots}`);

function findChromium() {
  if (process.env.BRICKLEAP_CHROMIUM) return process.env.BRICKLEAP_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH (set BRICKLEAP_CHROMIUM)');
}

// The desktop build's picture of a scene and its final state after a replay, to hold the page to.
function desktopRun(args, env = {}) {
  const dataDir = fs.mkdtempSync(path.join(shots, 'desktop-'));
  return execFileSync(desktop, ['--headless', '--data-dir', dataDir, ...args], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', ...env }, encoding: 'utf8',
  });
}
function desktopPicture(name, args, env = {}) {
  const file = path.join(shots, `desktop-${name}.png`);
  desktopRun([...(args.includes('--frames') ? [] : ['--frames', '90']), ...args, '--screenshot', file], env);
  return png.decode(fs.readFileSync(file));
}
function lastJsonLine(lines) {
  const line = [...lines].reverse().find((l) => l.startsWith('{'));
  assert.ok(line, 'no summary printed:\n' + lines.join('\n'));
  return JSON.parse(line);
}
// A replay's length: each line is "count|controls" after the header lines.
function replayFrames(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => /^\d+\|/.test(l))
    .reduce((n, l) => n + Number(l.split('|')[0]), 0);
}

let browser, server, page;
// Remote settings the game is pointed at, to see its requests go through the browser's fetch.
const remotePath = '/remote-settings.json';
const remoteBody = JSON.stringify({ AdCountTime: 77, MoreGameAndroid: [] });
const problems = [];

test.before(async () => {
  server = await serve(webTree, 0, { [remotePath]: { type: 'application/json', body: remoteBody } });
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium will not start as root with its sandbox; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(shots, 'profile-')),
  });
  page = await phonePage();
});

const phone = {
  userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36',
  viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
};
async function phonePage() {
  const p = await browser.newPage();
  await p.emulate(phone);
  p.on('pageerror', (e) => problems.push('page error: ' + e.message));
  p.on('console', (m) => { if (m.type() === 'error') problems.push('console error: ' + m.text()); });
  return p;
}

test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

async function open(query = '') {
  await page.goto(server.url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.brickleap && window.brickleap.ready, { timeout: 60000 });
}
async function picture(name) {
  // Two animation frames so that the picture is a whole drawn frame.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const file = path.join(shots, `page-${name}.png`);
  await (await page.$('#canvas')).screenshot({ path: file });
  return png.decode(fs.readFileSync(file));
}
const settle = (ms) => new Promise((r) => setTimeout(r, ms));

// Cell by cell the page's frame matches the desktop's within this much (0-255 a channel); a
// different screen is far past it.
const kSame = 10;

test('the download is at most 4 MB once gzipped', () => {
  const sizes = ['brickleap.js', 'brickleap.wasm', 'brickleap.data']
    .map((f) => zlib.gzipSync(fs.readFileSync(path.join(webTree, f)), { level: 9 }).length);
  const total = sizes.reduce((a, b) => a + b, 0);
  console.log(`# web download (gzip -9): js ${sizes[0]}, wasm ${sizes[1]}, data ${sizes[2]}, total ${total} bytes`);
  assert.ok(total <= 4 * 1024 * 1024, `the download is ${total} bytes`);
});

test('the page draws from its first frame, then the menu the desktop draws', async () => {
  await open();
  console.log(`# web start-up: the game starts ${await page.evaluate(() => window.brickleap.readyMs)} ms after the page is asked for`);
  const first = await picture('start-up');
  assert.ok(png.colourCount(first) > 8, 'the first frame is blank');
  await settle(2000);
  const menu = await picture('menu');
  assert.ok(png.colourCount(menu) > 20, 'the menu frame is blank');
  const d = png.distance(menu, desktopPicture('menu', []));
  assert.ok(d < kSame, `the menu differs from the desktop's by ${d.toFixed(1)}`);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { w: r.width, h: r.height, page: document.documentElement.scrollWidth + 'x' + document.documentElement.scrollHeight };
  });
  // Letterboxed at 16:9 inside the 844 x 390 screen, with nothing to scroll.
  assert.ok(Math.abs(box.w / box.h - 16 / 9) < 0.01 && box.h === 390, JSON.stringify(box));
  assert.strictEqual(box.page, '844x390');
});

test('the page speaks the browser\'s language, as the desktop does', async () => {
  const p = await phonePage();
  try {
    await p.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'fr-FR' }));
    await p.goto(server.url, { waitUntil: 'load' });
    await p.waitForFunction(() => window.brickleap && window.brickleap.ready, { timeout: 60000 });
    await settle(2000);
    await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const file = path.join(shots, 'page-menu-fr.png');
    await (await p.$('#canvas')).screenshot({ path: file });
    const menu = png.decode(fs.readFileSync(file));
    const d = png.distance(menu, desktopPicture('menu-fr', [], { LANGUAGE: 'fr' }));
    assert.ok(d < kSame, `the French menu differs from the desktop's by ${d.toFixed(1)}`);
    const english = png.distance(menu, desktopPicture('menu-en', [], { LANGUAGE: 'en' }));
    assert.ok(english > d, `the French menu is as near to the English one (${english.toFixed(1)})`);
  } finally {
    await p.close();
  }
});

test('a tap on Play reaches the level selection', async () => {
  const menu = await picture('before-tap');
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  // The Play button's middle on the 1280 x 720 layout.
  await page.touchscreen.tap(r.x + (640 / 1280) * r.w, r.y + (400 / 720) * r.h);
  await settle(2000);
  const after = await picture('level-selection');
  const selection = desktopPicture('level-selection', ['--scene', 'LevelSelect']);
  const d = png.distance(after, selection);
  assert.ok(png.distance(menu, selection) > kSame, 'the menu and the level selection look alike');
  assert.ok(d < kSame, `after the tap the page differs from the level selection by ${d.toFixed(1)}`);
});

test('a shipped replay wins in the page as on the desktop, and its progress survives a reload', async (t) => {
  const replay = path.join(repo, 'data/replays', replayName + '.replay');
  const frames = replayFrames(replay);
  const expected = lastJsonLine(desktopRun(['--replay', replay, '--state']).split('\n'));
  assert.strictEqual(expected.won, true, 'the replay does not win on the desktop');

  await open('?frames=1&state');
  await page.waitForFunction(() => window.brickleap.exitCode !== null, { timeout: 30000 });
  assert.strictEqual(lastJsonLine(await page.evaluate(() => window.brickleap.output)).highest_level, 1);

  await open(`?replay=${replayName}&frames=${frames}&save`);
  await settle(5000);
  const fps = await page.evaluate(() => window.brickleap.fps);
  t.diagnostic(`frames a second while the replay plays: ${fps}`);
  console.log(`# web fps during level ${replayName}: ${fps}`);
  await page.waitForFunction(() => window.brickleap.exitCode !== null, { timeout: 10 * frames + 60000, polling: 500 });
  const state = lastJsonLine(await page.evaluate(() => window.brickleap.output));
  assert.deepStrictEqual(state, expected);
  // The win is stored in IndexedDB before the page is left.
  await page.waitForFunction(() => window.brickleap.savesStored > 0, { timeout: 10000 });

  await open('?frames=1&state');
  await page.waitForFunction(() => window.brickleap.exitCode !== null, { timeout: 30000 });
  assert.strictEqual(lastJsonLine(await page.evaluate(() => window.brickleap.output)).highest_level, 2);
});

test('a replay file opened from the page plays to the desktop\'s end; one of another version is refused', async () => {
  const replay = path.join(repo, 'data/replays', replayName + '.replay');
  const frames = replayFrames(replay);
  const expected = lastJsonLine(desktopRun(['--replay', replay, '--state']).split('\n'));
  const stale = path.join(shots, 'stale.replay');
  fs.writeFileSync(stale, fs.readFileSync(replay, 'utf8').replace(/^version .*$/m, 'version 0.0.1'));

  // Enough turns of the page for the replay however the frames fall; at its end it holds still.
  await open(`?frames=${frames + 1200}&state`);
  const input = await page.$('#replay-file');
  await input.uploadFile(stale);
  await page.waitForFunction(() => window.brickleap.output.some((l) => l.includes('the replay was refused')),
    { timeout: 30000 });
  assert.ok((await page.evaluate(() => window.brickleap.output)).some((l) => l.includes('made with Brickleap 0.0.1')));
  await input.uploadFile(replay);
  await page.waitForFunction(() => window.brickleap.output.some((l) => l.includes('watching the replay')),
    { timeout: 30000 });
  await page.waitForFunction(() => window.brickleap.exitCode !== null, { timeout: 10 * frames + 60000, polling: 500 });
  assert.deepStrictEqual(lastJsonLine(await page.evaluate(() => window.brickleap.output)), expected);
});

test('a level\'s kept best run is exported from the records screen as a download', async () => {
  const replay = fs.readFileSync(path.join(repo, 'data/replays', replayName + '.replay'), 'utf8');
  await open('?frames=1');
  await page.waitForFunction(() => window.brickleap.exitCode !== null, { timeout: 30000 });
  // A won run where the game keeps them, stored as the game stores its saves.
  await page.evaluate((text) => new Promise((resolve) => {
    Module.FS.mkdirTree('/save/brickleap/runs');
    Module.FS.writeFile('/save/brickleap/runs/01_0m37.61_1.replay', text);
    Module.FS.syncfs(false, resolve);
  }), replay);
  await open('?scene=Records');
  await page.evaluate(() => {
    Module.fileOffered = (name, data) => { window.brickleap.offered = { name: name, size: data.length }; };
  });
  await settle(1000);
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  // Level 1's EXPORT button on the 1280 x 720 layout.
  await page.touchscreen.tap(r.x + (1075 / 1280) * r.w, r.y + (228 / 720) * r.h);
  await page.waitForFunction(() => window.brickleap.offered, { timeout: 10000 });
  const offered = await page.evaluate(() => window.brickleap.offered);
  assert.deepStrictEqual(offered, { name: 'brickleap-01_0m37.61_1.replay', size: Buffer.byteLength(replay) });
});

test('on a touch screen a level shows the thumb controls', async () => {
  await open('?scene=1');
  await settle(8000);
  const level = await picture('level-touch');
  const phone = desktopPicture('level-phone', ['--scene', '1', '--build-kind', 'phone', '--frames', '480']);
  const desk = desktopPicture('level-desktop', ['--scene', '1', '--build-kind', 'desktop', '--frames', '480']);
  const dPhone = png.distance(level, phone), dDesk = png.distance(level, desk);
  assert.ok(dPhone < kSame && dPhone < dDesk,
            `the level is ${dPhone.toFixed(1)} from the desktop's phone frame, ${dDesk.toFixed(1)} from its desktop frame`);
});

// Puts a store file in the page's save folder and waits until it is copied to IndexedDB.
async function replaceStore(file) {
  const before = await page.evaluate((bytes) => {
    Module.FS.writeFile('/save/brickleap/progress.db', new Uint8Array(bytes));
    const n = window.brickleap.savesStored;
    Module.saveFilesChanged();
    return n;
  }, [...fs.readFileSync(file)]);
  await page.waitForFunction((n) => window.brickleap.savesStored > n, { timeout: 10000 }, before);
}

test('the game fetches its remote settings through the browser', async () => {
  await open();
  // A store that points the game at the test server's settings, made as the desktop makes one.
  const db = path.join(shots, 'progress.db');
  execFileSync('sqlite3', [db, 'CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;' +
    `INSERT INTO settings VALUES ('remote_settings_url', '${server.url.slice(0, -1)}${remotePath}');`]);
  await replaceStore(db);
  await open();
  // The answer is kept for offline starts: it is in the page's files once the fetch is done.
  const cache = '/save/brickleap/remote_settings.json';
  await page.waitForFunction((f) => Module.FS.analyzePath(f).exists, { timeout: 15000 }, cache);
  assert.strictEqual(await page.evaluate((f) => Module.FS.readFile(f, { encoding: 'utf8' }), cache), remoteBody);
  assert.ok(server.hits(remotePath) >= 1);
  // Back to a store with nothing set, so that later visits do not ask the test server.
  fs.rmSync(db);
  execFileSync('sqlite3', [db, 'CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;']);
  await replaceStore(db);
});

test('after the first visit the page starts with the server gone', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await server.close();
  await open();
  await settle(2000);
  const menu = await picture('offline-menu');
  const d = png.distance(menu, desktopPicture('menu-offline', []));
  assert.ok(d < kSame, `offline, the menu differs from the desktop's by ${d.toFixed(1)}`);
  server = null;
});

test('the page explains what is missing, and asks for landscape when held upright', async () => {
  const cases = [
    { name: 'no WebAssembly', hide: 'delete window.WebAssembly;', shown: '#problem', text: /WebAssembly/ },
    { name: 'no WebGL', hide: 'HTMLCanvasElement.prototype.getContext = () => null;', shown: '#problem', text: /WebGL/ },
    { name: 'held upright', portrait: true, shown: '#turn', text: /Turn your phone/ },
  ];
  const local = await serve(webTree);
  try {
    for (const c of cases) {
      const p = await browser.newPage();
      await p.emulate({
        userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
        viewport: c.portrait ? { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
                             : { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
      });
      if (c.hide) await p.evaluateOnNewDocument(c.hide);
      await p.goto(local.url, { waitUntil: 'load' });
      const seen = await p.$eval(c.shown, (e) => ({ visible: getComputedStyle(e).display !== 'none' && !e.hidden, text: e.textContent }));
      await p.close();
      assert.ok(seen.visible && c.text.test(seen.text), `${c.name}: ${JSON.stringify(seen)}`);
    }
  } finally {
    await local.close();
  }
});

test('nothing went wrong in the page', () => {
  assert.deepStrictEqual(problems, []);
});
