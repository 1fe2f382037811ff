// Catchfall's page in headless Chromium: it loads cleanly, draws the main menu as the desktop
// build does, plays a level through the automation driver, and keeps its saves across a reload.
//
// Needs the built page (CATCHFALL_WEB_DIR, default build-web/) and, for the picture check, the
// desktop executable (CATCHFALL_DESKTOP, default build/app/catchfall). Chromium is found on PATH
// or in CATCHFALL_CHROMIUM.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');

const root = path.resolve(__dirname, '..', '..');
const pageDir = process.env.CATCHFALL_WEB_DIR || path.join(root, 'build-web');
const desktop = process.env.CATCHFALL_DESKTOP || path.join(root, 'build', 'app', 'catchfall');

function findChromium() {
  if (process.env.CATCHFALL_CHROMIUM) return process.env.CATCHFALL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (set CATCHFALL_CHROMIUM)');
}

let server;
let base;
const profiles = [];

before(async () => {
  await new Promise((resolve) => {
    server = serve(pageDir, 0, (s, port) => {
      base = `http://127.0.0.1:${port}/`;
      resolve();
    });
  });
});

after(async () => {
  if (server) await new Promise((resolve) => server.close(resolve));
  for (const dir of profiles) fs.rmSync(dir, { recursive: true, force: true });
});

// A browser with a fresh profile of its own (its IndexedDB is the player's storage).
async function launch(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=540,960'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args,
    defaultViewport: { width: 540, height: 960 } });
}

function newProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-web-'));
  profiles.push(dir);
  return dir;
}

// Opens the page with the given query and waits until the game runs; collects console errors.
async function open(browser, query) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  await page.goto(base + 'index.html' + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.catchfallRunning === true);
  return { page, errors };
}

async function drive(page, lines) {
  const answer = await page.evaluate((l) => Module.catchfallDrive(l), lines);
  for (const line of answer)
    assert.ok(!line.startsWith('error: '), `driver refused: ${line} (for ${lines})`);
  return answer;
}

async function state(page) {
  const lines = await drive(page, 'state');
  assert.equal(lines.length, 1);
  return JSON.parse(lines[0]);
}

// Pixels of a PNG, decoded by the page itself.
async function pixels(page, pngBase64) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height,
      data: Array.from(g.getImageData(0, 0, bitmap.width, bitmap.height).data) };
  }, pngBase64);
}

// Share of pixels whose colour differs by more than `tolerance` in some channel.
function differingShare(a, b, tolerance) {
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(a.data[i + k] - b.data[i + k]) > tolerance) { ++differing; break; }
    }
  }
  return differing / (a.width * a.height);
}

async function screenshotInPage(page, commands) {
  await drive(page, `${commands}\nscreenshot /tmp/shot.png`);
  return page.evaluate(() => {
    const bytes = FS.readFile('/tmp/shot.png');
    let s = '';
    for (let i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
    return btoa(s);
  });
}

test('the page loads and shows the main menu with no console error', async () => {
  const browser = await launch(newProfile());
  try {
    const { page, errors } = await open(browser, '?seed=3&offline');
    await page.waitForFunction(() => Module.catchfallFirstFrameMs !== undefined);
    // A second of real frames, counted by the game itself.
    await page.waitForFunction(() => JSON.parse(Module.catchfallDrive('state')[0]).frame >= 60);
    const s = await state(page);
    assert.equal(s.state, 'MainMenu');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test('the main menu matches the desktop frame for frame', async (t) => {
  if (!fs.existsSync(desktop)) {
    t.skip(`no desktop build at ${desktop}`);
    return;
  }
  const work = newProfile();
  const shot = path.join(work, 'desktop.png');
  execFileSync(desktop, ['--headless', '--size', '540x960', '--seed', '3', '--offline',
    '--data-dir', path.join(work, 'data'), '--script', '-'],
  { input: `wait 1\nscreenshot ${shot}\n`, stdio: ['pipe', 'ignore', 'inherit'] });
  const browser = await launch(newProfile());
  try {
    const { page, errors } = await open(browser, '?seed=3&offline&driven');
    const web = await pixels(page, await screenshotInPage(page, 'wait 1'));
    const own = await pixels(page, fs.readFileSync(shot).toString('base64'));
    assert.equal(web.width, own.width);
    assert.equal(web.height, own.height);
    const share = differingShare(web, own, 24);
    // The page's text is laid out without HarfBuzz, so a glyph edge may sit a pixel off.
    assert.ok(share < 0.03, `${(share * 100).toFixed(2)}% of the pixels differ`);
    // The picture is the menu, not an empty canvas: a blank frame differs nearly everywhere.
    const blank = { width: own.width, height: own.height, data: own.data.map(() => 0) };
    assert.ok(differingShare(blank, own, 24) > 0.5);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// Plays the first level of a fresh profile (goal popup, then its help card) until its
// game-over card, in bounded steps of game time.
async function playToGameOver(page) {
  await drive(page, 'wait 3\npress okButton\nwait 0.3\npress btnNormalTutorial');
  let s = await state(page);
  assert.equal(s.state, 'InGame');
  for (let i = 0; i < 60 && s.state !== 'GameOver'; ++i) {
    await drive(page, 'wait 2');
    s = await state(page);
  }
  return s;
}

test('a level played through the driver reaches its game-over card, and its result and the '
  + 'coins survive a reload', async () => {
  const profile = newProfile();
  let end;
  let browser = await launch(profile);
  try {
    // This seed wins the level with coins caught: a fresh profile would show neither.
    const { page, errors } = await open(browser, '?seed=3&offline&driven&level=NORMAL:1');
    end = await playToGameOver(page);
    assert.equal(end.state, 'GameOver');
    assert.equal(end.previousState, 'InGame');
    assert.ok(end.coins > 0, `coins after the level: ${end.coins}`);
    assert.ok(end.level.stars > 0, `stars after the level: ${end.level.stars}`);
    // The saves are written back to the browser's storage before the page may go.
    await page.waitForFunction(() => Module.catchfallSaving === 0);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
  browser = await launch(profile);
  try {
    const { page, errors } = await open(browser, '?seed=7&offline&driven&level=NORMAL:1');
    // The help card was seen on the first visit, so the goal popup leads straight into play.
    await drive(page, 'wait 3\npress okButton\nwait 0.5');
    const again = await state(page);
    assert.equal(again.state, 'InGame');
    assert.ok(!again.controls.includes('btnNormalTutorial'), 'the help card shows again');
    assert.equal(again.coins, end.coins);
    assert.equal(again.level.id, end.level.id);
    assert.equal(again.level.stars, end.level.stars);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
