// Catchfall's page in headless Chromium: it loads cleanly, draws the main menu as the desktop
// build does, plays a level through the automation driver, keeps its saves across a reload,
// takes touches and clicks as fingers, opens links in a new tab, asks its own origin whether it
// is connected, and fits its canvas to the window.
//
// One browser runs every test; each test has a browser context of its own (its own storage).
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
let browser;
const profiles = [];

// What the page's server saw and how it answers: the test server is the page's own origin, so
// the reachability check (a GET of the page's address with a "reachability" query) comes here.
const seen = [];
let checkAnswer = 'ok';
const held = [];
// Files of the page that the server fails to send, by path: 'status' answers 404, 'drop'
// closes the connection.
const failing = {};
// While true the server is gone: every request's connection is closed unanswered.
let serverGone = false;
// While set, the server has a next build: its page differs, and its service worker says so.
let nextBuild = null;
function intercept(req, res) {
  const url = new URL(req.url, base);
  seen.push(url.pathname + url.search);
  if (serverGone) { req.socket.destroy(); return true; }
  if (nextBuild && nextBuild[url.pathname] && !url.searchParams.has('reachability')) {
    const [type, body] = nextBuild[url.pathname];
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
    return true;
  }
  if (failing[url.pathname] === 'status') { res.writeHead(404).end('not found'); return true; }
  if (failing[url.pathname] === 'drop') { req.socket.destroy(); return true; }
  if (url.searchParams.has('reachability')) {
    if (checkAnswer === 'status') { res.writeHead(503).end('busy'); return true; }
    if (checkAnswer === 'drop') { req.socket.destroy(); return true; }
    if (checkAnswer === 'hang') { held.push(res); return true; }
    return false;
  }
  if (['/store-page', '/developer-page', '/desktop-check'].includes(url.pathname)) {
    res.writeHead(200, { 'Content-Type': 'text/plain' }).end(url.pathname);
    return true;
  }
  return false;
}

before(async () => {
  await new Promise((resolve) => {
    server = serve(pageDir, 0, (s, port) => {
      base = `http://127.0.0.1:${port}/`;
      resolve();
    }, intercept);
  });
  browser = await launch(newProfile());
});

after(async () => {
  if (browser) await browser.close();
  for (const res of held) res.destroy();
  if (server) await new Promise((resolve) => server.close(resolve));
  for (const dir of profiles) fs.rmSync(dir, { recursive: true, force: true });
});

// A browser with a fresh profile of its own. Popups stay blocked unless a player's input
// allows them, as in a player's browser.
async function launch(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=540,960'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args,
    ignoreDefaultArgs: ['--disable-popup-blocking'], protocolTimeout: 60000,
    defaultViewport: { width: 540, height: 960 } });
}

function newProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-web-'));
  profiles.push(dir);
  return dir;
}

// Runs body(context) in a browser context of its own: its storage is the player's, kept across
// the pages it opens and gone when it closes.
async function inContext(body) {
  const context = await browser.createBrowserContext();
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}

// The game's own configuration with some values replaced, given to the page as the file
// /test-config.json (open the page with ?config=/test-config.json): it is written into the
// page's file system before the game starts.
async function useConfig(page, changes) {
  const config = JSON.parse(fs.readFileSync(path.join(root, 'assets', 'config.json'), 'utf8'));
  for (const [group, values] of Object.entries(changes))
    config[group] = { ...config[group], ...values };
  await page.evaluateOnNewDocument((text) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get() { return module; },
      set(value) {
        module = value;
        if (!value || value.catchfallTestConfig) return;
        value.catchfallTestConfig = true;
        value.preRun = [].concat(value.preRun || [],
          () => value.FS.writeFile('/test-config.json', text));
      },
    });
  }, JSON.stringify(config));
}

// Opens the page with the given query without waiting for the game; `errors` as for open().
async function openOnly(context, query, prepare) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + 'index.html' + query, { waitUntil: 'load' });
  return { page, errors };
}

