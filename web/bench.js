// Measures the page: download sizes (raw and gzip), the time from navigation to the first menu
// frame, and the cost of a frame in the page against the desktop's headless (software) frame,
// on the main menu and inside a level, and the frame rate the page reaches by itself on a phone's
// viewport at 1x, 2x and 3x. Prints Markdown tables. Run: node web/bench.js.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const root = path.resolve(__dirname, '..');
const pageDir = process.env.CATCHFALL_WEB_DIR || path.join(root, 'build-web');
const desktop = process.env.CATCHFALL_DESKTOP || path.join(root, 'build', 'app', 'catchfall');
const chromium = process.env.CATCHFALL_CHROMIUM || '/usr/bin/chromium';
const kFrames = 600;
const kLevel = 'wait 3\npress okButton\nwait 0.3\npress btnNormalTutorial\nwait 1\n';

function sizes() {
  const rows = [];
  let raw = 0, packed = 0;
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, f));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    rows.push([f, bytes.length, gz]);
  }
  rows.push(['all', raw, packed]);
  return rows;
}

function desktopFrameMs(setup) {
  if (!fs.existsSync(desktop)) return NaN;
  const run = (script) => {
    // A fresh profile each run, so the first-play help shows every time.
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-bench-'));
    const start = process.hrtime.bigint();
    // Every frame drawn, as the page draws each one (headless draws only what a screenshot
    // looks at otherwise).
    execFileSync(desktop, ['--headless', '--draw-every-frame', '--size', '540x960', '--seed', '3',
      '--offline', '--data-dir', data, '--script', '-',
      ...(setup.level ? ['--level', 'NORMAL:1'] : [])],
    { input: script, stdio: ['pipe', 'ignore', 'ignore'] });
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    fs.rmSync(data, { recursive: true, force: true });
    return ms;
  };
  const without = Math.min(run(setup.script), run(setup.script));
  const withFrames = Math.min(run(setup.script + `frames ${kFrames}\n`),
    run(setup.script + `frames ${kFrames}\n`));
  return (withFrames - without) / kFrames;
}

async function pageFigures(base) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const out = {};
  for (const [name, query, script] of [['menu', '?seed=3&offline&driven', 'wait 1\n'],
    ['level', '?seed=3&offline&driven&level=NORMAL:1', kLevel]]) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-bench-'));
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
      args: [...args, `--user-data-dir=${profile}`], defaultViewport: { width: 540, height: 960 } });
    try {
      const page = await browser.newPage();
      await page.goto(base + 'index.html' + query, { waitUntil: 'load' });
      await page.waitForFunction(() => window.Module && Module.catchfallRunning === true);
      out[name] = await page.evaluate((s, n) => {
        Module.catchfallDrive(s);
        const start = performance.now();
        Module.catchfallDrive(`frames ${n}`);
        return (performance.now() - start) / n;
      }, script, kFrames);
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  // Load time: a fresh browser and profile each time, the page drawing its own frames, from
  // navigation to its first frame; the median of three.
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-bench-'));
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
      args: [...args, `--user-data-dir=${profile}`], defaultViewport: { width: 540, height: 960 } });
    try {
      const page = await browser.newPage();
      await page.goto(base + 'index.html?seed=3&offline', { waitUntil: 'load' });
      await page.waitForFunction(() => window.Module && Module.catchfallFirstFrameMs !== undefined);
      loads.push(await page.evaluate(() => Module.catchfallFirstFrameMs));
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  out.firstFrameMs = loads.sort((a, b) => a - b)[1];
  // The same on a phone's 4G-like link (9 Mbit/s down, 60 ms latency), throttled by Chromium,
  // as the server sends it (compressed where the browser takes it).
  const throttled = [];
  for (let i = 0; i < 3; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-bench-'));
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
      args: [...args, `--user-data-dir=${profile}`], defaultViewport: { width: 360, height: 640,
        deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
    try {
      const page = await browser.newPage();
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 60,
        downloadThroughput: (9e6 / 8), uploadThroughput: (3e6 / 8) });
      await page.goto(base + 'index.html?seed=3&offline', { waitUntil: 'load', timeout: 120000 });
      await page.waitForFunction(() => window.Module && Module.catchfallFirstFrameMs !== undefined,
        { timeout: 120000 });
      throttled.push(await page.evaluate(() => Module.catchfallFirstFrameMs));
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  out.throttledFirstFrameMs = throttled.sort((a, b) => a - b)[1];
  return out;
}

// Frames per second the page draws by itself (no driver), on the main menu and in a level, on
// a phone's viewport at device pixel ratios 1, 2 and 3: the frames the game counted in 3 s.
async function frameRates(base) {
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const rows = [];
  for (const scale of [1, 2, 3]) {
    const row = { scale };
    for (const [name, query, script] of [['menu', '?seed=3&offline', ''],
      ['level', '?seed=3&offline&level=NORMAL:1', kLevel]]) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catchfall-bench-'));
      const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
        args: [...args, `--user-data-dir=${profile}`],
        defaultViewport: { width: 360, height: 640, deviceScaleFactor: scale, isMobile: true,
          hasTouch: true } });
      try {
        const page = await browser.newPage();
        await page.goto(base + 'index.html' + query, { waitUntil: 'load' });
        await page.waitForFunction(() => window.Module && Module.catchfallFirstFrameMs !== undefined);
        row.backing = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
        if (script) await page.evaluate((s) => Module.catchfallDrive(s), script);
        row[name] = await page.evaluate(async () => {
          const frame = () => JSON.parse(Module.catchfallDrive('state')[0]).frame;
          await new Promise((resolve) => setTimeout(resolve, 1000));
          const first = frame(), start = performance.now();
          await new Promise((resolve) => setTimeout(resolve, 3000));
          return ((frame() - first) * 1000) / (performance.now() - start);
        });
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
    rows.push(row);
  }
  return rows;
}

(async () => {
  const server = await new Promise((resolve) => {
    const s = serve(pageDir, 0, (srv, port) => resolve({ srv, port }));
    return s;
  });
  try {
    const base = `http://127.0.0.1:${server.port}/`;
    const web = await pageFigures(base);
    const rates = await frameRates(base);
    const menuDesk = desktopFrameMs({ script: 'wait 1\n' });
    const levelDesk = desktopFrameMs({ script: kLevel, level: true });
    console.log('| file | bytes | gzip -9 |\n| --- | ---: | ---: |');
    for (const [f, raw, gz] of sizes()) console.log(`| ${f} | ${raw} | ${gz} |`);
    console.log(`\nnavigation to first menu frame: ${web.firstFrameMs.toFixed(0)} ms`);
    console.log('on a 9 Mbit/s link with 60 ms latency (360x640 at 3x): '
      + `${web.throttledFirstFrameMs.toFixed(0)} ms\n`);
    console.log('| frame (540x960) | page (Chromium, software GL) | desktop headless (software) |');
    console.log('| --- | ---: | ---: |');
    console.log(`| main menu | ${web.menu.toFixed(2)} ms | ${menuDesk.toFixed(2)} ms |`);
    console.log(`| level NORMAL:1 | ${web.level.toFixed(2)} ms | ${levelDesk.toFixed(2)} ms |`);
    console.log('\n| 360x640 at | canvas | main menu | level NORMAL:1 |\n| --- | --- | ---: | ---: |');
    for (const r of rates)
      console.log(`| ${r.scale}x | ${r.backing} | ${r.menu.toFixed(0)} fps | ${r.level.toFixed(0)} fps |`);
  } finally {
    server.srv.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
