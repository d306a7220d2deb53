// The real-browser test: Debian's chromium, headless, as a phone (360 x 800 CSS pixels at pixel ratio 3, touch),
// plays a new player's start through real touch events, reloads, compares the page with the native headless
// render of the same moment and measures the frames in the page.
//
//   node browser-test.mjs --site build/web --game build/release/vexoria-bingo --out build/web-test
//        [--chromium /usr/bin/chromium] [--no-compare] [--bench FILE.json] [--profile]
//
// --profile records a Chrome trace of each frame sample (OUT/trace-home.json, OUT/trace-play.json) with the
// game's frame parts as performance measures, and prints where the time went.
//
// Exits 0 when every check passed; prints one line per check and the figures.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

import { ssim } from './ssim.mjs';
import { measureFigures, summarise } from './trace-summary.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

function options(argv) {
  const o = {
    site: path.join(root, 'build/web'),
    game: path.join(root, 'build/release/vexoria-bingo'),
    out: path.join(root, 'build/web-test'),
    chromium: process.env.CHROMIUM || '/usr/bin/chromium',
    compare: true,
    bench: null,
    renderer: null,
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} takes a value`);
      return argv[++i];
    };
    if (a === '--site') o.site = path.resolve(value());
    else if (a === '--game') o.game = path.resolve(value());
    else if (a === '--out') o.out = path.resolve(value());
    else if (a === '--chromium') o.chromium = value();
    else if (a === '--bench') o.bench = path.resolve(value());
    else if (a === '--no-compare') o.compare = false;
    else if (a === '--renderer') o.renderer = value();
    else if (a === '--pages-only') o.pagesOnly = true;
    else if (a === '--profile') o.profile = true;
    else throw new Error(`unknown option ${a}`);
  }
  return o;
}

// The same start for both renders: the seed fixes the cards and balls, the clock starts at this time.
const SEED = '3';
const NOW = '2026-05-01 09:30:00';
const VIEWPORT = { width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_UA =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36';
// The game time the home screen is given after the reload before both screenshots (its entrance is over).
const HOME_SETTLE_SECONDS = 3;

// Mean SSIM the page's home screen must reach against the native render, on luminance at CSS pixels (3 x 3
// blocks) with 8-pixel windows. Measured on the native renders of this very screen: the same home screen two
// game seconds apart (moving background bubbles, the card countdown's digits) scores 0.997; the gift panel
// over it scores 0.51 and the tutorial's darkened guide 0.51. A browser render of the same state differs by
// anti-aliasing, text rasterisation and the moment the screenshot is taken (a few frames of the background's
// motion); 0.90 leaves room for those and stays far above any screen with a panel missing, added or moved.
const SSIM_THRESHOLD = 0.9;

// A name in Arabic, Hebrew, Japanese and an emoji: each is drawn by a font the page fetches only for such a
// text (the CJK collection's regular face, which a Japanese, Korean or Chinese start fetches with its language).
const OTHER_SCRIPTS_NAME = 'سارة שרה 雪 🌸';
const FALLBACK_FONT_FILES = ['NotoSansArabic-Regular.ttf', 'NotoSansHebrew-Regular.ttf', 'Symbola_hint.ttf',
  'NotoSansCJK-Regular.ttc'];
// The inside of the name's box in the page against the native render (fontconfig's fonts, the same files), on
// the windows with something drawn (the letters): "Player" in place of the name scores 0.24 there.
const NAME_SSIM_THRESHOLD = 0.8;

// Frame budgets of the page, measured with performance.now() around the game's animation-frame callbacks.
const FIRST_FRAME_MS = 3000;
const HOME_SCRIPT_MS = 4;
const PLAY_SCRIPT_MS = 6;
const LONGEST_FRAME_MS = 33;
const SAMPLE_MS = 4000;

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}
// A budget the page does not meet under software GL (the longest gap between frames): printed, written to the
// figures, not failed on. A trace (--profile) puts those frames in the GPU process: SwiftShader drawing the
// frame's GL work and compositing on the CPU, while the game's own script stays at a few milliseconds; an empty
// WebGL canvas of the same size keeps 60 frames a second there, and the frame time grows with the draws and
// the pixels drawn (bench/README.md).
function measure(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'OVER'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

function startServer(site) {
  const server = spawn('python3', [path.join(root, 'scripts/web-serve.py'), site, '--host', '127.0.0.1', '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/^(http:\/\/127\.0\.0\.1:\d+\/)\n/);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// The native headless render of the same moment: the same start, the gift and guide steps, a quit in the
// first play (as the reload leaves it), then a second launch's home screen.
function nativeHome(o) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'vexoria-native-'));
  const run = (script) =>
    execFileSync(o.game, ['--headless', '--script', '-', '--seed', SEED, '--now', NOW, '--data-dir', data, '--size', '1080x2400'], {
      input: script,
      env: { ...process.env, VEXORIA_LOG: '' },
    }).toString();
  run('wait 6\nclick GetSingleCashPanel.saveButton\nwait 1\nguide\nwait 1\nguide\nwait 1\nguide\nwait 3\nguide\nwait 1\nquit\n');
  const file = path.join(o.out, 'native-home.png');
  run(`wait ${HOME_SETTLE_SECONDS}\nscreenshot ${file}\n`);
  // The player's name in other scripts, stored as the game service would have sent it, in the settings.
  execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
record = json.loads(db.execute("select value from kv where key='bingoData'").fetchone()[0])
record['user_name'] = sys.argv[2]
db.execute("update kv set value=? where key='bingoData'", (json.dumps(record, ensure_ascii=False),))
row = db.execute("select value from kv where key='bingoFriendData'").fetchone()
friends = json.loads(row[0]) if row else {}
friends['hasGet'] = True
db.execute("insert or replace into kv(key, value) values('bingoFriendData', ?)", (json.dumps(friends),))
db.commit()
`, path.join(data, 'player.db'), OTHER_SCRIPTS_NAME]);
  const nameFile = path.join(o.out, 'native-name.png');
  const box = JSON.parse(run(`wait 2\nopen SettingPanel\nwait 2\nwhere SettingPanel.inputField\nscreenshot ${nameFile}\n`).trim());
  fs.rmSync(data, { recursive: true, force: true });
  return { home: PNG.sync.read(fs.readFileSync(file)), name: crop(PNG.sync.read(fs.readFileSync(nameFile)), inside(box)) };
}