// Opens the page with the given query and waits until the game runs. `errors` collects every
// console error; `faults` leaves out the game's own log lines at error level ("[error] ..."),
// which the desktop build writes too, and keeps what the page itself got wrong.
async function open(context, query, prepare) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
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

test('the page loads and shows the main menu with no console error', () => inContext(async (context) => {
  const { page, errors } = await open(context, '?seed=3&offline');
  await page.waitForFunction(() => Module.catchfallFirstFrameMs !== undefined);
  // A second of real frames, counted by the game itself.
  await page.waitForFunction(() => JSON.parse(Module.catchfallDrive('state')[0]).frame >= 60);
  const s = await state(page);
  assert.equal(s.state, 'MainMenu');
  assert.deepEqual(errors, []);
}));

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
  await inContext(async (context) => {
    const { page, errors } = await open(context, '?seed=3&offline&driven');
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
  });
});

// Plays the first level of a fresh profile (goal popup, then its help card) until its
// game-over card, in bounded steps of game time.
async function playToGameOver(page) {
  await drive(page, 'wait 3\npress okButton\nwait 0.3\npress btnNormalTutorial');
  let s = await state(page);
  assert.equal(s.state, 'InGame');
  // The player's finger, low on the screen, keeps the bucket under the lowest falling ball,
  // looking again every two frames (30 times a second).
  const [left, bottom, width, height] = s.screenRect;
  const px = (x) => Math.min(539, Math.max(1, ((x - left) / width) * 540)).toFixed(1);
  const fingerY = (((bottom + height - s.bucket.y) / height) * 960).toFixed(1);
  let down = false;
  for (let i = 0; i < 3000 && s.state !== 'GameOver'; ++i) {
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
    await drive(page, 'frames 2');
    s = await state(page);
  }
  return s;
}

test('a level played through the driver reaches its game-over card, and its result and the '
  + 'coins survive closing the tab', async () => {
  // A won level with coins caught, which a fresh profile shows neither of. Which seed wins
  // depends on the shipped level, so a few are tried, each in a context of its own.
  let end;
  for (const seed of [3, 1, 2, 4, 5, 6]) {
    const won = await inContext(async (context) => {
      const first = await open(context, `?seed=${seed}&offline&driven&level=NORMAL:1`);
      end = await playToGameOver(first.page);
      assert.equal(end.state, 'GameOver', `seed ${seed}`);
      assert.equal(end.previousState, 'InGame');
      // The game-over card comes up (its entry keeps the level's result), and the saves are
      // written back to the browser's storage before the tab may go.
      await drive(first.page, 'wait 1');
      end = await state(first.page);
      await first.page.waitForFunction(() => Module.catchfallSaving === 0);
      assert.deepEqual(first.faults, []);
      await first.page.close();
      if (!(end.coins > 0 && end.level.stars > 0)) return false;

      // A new tab of the same player reads the saves back from the browser's storage.
      const { page, faults } = await open(context, '?seed=7&offline&driven&level=NORMAL:1');
      // The help card was seen on the first visit, so the goal popup leads straight into play.
      await drive(page, 'wait 3\npress okButton\nwait 0.5');
      const again = await state(page);
      assert.equal(again.state, 'InGame');
      assert.ok(!again.controls.includes('btnNormalTutorial'), 'the help card shows again');
      assert.equal(again.coins, end.coins);
      assert.equal(again.level.id, end.level.id);
      assert.equal(again.level.stars, end.level.stars);
      assert.deepEqual(faults, []);
      return true;
    });
    if (won) break;
  }
  assert.ok(end.coins > 0 && end.level.stars > 0,
    `no seed won with coins: ${end.coins} coins, ${end.level.stars} stars`);
});

