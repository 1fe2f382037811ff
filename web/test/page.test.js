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
    for (const name of ['chromium', 'chromium-browser']) {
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

// Opens the page with the given query and waits until the game runs. `errors` collects every
// console error; `faults` leaves out the game's own log lines at error level ("[error] ..."),
// which the desktop build writes too, and keeps what the page itself got wrong.
async function open(browser, query) {
  const page = await browser.newPage();
  const errors = [];
  const faults = [];
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    errors.push(m.text());
    if (!/^\[(error|critical)\] /.test(m.text())) faults.push(m.text());
  });
  const fault = (text) => { errors.push(text); faults.push(text); };
  page.on('pageerror', (e) => fault(String(e)));
  page.on('requestfailed', (r) => fault(`request failed: ${r.url()}`));
  await page.goto(base + 'index.html' + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.catchfallRunning === true);
  return { page, errors, faults };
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
  // The player's finger, low on the screen, keeps the bucket under the lowest falling ball.
  const [left, bottom, width, height] = s.screenRect;
  const px = (x) => Math.min(539, Math.max(1, ((x - left) / width) * 540)).toFixed(1);
  const fingerY = (((bottom + height - s.bucket.y) / height) * 960).toFixed(1);
  let down = false;
  for (let i = 0; i < 1200 && s.state !== 'GameOver'; ++i) {
    // A lost level may first offer an ad to continue: declined.
    if (s.popup && s.popup.open && (s.popup.buttons || []).includes('closeButton')) {
      if (down) await drive(page, `touch up 270 ${fingerY}`);
      down = false;
      // Refused while the popup still fades in; the next step tries again.
      await page.evaluate(() => Module.catchfallDrive('press closeButton'));
    } else if (s.state === 'InGame' && s.bucket && s.balls) {
      const falling = s.balls.positions.filter((b) => b[1] > s.bucket.y);
      falling.sort((a, b) => a[1] - b[1]);
      const x = px(falling.length ? falling[0][0] : s.bucket.x);
      await drive(page, `touch ${down ? 'move' : 'down'} ${x} ${fingerY}`);
      down = true;
    }
    await drive(page, 'frames 5');
    s = await state(page);
  }
  return s;
}

test('a level played through the driver reaches its game-over card, and its result and the '
  + 'coins survive a reload', async () => {
  // A won level with coins caught, which a fresh profile shows neither of. Which seed wins
  // depends on the shipped level, so a few are tried, each on a profile of its own.
  let profile;
  let end;
  for (const seed of [3, 1, 2, 4, 5, 6]) {
    profile = newProfile();
    const browser = await launch(profile);
    try {
      const { page, faults } = await open(browser, `?seed=${seed}&offline&driven&level=NORMAL:1`);
      end = await playToGameOver(page);
      assert.equal(end.state, 'GameOver', `seed ${seed}`);
      assert.equal(end.previousState, 'InGame');
      // The saves are written back to the browser's storage before the page may go.
      await page.waitForFunction(() => Module.catchfallSaving === 0);
      assert.deepEqual(faults, []);
    } finally {
      await browser.close();
    }
    if (end.coins > 0 && end.level.stars > 0) break;
  }
  assert.ok(end.coins > 0 && end.level.stars > 0,
    `no seed won with coins: ${end.coins} coins, ${end.level.stars} stars`);
  const browser = await launch(profile);
  try {
    const { page, faults } = await open(browser, '?seed=7&offline&driven&level=NORMAL:1');
    // The help card was seen on the first visit, so the goal popup leads straight into play.
    await drive(page, 'wait 3\npress okButton\nwait 0.5');
    const again = await state(page);
    assert.equal(again.state, 'InGame');
    assert.ok(!again.controls.includes('btnNormalTutorial'), 'the help card shows again');
    assert.equal(again.coins, end.coins);
    assert.equal(again.level.id, end.level.id);
    assert.equal(again.level.stars, end.level.stars);
    assert.deepEqual(faults, []);
  } finally {
    await browser.close();
  }
});