// The inside of the name's text box, without its frame (the same in every render).
function inside(box) {
  return { x: box.x + 16, y: box.y + 14, w: box.w - 32, h: box.h - 28 };
}

// The pixels of a `where` box ({x, y, w, h} from the top-left) of a screenshot.
function crop(png, box) {
  const out = { width: box.w, height: box.h, data: Buffer.alloc(box.w * box.h * 4) };
  for (let y = 0; y < box.h; y++) {
    const from = ((box.y + y) * png.width + box.x) * 4;
    png.data.copy(out.data, y * box.w * 4, from, from + box.w * 4);
  }
  return out;
}

// Times every animation-frame callback the page runs (the game's frame loop is one): script time per frame
// and the gaps between frames, in the page's own clock.
function instrumentFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  const frames = [];
  let current = null;
  window.__vxFrames = { frames, reset: () => (frames.length = 0) };
  window.requestAnimationFrame = (cb) =>
    raf((t) => {
      const start = performance.now();
      try {
        cb(t);
      } finally {
        const spent = performance.now() - start;
        if (current && current.t === t) current.script += spent;
        else frames.push((current = { t, script: spent }));
      }
    });
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}

// Samples the frames for `ms`; with `profile` ({file}) also a Chrome trace and the game's frame parts.
async function sampleFrames(page, ms, profile = null) {
  await page.evaluate(() => {
    window.__vxFrames.reset();
    performance.clearMeasures();
  });
  const gameFrames = () => page.evaluate(() => window.vexoria.command('frametimes'));
  if (profile) {
    await gameFrames();
    await page.tracing.start({ path: profile.file, categories: ['toplevel', 'gpu', 'viz', 'cc', 'blink', 'v8',
      'blink.user_timing', 'devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  }
  await new Promise((r) => setTimeout(r, ms));
  if (profile) {
    await page.tracing.stop();
    const parts = measureFigures(await page.evaluate(() =>
      performance.getEntriesByType('measure').map((m) => ({ name: m.name, duration: m.duration }))));
    const where = summarise(JSON.parse(fs.readFileSync(profile.file, 'utf8')));
    console.log(`profile ${path.basename(profile.file)}: frame parts ${JSON.stringify(parts)}, game ${await gameFrames()}`);
    for (const t of where.threads) console.log(`  ${t.busyPercent}% busy: ${t.thread}\n    ${t.top.join('\n    ')}`);
  }
  const frames = await page.evaluate(() => window.__vxFrames.frames.map((f) => [f.t, f.script]));
  const gaps = frames.slice(1).map((f, i) => f[0] - frames[i][0]);
  return {
    frames: frames.length,
    scriptMedian: median(frames.map((f) => f[1])),
    scriptMax: Math.max(...frames.map((f) => f[1])),
    gapMedian: median(gaps),
    gapMax: gaps.length ? Math.max(...gaps) : NaN,
    framesOver33: gaps.filter((g) => g > LONGEST_FRAME_MS).length,
  };
}

function copyDir(from, to) {
  fs.cpSync(from, to, { recursive: true });
}

// What the page promises around the game, on a copy of the site that the test may repackage: a second tab
// is refused, storage refused by the browser still plays, a visited build plays offline, and a new build is
// taken whole at the next load.
async function pageChecks(o, launch) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vexoria-site-'));
  const site = path.join(work, 'site');
  copyDir(o.site, site);
  const server = await startServer(site);
  const browser = await puppeteer.launch({ ...launch, userDataDir: path.join(work, 'profile') });

  try {
    const open = async (context, { noStorage = false } = {}) => {
      const page = await context.newPage();
      await page.emulate({ viewport: VIEWPORT, userAgent: PHONE_UA });
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      if (noStorage) {
        await page.evaluateOnNewDocument(() => {
          Object.defineProperty(window, 'indexedDB', { get: () => undefined });
        });
      }
      return { page, errors };
    };
    const readyOrError = (page) =>
      page.evaluate(() => window.vexoria.ready.then(() => 'ready', (e) => `rejected: ${e.message}`));

    // One game at a time, as on the desktop.
    const context = browser.defaultBrowserContext();
    const first = await open(context);
    await first.page.goto(server.url, { waitUntil: 'load' });
    check('the first tab starts the game', (await readyOrError(first.page)) === 'ready');
    const second = await open(context);
    await second.page.goto(server.url, { waitUntil: 'load' });
    const refused = await readyOrError(second.page);
    const text = await second.page.$eval('#message', (m) => (m.hidden ? '' : m.textContent));
    check('a second tab is refused with a message', refused.startsWith('rejected') && /another tab/.test(text), text);
    await second.page.close();

    // The worker installs after the first frame; then the same page loads with the network gone.
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    const buildA = await first.page.evaluate(() => window.vexoria.buildId);
    await first.page.reload({ waitUntil: 'load' });
    check('the reloaded page is served by the worker', await first.page.evaluate(() => !!navigator.serviceWorker.controller));
    await first.page.setOfflineMode(true);
    await first.page.reload({ waitUntil: 'load' });
    check('a visited build plays offline', (await readyOrError(first.page)) === 'ready');
    await first.page.setOfflineMode(false);

    // A new build on the server: the running page keeps its own; the next load takes the new one whole.
    const page2 = path.join(work, 'page');
    copyDir(path.join(root, 'web'), page2);
    fs.appendFileSync(path.join(page2, 'style.css'), '\n/* another build */\n');
    execFileSync('python3', [path.join(root, 'scripts/web-package.py'), site, page2], { stdio: 'ignore' });
    const buildB = JSON.parse(fs.readFileSync(path.join(site, 'build.json'))).id;
    // This load still runs build A from the worker and finds the new worker; it installs beside it and waits.
    await first.page.reload({ waitUntil: 'load' });
    await readyOrError(first.page);
    const runningA = await first.page.evaluate(() => window.vexoria.buildId);
    // The browser looks for a new sw.js at navigations and when the page asks (app.js does at each start);
    // asking again here only shortens the wait.
    let waiting = false;
    for (let i = 0; i < 60 && !waiting; i++) {
      waiting = await first.page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        if (!r.waiting) await r.update().catch(() => {});
        return !!r.waiting;
      });
      if (!waiting) await new Promise((r) => setTimeout(r, 500));
    }
    // The next load asks the waiting build to take over before the game starts, and reloads into it.
    let taken = runningA;
    for (let i = 0; i < 10 && taken !== buildB; i++) {
      if (i === 0) await first.page.reload({ waitUntil: 'load' });
      else await new Promise((r) => setTimeout(r, 300));
      taken = await first.page.evaluate(() => window.vexoria.ready.then(() => window.vexoria.buildId)).catch(() => taken);
    }
    check('the running page keeps its build while a new one installs', runningA === buildA, runningA);
    const cssOfPage = await first.page.evaluate(() => fetch('style.css').then((r) => r.text()));
    check('a new build is taken whole at a later load', taken === buildB && /another build/.test(cssOfPage),
      `${buildA} -> ${taken}, expected ${buildB}`);
    // The old build's cache goes when the new worker has activated (a moment after the page took it).
    await first.page.waitForFunction(() => caches.keys().then((k) => k.length === 1), { timeout: 10000, polling: 200 })
      .catch(() => {});
    const caches = await first.page.evaluate(() => caches.keys());
    check('only the new build stays cached', caches.length === 1 && caches[0] === `vexoria-${buildB}`, caches.join(', '));
    check('the page raised no error across builds', first.errors.length === 0, first.errors.join('; '));
    await first.page.close();

    // A browser that refuses storage (private mode): the game still starts, told so before main.
    const incognito = await browser.createBrowserContext();
    const priv = await open(incognito, { noStorage: true });
    await priv.page.goto(server.url, { waitUntil: 'load' });
    const started = await readyOrError(priv.page);
    const storage = await priv.page.evaluate(() => window.vexoria.storage);
    check('without storage the game still starts', started === 'ready' && storage === 'unavailable', `${started}, ${storage}`);
    check('without storage the page raises no error', priv.errors.length === 0, priv.errors.join('; '));
    await incognito.close();
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function main() {
  const o = options(process.argv.slice(2));
  fs.mkdirSync(o.out, { recursive: true });
  const native = o.compare && !o.pagesOnly ? nativeHome(o) : null;
  const server = await startServer(o.site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexoria-chromium-'));
  // Software GL (no GPU here) for WebGL and for compositing: the game's WebGL canvas then stays in the GPU
  // process (software compositing reads every frame back, a quarter of the frame rate measured here).
  // VX_SOFTWARE_COMPOSITING=1 composites in software, the better choice for a 2D canvas (the stand-in module).
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    ...(process.env.VX_SOFTWARE_COMPOSITING === '1' ? ['--disable-gpu-compositing'] : []),
    '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  // Chromium's sandbox needs user namespaces that a root CI container does not give.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: o.chromium, headless: true, userDataDir: profile, args });
  const figures = {};
  try {
    if (o.pagesOnly) throw new Error('skipped');
    const page = await browser.newPage();
    await page.emulate({ viewport: VIEWPORT, userAgent: PHONE_UA });
    const errors = [];
    page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(`console error: ${m.text()}`);
    });
    const requested = [];
    page.on('request', (r) => requested.push(r.url()));
    page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on('response', (r) => {
      if (r.status() >= 400) errors.push(`HTTP ${r.status()}: ${r.url()}`);
    });
    await page.evaluateOnNewDocument(instrumentFrames);

    const url = `${server.url}?seed=${SEED}&now=${encodeURIComponent(NOW)}${o.renderer ? `&renderer=${o.renderer}` : ''}${o.profile ? '&profile' : ''}`;
    const cmd = (line) => page.evaluate((l) => window.vexoria.command(l), line);
    const json = async (line) => JSON.parse(await cmd(line));
    // A real touch at the centre of a view, from `where` (drawing-buffer pixels) to CSS pixels.
    const touch = async (field) => {
      const box = await json(`where ${field}`);
      const scale = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { x: r.width / c.width, y: r.height / c.height, left: r.left, top: r.top };
      });
      await page.touchscreen.tap(scale.left + (box.x + box.w / 2) * scale.x, scale.top + (box.y + box.h / 2) * scale.y);
    };
    // Polls a command until its answer passes, in real frames of the page.
    const until = async (line, pass, tries = 60) => {
      let last;
      for (let i = 0; i < tries; i++) {
        last = await cmd(line).catch((e) => `error: ${e.message}`);
        try {
          if (pass(last)) return last;
        } catch (err) {
          // not an answer the check can read yet (a command that failed, a panel not there)
        }
        await cmd('frames 5');
      }
      return last;
    };

    await page.goto(url, { waitUntil: 'load' });
    await page.evaluate(() => window.vexoria.ready);
    const firstFrame = await page.evaluate(() => window.vexoria.firstFrameAt);
    figures.firstFrameMs = Math.round(firstFrame);
    check('the first frame is drawn within 3 s of navigation', firstFrame <= FIRST_FRAME_MS, `${Math.round(firstFrame)} ms`);
    const canvasSize = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check('the canvas draws at the pixel ratio', canvasSize[0] === 1080 && canvasSize[1] === 2400, canvasSize.join('x'));
    check('the home screen shows', (await until('shown MainPanel', (t) => t === 'true')) === 'true');

    // The new player's gift, taken with a real touch on its button.
    check('the gift shows', (await until('shown GetSingleCashPanel', (t) => t === 'true', 200)) === 'true');
    await touch('GetSingleCashPanel.saveButton');
    const gift = await until('record', (t) => JSON.parse(t).hasGetNewPlayerReward === true, 30);
    check('a real touch on the gift button reaches the game', JSON.parse(gift).hasGetNewPlayerReward === true);

    // The tutorial's steps up to its first play, each by a touch in the guide's hole.
    let state = { shown: false };
    for (let step = 0; step < 6 && !state.shown; step++) {
      await until('shown GuidePanel', (t) => t === 'true', 60);
      await cmd('wait 1');
      await touch('GuidePanel.clickArea');
      await cmd('wait 1');
      state = await json('state');
    }
    check('a play starts', state.shown === true && state.cards === 1, JSON.stringify(state).slice(0, 120));
    // The play stops on the card step: its first called number waits for a daub through the guide's hole.
    const paused = await until('state', (t) => JSON.parse(t).paused === true, 100);
    check('the play waits for the first daub', JSON.parse(paused).paused === true);
    await until('shown GuidePanel', (t) => t === 'true', 60);
    await touch('GuidePanel.clickArea');
    const daubed = JSON.parse(await until('state', (t) => JSON.parse(t).paused === false, 30));
    check('a daub through a real touch lands', daubed.paused === false && daubed.rewards.length > 0, JSON.stringify(daubed.rewards));
    const before = await json('record');

    // A reload: the page's close flushes the save, the next load reads it back.
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.vexoria.ready);
    const after = await json('record');
    const kept = ['hasGetNewPlayerReward', 'guideStep', 'cash', 'cardNum', 'totalPlayTimes'].filter((k) => after[k] !== before[k]);
    check('a reload keeps the progress', kept.length === 0 && after.cash > 0,
      kept.length ? `changed: ${kept.map((k) => `${k} ${before[k]} -> ${after[k]}`).join(', ')}` : `cash ${after.cash}`);
    check('the home screen shows after the reload', (await until('shown MainPanel', (t) => t === 'true')) === 'true');

    // The page against the native render of the same home screen.
    await cmd(`wait ${HOME_SETTLE_SECONDS}`);
    const shotFile = path.join(o.out, 'page-home.png');
    await page.screenshot({ path: shotFile });
    if (native) {
      const shot = PNG.sync.read(fs.readFileSync(shotFile));
      const s = ssim(shot, native.home, { factor: 3 });
      figures.ssim = Number(s.mean.toFixed(4));
      check(`the page matches the native render (SSIM >= ${SSIM_THRESHOLD})`, s.mean >= SSIM_THRESHOLD,
        `SSIM ${s.mean.toFixed(4)}, lowest window ${s.worst.score.toFixed(2)} at ${s.worst.x},${s.worst.y}`);
    }

    // Frame times: the home screen at rest, then a running four-card play.
    await sampleFrames(page, 1000);
    const home = await sampleFrames(page, SAMPLE_MS, o.profile && { file: path.join(o.out, 'trace-home.json') });
    figures.home = home;
    check(`home at rest: script per frame <= ${HOME_SCRIPT_MS} ms`, home.scriptMedian <= HOME_SCRIPT_MS, `median ${home.scriptMedian.toFixed(2)} ms over ${home.frames} frames`);
    measure(`home at rest: no frame over ${LONGEST_FRAME_MS} ms`, home.gapMax <= LONGEST_FRAME_MS, `longest ${home.gapMax.toFixed(1)} ms, ${home.framesOver33} over, median gap ${home.gapMedian.toFixed(1)} ms; the game's slowest frame ${home.scriptMax.toFixed(1)} ms`);

    await cmd('click MainPanel.more_cardButton');
    await cmd('click MainPanel.more_cardButton');
    await cmd('click MainPanel.playButton');
    const four = JSON.parse(await until('state', (t) => JSON.parse(t).gameState === 'Playing', 100));
    check('a four-card play runs', four.cards === 4, `cards ${four.cards}`);
    // The second play's guide (the meter step) pauses it once; a tap in its hole lets it run.
    for (let i = 0; i < 20; i++) {
      const s = await json('state');
      if (s.paused && (await cmd('shown GuidePanel')) === 'true') await touch('GuidePanel.clickArea');
      else if (!s.paused && s.called.length >= 2) break;
      await cmd('wait 0.5');
    }
    await sampleFrames(page, 1000);
    const play = await sampleFrames(page, SAMPLE_MS, o.profile && { file: path.join(o.out, 'trace-play.json') });
    const running = await json('state');
    figures.play = play;
    check('the four-card play ran while measured', running.gameState === 'Playing' && !running.paused, `${running.called.length} balls`);
    check(`four-card play: script per frame <= ${PLAY_SCRIPT_MS} ms`, play.scriptMedian <= PLAY_SCRIPT_MS, `median ${play.scriptMedian.toFixed(2)} ms over ${play.frames} frames`);
    measure(`four-card play: no frame over ${LONGEST_FRAME_MS} ms`, play.gapMax <= LONGEST_FRAME_MS, `longest ${play.gapMax.toFixed(1)} ms, ${play.framesOver33} over, median gap ${play.gapMedian.toFixed(1)} ms; the game's slowest frame ${play.scriptMax.toFixed(1)} ms`);

    // A name in other scripts: the fallback fonts are not part of an English start; a text that needs one
    // fetches it and is drawn anew with its letters. The name comes with the stored record, as a reply of the
    // game service would leave it, through the copy the page keeps for its next start.
    const fontsFetched = () => requested.filter((u) => /\/fonts\//.test(u)).map((u) => u.replace(/.*\/fonts\//, ''));
    check('an English start fetches no on-demand font', fontsFetched().length === 0, fontsFetched().join(', '));
    await page.evaluateOnNewDocument((name) => {
      // The copies are named after the record's files (a folder of /save, one file a key).
      const recordKey = Object.keys(localStorage).find((k) => k.startsWith('vexoria:') && k.endsWith('/bingoData'));
      if (!recordKey) return;
      const at = (key) => recordKey.replace(/bingoData$/, key);
      const time = Date.now() + 1000;  // newer than what IndexedDB holds: the next start takes it
      const edit = (key, change) => {
        const kept = localStorage.getItem(at(key));
        const value = kept ? JSON.parse(JSON.parse(kept).text) : {};
        change(value);
        localStorage.setItem(at(key), JSON.stringify({ time, text: JSON.stringify(value) }));
      };
      edit('bingoData', (r) => (r.user_name = name));
      edit('bingoFriendData', (f) => (f.hasGet = true));
    }, OTHER_SCRIPTS_NAME);
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.vexoria.ready);
    const renamed = await json('record');
    check('the stored name in other scripts is read', renamed.user_name === OTHER_SCRIPTS_NAME, renamed.user_name);
    await cmd('wait 1');
    await cmd('open SettingPanel');
    for (let i = 0; i < 100 && !FALLBACK_FONT_FILES.every((f) => fontsFetched().includes(f)); i++) await cmd('frames 5');
    await cmd('wait 2');
    check('the name fetches the fallback fonts it needs, and only those', FALLBACK_FONT_FILES.every((f) => fontsFetched().includes(f)) &&
      fontsFetched().every((f) => !/CJK-Bold|Symbols/.test(f)), fontsFetched().join(', '));
    const nameBox = await json('where SettingPanel.inputField');
    const nameShot = path.join(o.out, 'page-name.png');
    await page.screenshot({ path: nameShot });
    if (native) {
      const s = ssim(crop(PNG.sync.read(fs.readFileSync(nameShot)), inside(nameBox)), native.name, { minVariance: 100 });
      figures.nameSsim = Number(s.mean.toFixed(4));
      check(`a name in Arabic, Hebrew, Japanese and emoji draws its letters as natively (SSIM >= ${NAME_SSIM_THRESHOLD})`,
        s.mean >= NAME_SSIM_THRESHOLD, `SSIM ${s.mean.toFixed(4)}, lowest window ${s.worst.score.toFixed(2)} at ${s.worst.x},${s.worst.y}`);
    }

    check('the page raised no error', errors.length === 0, errors.slice(0, 5).join('; '));
  } catch (err) {
    check('the test ran to its end', false, err.message.split('\n')[0]);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  try {
    await pageChecks(o, { executablePath: o.chromium, headless: true, args });
  } catch (err) {
    check('the page checks ran to their end', false, err.message.split('\n')[0]);
  }
  if (o.bench) fs.writeFileSync(o.bench, JSON.stringify(figures, null, 1) + '\n');
  const failed = results.filter((r) => !r.ok).length;
  console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((err) => {
  console.error('browser test:', err.stack || err.message);
  process.exit(1);
});