// Where the named control is in the page's coordinates (CSS pixels), through the canvas's
// scaling: where a player would put a finger on it.
async function whereOnPage(page, control) {
  return page.evaluate((name) => {
    const at = Module.catchfallLocate(name);
    if (!at) return null;
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + (at[0] * box.width) / Module.canvas.width,
      y: box.top + (at[1] * box.height) / Module.canvas.height };
  }, control);
}

// A finger's tap through the browser's own touch events (as a phone sends them).
async function touchTap(page, at) {
  const cdp = await page.createCDPSession();
  const point = [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Taps by a mouse click (`mouse`) or a touch (`touch`) on the named control, then lets the
// game run its frames so it sees the input.
async function tapControl(page, how, control) {
  const at = await whereOnPage(page, control);
  assert.ok(at, `no visible control ${control}`);
  if (how === 'touch') await touchTap(page, at);
  else await page.mouse.click(at.x, at.y);
  await drive(page, 'frames 3');
}

test('a touch and a mouse click each press the button under them once, on a scaled canvas',
  () => inContext(async (context) => {
    // A small phone: the canvas is drawn at two thirds of its size.
    const { page, faults } = await open(context, '?seed=3&offline&driven',
      (p) => p.setViewport({ width: 360, height: 640, hasTouch: true, isMobile: true }));
    await drive(page, 'wait 1');
    for (const [how, button, reached] of [['touch', 'btnCoin', 'BuyCoin'],
      ['mouse', 'btnBack', 'MainMenu'], ['mouse', 'btnStore', 'Store']]) {
      await tapControl(page, how, button);
      await drive(page, 'wait 1');
      const s = await state(page);
      assert.equal(s.state, reached, `${how} on ${button}`);
      assert.equal(s.previousState === reached, false, `${how} on ${button} did nothing`);
    }
    assert.deepEqual(faults, []);
  }));

test('the menu\'s links open once each in a new tab, by a click or a touch', () =>
  inContext(async (context) => {
    const links = { storePage: `${base}store-page`, developerPage: `${base}developer-page` };
    const { page, faults } = await open(context, '?seed=3&offline&driven&config=/test-config.json',
      async (p) => {
        await p.setViewport({ width: 540, height: 960, hasTouch: true });
        await useConfig(p, { links });
      });
    await drive(page, 'wait 1');
    const opened = [];
    const watch = (target) => { if (target.opener() === page.target()) opened.push(target); };
    browser.on('targetcreated', watch);
    try {
      for (const [how, button, link] of [['mouse', 'btnRate', links.storePage],
        ['touch', 'btnMoreGames', links.developerPage]]) {
        const before = opened.length;
        await tapControl(page, how, button);
        const tab = await browser.waitForTarget(
          (t) => t.opener() === page.target() && t.url() === link, { timeout: 5000 });
        // A second tab would come as quickly; a moment's wait shows there is none.
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.equal(opened.length - before, 1, `${how} on ${button} opened ${opened.length - before} tabs`);
        assert.equal(tab.type(), 'page');
        const s = await state(page);
        assert.equal(s.lastLink, link);
        // The game's own tab stays where it was.
        assert.equal(s.state, 'MainMenu');
        assert.equal(page.url().startsWith(base), true);
        // The player comes back to the game's tab.
        await (await tab.page()).close();
        await page.bringToFront();
      }
    } finally {
      browser.off('targetcreated', watch);
    }
    assert.deepEqual(faults, []);
  }));

// Whether the page thinks it is connected, as the coins menu shows it: its "watch an ad" button
// warns when the reachability check failed and starts the ad when it succeeded.
async function watchAdOutcome(page) {
  await drive(page, 'wait 1\npress btnCoin\nwait 1\npress btnWatchAds\nwait 1');
  const s = await state(page);
  return { warned: s.popup.open && s.popup.title === 'WARNING!', adShowing: s.ad.showing };
}

test('the reachability check asks the page\'s own origin, and its failures read as not '
  + 'connected', async () => {
  // The time limit is the configured one, shortened here so a silent server costs little.
  const reachability = { address: `${base}desktop-check`, timeoutSeconds: 2 };
  const cases = [
    { answer: 'ok', connected: true, log: /HTTP GET \S+reachability=\S+ done: status 200/ },
    { answer: 'status', connected: false, log: /reachability=\S+ failed: HTTP status 503/ },
    { answer: 'drop', connected: false, log: /reachability=\S+ failed: no answer/ },
    { answer: 'hang', connected: false, log: /reachability=\S+ failed: no answer/ },
  ];
  try {
    for (const c of cases) {
      checkAnswer = c.answer;
      seen.length = 0;
      await inContext(async (context) => {
        const lines = [];
        const started = Date.now();
        const { page } = await open(context, '?seed=3&driven&config=/test-config.json', (p) => {
          p.on('console', (m) => lines.push(m.text()));
          return useConfig(p, { reachability });
        });
        // The answer (or the time limit) comes in real time; the driven game takes it in a frame.
        const deadline = Date.now() + 8000;
        while (!lines.some((l) => c.log.test(l)) && Date.now() < deadline) {
          await drive(page, 'frames 2');
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        assert.ok(lines.some((l) => c.log.test(l)), `${c.answer}: no line like ${c.log}`);
        if (c.answer === 'hang') {
          const waited = (Date.now() - started) / 1000;
          assert.ok(waited >= 1.9, `${c.answer}: gave up after ${waited} s`);
        }
        // One check from the game (the browser itself may send a dropped one again).
        const checks = new Set(seen.filter((p) => p.startsWith('/index.html?reachability=')));
        assert.equal(checks.size, 1, `${c.answer}: the checks sent: ${seen.join(' ')}`);
        assert.ok(!seen.some((p) => p.startsWith('/desktop-check')),
          `${c.answer}: the configured address was asked`);
        const outcome = await watchAdOutcome(page);
        assert.deepEqual(outcome, { warned: !c.connected, adShowing: c.connected }, c.answer);
      });
    }
  } finally {
    checkAnswer = 'ok';
    for (const res of held.splice(0)) res.destroy();
  }
});

// The canvas's box in the page and whether the page's own picture shows the game inside it
// and black around it.
async function canvasBox(page) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const shot = await pixels(page, await page.screenshot({ encoding: 'base64' }));
  const at = (x, y) => {
    const i = (Math.floor(y) * shot.width + Math.floor(x)) * 4;
    return shot.data.slice(i, i + 3);
  };
  const black = (x, y) => at(x, y).every((v) => v === 0);
  // Lines just outside each side of the box, and just inside.
  const outside = [];
  const inside = [];
  for (let k = 1; k < 10; ++k) {
    const fx = box.left + (k / 10) * box.width;
    const fy = box.top + (k / 10) * box.height;
    if (box.top >= 2) outside.push(black(fx, box.top - 2));
    if (box.top + box.height + 2 < shot.height) outside.push(black(fx, box.top + box.height + 1));
    if (box.left >= 2) outside.push(black(box.left - 2, fy));
    if (box.left + box.width + 2 < shot.width) outside.push(black(box.left + box.width + 1, fy));
    inside.push(black(box.left + 2, fy), black(box.left + box.width - 3, fy));
  }
  return { ...box, outsideBlack: outside.every(Boolean), insideBlack: inside.filter(Boolean).length,
    shot: { width: shot.width, height: shot.height } };
}

test('the canvas fills a portrait window\'s width and is letterboxed in a wide one',
  () => inContext(async (context) => {
    const { page, faults } = await open(context, '?seed=3&offline');
    await page.waitForFunction(() => JSON.parse(Module.catchfallDrive('state')[0]).frame >= 30);
    const cases = [
      // A phone held upright: as wide as the window, centred in its height.
      { width: 360, height: 800, box: { left: 0, top: 80, width: 360, height: 640 } },
      // A wide desktop window: as tall as the window, black bars left and right.
      { width: 1280, height: 720, box: { left: 437.5, top: 0, width: 405, height: 720 } },
      // The game's own size: drawn one to one.
      { width: 540, height: 960, box: { left: 0, top: 0, width: 540, height: 960 } },
    ];
    for (const c of cases) {
      await page.setViewport({ width: c.width, height: c.height });
      await page.waitForFunction((w) => Math.abs(Module.canvas.getBoundingClientRect().width - w) < 1,
        { timeout: 5000 }, c.box.width);
      // A frame drawn at the new size.
      await new Promise((resolve) => setTimeout(resolve, 200));
      const got = await canvasBox(page);
      const where = `${c.width}x${c.height}`;
      for (const k of ['left', 'top', 'width', 'height'])
        assert.ok(Math.abs(got[k] - c.box[k]) <= 1, `${where}: ${k} ${got[k]}, not ${c.box[k]}`);
      assert.equal(got.shot.width, c.width, where);
      assert.ok(got.outsideBlack, `${where}: the bars around the canvas are not black`);
      // The menu's background fills the canvas to its edges.
      assert.equal(got.insideBlack, 0, `${where}: the canvas's edges are black`);
    }
    assert.deepEqual(faults, []);
  }));

// The card the page shows when the game cannot load or start: its words and its button.
async function failureCard(page, timeout = 15000) {
  await page.waitForSelector('#failure', { visible: true, timeout });
  return page.evaluate(() => ({ text: document.getElementById('failure').innerText,
    button: document.getElementById('failureAction').textContent }));
}

test('a link\'s unknown keys are ignored, and a start that fails says why with a way back',
  () => inContext(async (context) => {
    // Shared links carry tracking tags the game knows nothing of: the game starts as usual.
    for (const query of ['?fbclid=IwAR2xYz_0Q', '?utm_source=news&utm_medium=social&utm_campaign=x',
      '?ref', '?seed=3&ref=home&offline&driven']) {
      const { page, faults } = await open(context, query);
      await drive(page, 'wait 1');
      assert.equal((await state(page)).state, 'MainMenu', query);
      assert.equal(await page.$('#failure'), null, `${query}: a failure shows`);
      assert.deepEqual(faults, [], query);
      await page.close();
    }
    // Options the game refuses: the reason in words, and a start without them.
    for (const [query, words] of [['?seed=abc', /seed.*abc/s], ['?level=NORMAL:99', /99/]]) {
      const { page } = await openOnly(context, query);
      const card = await failureCard(page);
      assert.match(card.text, /could not start/, query);
      assert.match(card.text, words, query);
      assert.doesNotMatch(card.text, /--help/, query);
      await Promise.all([page.waitForNavigation(), page.click('#failureAction')]);
      assert.equal(new URL(page.url()).search, '', query);
      await page.waitForFunction(() => window.Module && Module.catchfallRunning === true);
      assert.equal(await page.$('#failure'), null, query);
      await page.close();
    }
  }));

// A context that waits for the player's activation, as a phone browser's does: it starts
// suspended, and resume() works only from an event that activates the page (touchend, a
// non-mouse pointerup, click, keydown, mousedown), never from touchstart.
function gateAudio(page) {
  return page.evaluateOnNewDocument(() => {
    let active = false;
    const activate = (e) => {
      if (e.type === 'pointerup' && e.pointerType === 'mouse') return;
      active = true;
      setTimeout(() => { active = false; }, 0);
    };
    for (const type of ['touchend', 'pointerup', 'click', 'keydown', 'mousedown'])
      window.addEventListener(type, activate, true);
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        super.suspend();
      }
      resume() { return active ? super.resume() : Promise.resolve(); }
    };
  });
}

