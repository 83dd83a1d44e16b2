// Plays the browser build by touch in headless Chromium: through the maps into level 1, a swap that clears,
// pause and resume; every screen must be drawn and differ from the others, and a level won in one visit must
// still be won after the page is reloaded. Usage: node play_session.mjs URL SHOTS_FOLDER MODULES_FOLDER
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [url, shots, modules] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(modules), 'node_modules', 'x.js'));
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');

// A phone in portrait whose canvas, under the page's bar, has the game's own 9:16 shape.
const BAR = 40;
const VIEW = { width: 360, height: 640 + BAR };

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// A design pixel of the 540 x 960 screen, in the page's pixels.
function onPage([x, y]) {
  return { x: (x / 540) * VIEW.width, y: BAR + (y / 960) * (VIEW.height - BAR) };
}

async function touch(cdp, type, point) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ ...onPage(point), id: 1 }] : [] });
}

async function tap(cdp, point) {
  await touch(cdp, 'touchStart', point);
  await touch(cdp, 'touchEnd');
}

// Press on one jewel, slide onto its neighbour, lift: the way a finger swaps.
async function slide(cdp, from, to) {
  await touch(cdp, 'touchStart', from);
  for (let i = 1; i <= 4; ++i) {
    await touch(cdp, 'touchMove', [from[0] + ((to[0] - from[0]) * i) / 4, from[1] + ((to[1] - from[1]) * i) / 4]);
  }
  await touch(cdp, 'touchEnd');
}

async function shot(page, name) {
  const bytes = await page.screenshot({ path: path.join(shots, name + '.png'),
                                        clip: { x: 0, y: BAR, width: VIEW.width, height: VIEW.height - BAR } });
  return PNG.sync.read(bytes);
}

// Drawn: many colours, and no single colour over most of the screen.
function expectDrawn(picture, name) {
  const counts = new Map();
  for (let i = 0; i < picture.data.length; i += 4) {
    const key = (picture.data[i] >> 3) << 10 | (picture.data[i + 1] >> 3) << 5 | picture.data[i + 2] >> 3;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const largest = Math.max(...counts.values()) / (picture.data.length / 4);
  if (counts.size < 50 || largest > 0.8) fail(`${name} is not drawn (${counts.size} colours, ${largest.toFixed(2)} in one)`);
}

function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
        Math.abs(a.data[i + 2] - b.data[i + 2]) > 24) ++changed;
  }
  return changed / (a.data.length / 4);
}

function chromiumPath() {
  return process.env.STARFALL_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
let firstFrame = null;
page.on('console', (m) => {
  if (m.text() === 'first frame shown') firstFrame = Date.now();
  if (/error|abort|stopped/i.test(m.text())) console.log('page: ' + m.text());
});
page.on('pageerror', (e) => fail('the page threw ' + e.message));

// The adverts and their consent window are the desktop's; they stay out of the way of this session.
const game = (args) => url + '?env=STARFALL_ADS=off&arg=--timings' + args.map((a) => '&arg=' + a).join('');

async function open(args) {
  firstFrame = null;
  const started = Date.now();
  await page.goto(game(args));
  while (!firstFrame && Date.now() - started < 60000) await page.waitForTimeout(100);
  if (!firstFrame) throw new Error('no frame was shown within a minute');
  console.log(`first frame ${firstFrame - started} ms after the page was asked for`);
}

const HOME_MAP = [270, 457], WORLD_1 = [270, 517], LEVEL_1 = [112, 223], PAUSE = [476, 79], RESUME = [270, 596];
try {
  await open(['--seed', '5']);
  const screens = {};
  await page.waitForTimeout(5500);
  screens.home = await shot(page, 'home');
  await tap(cdp, HOME_MAP);
  await page.waitForTimeout(1200);
  screens.worlds = await shot(page, 'worlds');
  await tap(cdp, WORLD_1);
  await page.waitForTimeout(1200);
  screens.levels = await shot(page, 'levels');
  await tap(cdp, LEVEL_1);
  await page.waitForTimeout(6000);
  screens.level = await shot(page, 'level');

  // Swaps along the board's rows until one clears: a swap that makes no run slides back and leaves the board
  // as it was.
  let cleared = false;
  let before = screens.level;
  for (const y of [530, 458, 602, 386, 674, 314, 746]) {
    for (let x = 54; x + 72 <= 486 && !cleared; x += 72) {
      await slide(cdp, [x, y], [x + 72, y]);
      await page.waitForTimeout(1500);
      const after = await shot(page, 'swap');
      cleared = changedShare(before, after) > 0.02;
      if (cleared) screens.swap = after;
      before = after;
    }
    if (cleared) break;
  }
  if (!cleared) fail('no swap along the board cleared anything');

  await tap(cdp, PAUSE);
  await page.waitForTimeout(800);
  screens.paused = await shot(page, 'paused');
  await tap(cdp, RESUME);
  await page.waitForTimeout(800);
  screens.resumed = await shot(page, 'resumed');

  const names = Object.keys(screens);
  for (const name of names) expectDrawn(screens[name], name);
  for (let i = 0; i < names.length; ++i) {
    for (let j = i + 1; j < names.length; ++j) {
      if (changedShare(screens[names[i]], screens[names[j]]) < 0.005) fail(`${names[i]} and ${names[j]} look the same`);
    }
  }

  // The autoplayer wins level 1 (about 50 s of play) and goes on to level 2; its win is saved in IndexedDB.
  await open(['--autoplay', '--seed', '3']);
  await page.waitForTimeout(75000);
  await open(['--seed', '5']);
  await page.waitForTimeout(5500);
  await tap(cdp, HOME_MAP);
  await page.waitForTimeout(1200);
  await tap(cdp, WORLD_1);
  await page.waitForTimeout(1200);
  const reloaded = await shot(page, 'levels-after-reload');
  expectDrawn(reloaded, 'levels-after-reload');
  if (changedShare(screens.levels, reloaded) < 0.002) fail('the level map after a won level and a reload shows no progress');

  // A second tab is refused while this one plays.
  const second = await context.newPage();
  await second.goto(game([]));
  await second.waitForTimeout(1500);
  const text = await second.textContent('#message');
  if (!/already open in another tab/.test(text || '')) fail(`a second tab was not refused: "${text}"`);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
}