async function audioState(page) {
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, { timeout: 5000 });
  return page.evaluate(() => Module.SDL2.audioContext.state);
}

test('a single touch starts the sound where the browser waits for the player', () =>
  inContext(async (context) => {
    const { page, faults } = await open(context, '?seed=3&offline', async (p) => {
      await p.setViewport({ width: 360, height: 640, hasTouch: true, isMobile: true });
      await gateAudio(p);
    });
    await page.waitForFunction(() => JSON.parse(Module.catchfallDrive('state')[0]).frame >= 30);
    assert.equal(await audioState(page), 'suspended');
    // A tap on the menu's background, away from its buttons: touch events only.
    await touchTap(page, { x: 20, y: 320 });
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
      { timeout: 3000 }).catch(() => {});
    assert.equal(await audioState(page), 'running');
    assert.equal((await state(page)).state, 'MainMenu', 'the tap pressed something');
    assert.deepEqual(faults, []);
  }));

test('the canvas draws the pixels the screen shows, up to the game\'s full size', () =>
  inContext(async (context) => {
    const cases = [
      // A 3x phone: 1080x1920 device pixels shown, not 1620x2880.
      { width: 360, height: 640, scale: 3, backing: [1080, 1920], box: [360, 640] },
      // A 2x phone, taller than the game: as wide as the screen.
      { width: 412, height: 915, scale: 2, backing: [824, 1465], box: [412, 732] },
      // A large 3x tablet: capped at the game's full size, the canvas's box scaled up.
      { width: 800, height: 1280, scale: 3, backing: [1080, 1920], box: [720, 1280] },
      { width: 540, height: 960, scale: 1, backing: [540, 960], box: [540, 960] },
    ];
    for (const c of cases) {
      const where = `${c.width}x${c.height} at ${c.scale}x`;
      const { page, faults } = await open(context, '?seed=3&offline&driven', (p) => p.setViewport(
        { width: c.width, height: c.height, deviceScaleFactor: c.scale, hasTouch: true, isMobile: true }));
      await drive(page, 'wait 1');
      const got = await page.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        return { backing: [Module.canvas.width, Module.canvas.height],
          box: [Math.round(r.width), Math.round(r.height)] };
      });
      assert.deepEqual(got, { backing: c.backing, box: c.box }, where);
      // The game itself draws at that size.
      const shot = await pixels(page, await screenshotInPage(page, 'frames 1'));
      assert.deepEqual([shot.width, shot.height], c.backing, where);
      // A finger still reaches the button under it.
      await tapControl(page, 'touch', 'btnStore');
      await drive(page, 'wait 1');
      assert.equal((await state(page)).state, 'Store', where);
      assert.deepEqual(faults, [], where);
      await page.close();
    }
  }));

test('a page that does not arrive says so and loads again on retry', async () => {
  for (const [file, how] of [['/index.data', 'status'], ['/index.wasm', 'drop'],
    ['/index.js', 'status']]) {
    await inContext(async (context) => {
      failing[file] = how;
      try {
        const { page } = await openOnly(context, '?seed=3&offline');
        const card = await failureCard(page);
        assert.match(card.text, /could not be loaded/, file);
        assert.equal(card.button, 'Try again', file);
        assert.equal(await page.$eval('#status', (e) => e.style.display), 'none', file);
        delete failing[file];
        await Promise.all([page.waitForNavigation(), page.click('#failureAction')]);
        await page.waitForFunction(() => window.Module && Module.catchfallRunning === true);
        assert.equal(await page.$('#failure'), null, file);
      } finally {
        delete failing[file];
      }
    });
  }
});

// The storage the page is given: none at all, or one that refuses every request.
function withStorage(kind) {
  return (page) => page.evaluateOnNewDocument((k) => {
    if (k === 'none') {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      return;
    }
    IDBFactory.prototype.open = function () {
      const request = { error: new DOMException('The storage is refused', 'InvalidStateError') };
      setTimeout(() => {
        if (request.onerror) request.onerror.call(request, { target: request, preventDefault() {} });
      }, 0);
      return request;
    };
  }, kind);
}

test('without the browser\'s storage the game plays on and says once that progress is not kept',
  async () => {
    for (const kind of ['none', 'refused']) {
      await inContext(async (context) => {
        const { page, faults } = await open(context, '?seed=3&offline&driven', withStorage(kind));
        await page.waitForSelector('#notice', { visible: true, timeout: 5000 });
        assert.match(await page.$eval('#notice', (e) => e.innerText), /progress will not be kept/);
        // A change of the settings is saved (in memory only), and the game goes on.
        await drive(page, 'wait 0.5\npress btnSettings\nwait 0.5\npress speedToggle#4\nwait 0.3');
        const s = await state(page);
        assert.equal(s.state, 'Settings', kind);
        assert.equal(s.settings.indexScale, 3, kind);
        await drive(page, 'press btnClose\nwait 0.5\npress btnSettings\nwait 0.5\npress speedToggle#2\nwait 0.3');
        assert.equal(await page.$$eval('#notice', (n) => n.length), 1, kind);
        await page.click('#noticeOk');
        assert.equal(await page.$('#notice'), null, kind);
        assert.deepEqual(faults, [], kind);
      });
    }
  });

test('a hidden page is silent, and a level in play pauses when the player turns away', async () => {
  for (const driven of [false, true]) {
    await inContext(async (context) => {
      const { page, faults } = await open(context,
        `?seed=3&offline&level=NORMAL:1${driven ? '&driven' : ''}`);
      await drive(page, 'wait 3\npress okButton\nwait 0.3\npress btnNormalTutorial\nwait 1');
      assert.equal((await state(page)).state, 'InGame');
      if (!driven) assert.equal(await audioState(page), 'running');
      // The player switches to another tab: the game's tab is hidden and loses the focus.
      const other = await context.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.hidden, { timeout: 5000 });
      await drive(page, 'wait 0.5');
      if (driven) {
        assert.equal((await state(page)).state, 'InGame', 'a driven run was paused');
      } else {
        await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended',
          { timeout: 3000 }).catch(() => {});
        assert.equal(await audioState(page), 'suspended', 'the hidden tab still plays');
        assert.equal((await state(page)).state, 'Pause');
      }
      // Back to the game's tab: the sound again, and the pause screen waiting.
      await other.close();
      await page.bringToFront();
      await page.waitForFunction(() => !document.hidden, { timeout: 5000 });
      if (!driven) {
        await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
          { timeout: 3000 }).catch(() => {});
        assert.equal(await audioState(page), 'running');
        assert.equal((await state(page)).state, 'Pause');
      }
      assert.deepEqual(faults, []);
    });
  }
});

test('a phone held sideways is asked to turn upright', () => inContext(async (context) => {
  const { page } = await open(context, '?seed=3&offline&driven',
    (p) => p.setViewport({ width: 640, height: 360, isMobile: true, hasTouch: true }));
  const hint = () => page.$eval('#turn', (e) => getComputedStyle(e).display !== 'none'
    && e.getBoundingClientRect().width > 0 ? e.innerText : '');
  assert.match(await hint(), /Turn your phone upright/);
  await page.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true });
  assert.equal(await hint(), '');
  // A wide desktop window is no phone: its game is letterboxed, with no hint.
  await page.setViewport({ width: 1280, height: 720 });
  assert.equal(await hint(), '');
}));

test('a damaged save falls back to its previous copy in the browser too', () =>
  inContext(async (context) => {
    const file = '/libsdl/Catchfall/Catchfall/Data/GameSettings.dat';
    const first = await open(context, '?seed=3&offline&driven');
    await drive(first.page, 'wait 0.5\npress btnSettings\nwait 0.5\npress speedToggle#4\n'
      + 'wait 0.3\npress btnClose\nwait 0.5');
    assert.equal((await state(first.page)).settings.indexScale, 3);
    await first.page.waitForFunction(() => Module.catchfallSaving === 0);
    // The file is damaged in the browser's storage; its previous copy is there.
    await first.page.evaluate((f) => {
      FS.stat(f + '.prev');
      FS.writeFile(f, 'not a record');
      Module.catchfallPersist();
    }, file);
    await first.page.waitForFunction(() => Module.catchfallSaving === 0);
    await first.page.close();

    const { page, faults } = await open(context, '?seed=3&offline&driven');
    await drive(page, 'wait 0.5');
    assert.equal((await state(page)).settings.indexScale, 3, 'the speed went back to the default');
    assert.deepEqual(faults, []);
  }));

test('after a first visit the game starts offline from its service worker, and can be installed',
  () => inContext(async (context) => {
    const { page, faults } = await open(context, '?seed=3&offline');
    // The worker has kept the whole build.
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      const keys = await caches.keys();
      return registration.active && keys.length === 1
        && (await (await caches.open(keys[0])).keys()).length === 7;
    }, { timeout: 20000 });
    // Chromium's own check, in a plain (not incognito) context as a player's browser is.
    const plain = await open(browser.defaultBrowserContext(), '?seed=3&offline');
    await plain.page.waitForFunction(async () => (await navigator.serviceWorker.ready).active,
      { timeout: 20000 });
    const cdp = await plain.page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const app = JSON.parse(manifest.data);
    assert.deepEqual([app.name, app.display, app.orientation], ['Catchfall', 'fullscreen', 'portrait']);
    await cdp.detach();
    await plain.page.close();
    assert.deepEqual(plain.faults, []);

    serverGone = true;
    try {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.Module && Module.catchfallRunning === true,
        { timeout: 20000 });
      await page.waitForFunction(() => JSON.parse(Module.catchfallDrive('state')[0]).frame >= 30);
      assert.equal((await state(page)).state, 'MainMenu');
      assert.equal(await page.$('#failure'), null);
    } finally {
      serverGone = false;
    }
    assert.deepEqual(faults, []);
  }));

// The next build of the page: index.html with a mark of its own, and the service worker that
// names that file's digest and a build of its own.
function makeNextBuild() {
  const crypto = require('crypto');
  const html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8')
    .replace('</body>', '<!-- next build --></body>');
  const old = crypto.createHash('sha256').update(fs.readFileSync(path.join(pageDir, 'index.html')))
    .digest('hex');
  const now = crypto.createHash('sha256').update(html).digest('hex');
  const sw = fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8').replace(old, now)
    .replace(/const BUILD = '([^']+)'/, "const BUILD = 'next-$1'");
  assert.notEqual(sw, fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8'));
  return { '/index.html': ['text/html; charset=utf-8', html], '/': ['text/html; charset=utf-8', html],
    '/sw.js': ['text/javascript; charset=utf-8', sw] };
}

test('a new build is used whole from the next load on', () => inContext(async (context) => {
  const cached = async (page) => page.evaluate(async () => {
    const keys = await caches.keys();
    return keys.length === 1 ? keys[0] : keys.join(' ');
  });
  const marked = (page) => page.evaluate(() => document.documentElement.outerHTML.includes('next build'));
  const { page, faults } = await open(context, '?seed=3&offline');
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active
    && (await caches.keys()).length === 1, { timeout: 20000 });
  const first = await cached(page);
  nextBuild = makeNextBuild();
  try {
    // The load that finds the next build still runs the one it has, whole.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.catchfallRunning === true);
    assert.equal(await marked(page), false);
    // Meanwhile the next build is fetched, checked and takes over the cache.
    await page.waitForFunction(async (old) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] !== old;
    }, { timeout: 20000 }, first);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.catchfallRunning === true);
    assert.equal(await marked(page), true, 'the next load is not the next build');
    assert.equal((await state(page)).state, 'MainMenu');
  } finally {
    nextBuild = null;
  }
  assert.deepEqual(faults, []);
}));
