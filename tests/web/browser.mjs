// Drives the browser build in headless Chromium by touch: the page's geometry, taps and slides in the 540 x 960
// design pixels the desktop's input scripts use, and screenshots of the canvas.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

// The page's own bar above the canvas, in CSS pixels (web/index.html).
export const BAR = 40;

export function modulesFrom(folder) {
  const require = createRequire(path.join(path.resolve(folder), 'node_modules', 'x.js'));
  return { chromium: require('playwright-core').chromium, PNG: require('pngjs').PNG };
}

function chromiumPath() {
  return process.env.STARFALL_CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
}

export function launch(chromium) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

// A phone of its own in the browser, with storage of its own. view: CSS size of the page; scale: device pixels
// per CSS pixel.
export async function phone(browser, view, scale) {
  const context = await browser.newContext({ viewport: view, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  return { browser, context, page, cdp, view };
}

export async function openBrowser(chromium, view, scale) {
  return phone(await launch(chromium), view, scale);
}

// The game's adverts and consent window stay out of the way of a scripted session; --timings prints the first
// frame, which open() waits for. env: more NAME=VALUE settings for the program.
export function gameUrl(base, args, env = []) {
  return base + '?env=STARFALL_ADS=off&arg=--timings' + env.map((e) => '&env=' + encodeURIComponent(e)).join('') +
    args.map((a) => '&arg=' + encodeURIComponent(a)).join('');
}

export async function open(session, base, args, env = []) {
  const { page } = session;
  let shown = null;
  const listener = (m) => { if (m.text() === 'first frame shown') shown = Date.now(); };
  page.on('console', listener);
  const started = Date.now();
  await page.goto(gameUrl(base, args, env));
  while (!shown && Date.now() - started < 60000) await page.waitForTimeout(50);
  page.off('console', listener);
  if (!shown) throw new Error('no frame was shown within a minute');
  return shown - started;
}

// Where the desktop's design puts a button for a screen of this shape: a narrower screen than 9:16 shrinks the
// fitted panels about their own origins (tools/screenshots.py does the same).
const PIXELS_PER_UNIT = 75;
export function fitted([x, y], origin, view) {
  if (!origin) return [x, y];
  const canvas = { width: view.width, height: view.height - BAR };
  const s = Math.min(1, (canvas.width / canvas.height) / (540 / 960));
  let wx = (x - 270) / PIXELS_PER_UNIT, wy = (480 - y) / PIXELS_PER_UNIT;
  wx = origin[0] + (wx - origin[0]) * s;
  wy = origin[1] + (wy - origin[1]) * s;
  return [270 + wx * PIXELS_PER_UNIT, 480 - wy * PIXELS_PER_UNIT];
}

// The game fits its 960 design rows to the canvas's height, centred across.
function onPage([x, y], view) {
  const height = view.height - BAR;
  const scale = height / 960;
  return { x: view.width / 2 + (x - 270) * scale, y: BAR + y * scale };
}

async function touch(session, type, point) {
  await session.cdp.send('Input.dispatchTouchEvent',
                         { type, touchPoints: point ? [{ ...onPage(point, session.view), id: 1 }] : [] });
}

export async function tap(session, point) {
  await touch(session, 'touchStart', point);
  await touch(session, 'touchEnd');
}

// Press on one jewel, slide onto its neighbour, lift: the way a finger swaps.
export async function slide(session, from, to) {
  await touch(session, 'touchStart', from);
  for (let i = 1; i <= 4; ++i) {
    await touch(session, 'touchMove', [from[0] + ((to[0] - from[0]) * i) / 4, from[1] + ((to[1] - from[1]) * i) / 4]);
  }
  await touch(session, 'touchEnd');
}

// The canvas only, without the page's bar.
export async function shot(session, file) {
  const { view } = session;
  return session.page.screenshot({ path: file, clip: { x: 0, y: BAR, width: view.width, height: view.height - BAR } });
}

// The share of pixels that differ, over the whole screen or a rectangle [left, top, right, bottom] of it in
// design pixels.
export function changedShare(a, b, rect = [0, 0, 540, 960]) {
  const k = a.width / 540;
  let changed = 0, all = 0;
  for (let y = Math.round(rect[1] * k); y < Math.round(rect[3] * k); ++y) {
    for (let x = Math.round(rect[0] * k); x < Math.round(rect[2] * k); ++x) {
      const i = (y * a.width + x) * 4;
      ++all;
      if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
          Math.abs(a.data[i + 2] - b.data[i + 2]) > 24) ++changed;
    }
  }
  return changed / all;
}

// Taps until the screen changes from the one before (a tap during a slide or a fade can go unanswered), lets
// the new screen settle, and saves it; gives the decoded picture.
export async function tapUntilChanged(session, PNG, point, before, file, settle) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    await tap(session, point);
    const asked = Date.now();
    while (Date.now() - asked < 5000) {
      await session.page.waitForTimeout(250);
      if (changedShare(before, PNG.sync.read(await shot(session, file))) > 0.05) {
        await session.page.waitForTimeout(settle);
        return PNG.sync.read(await shot(session, file));
      }
    }
  }
  throw new Error(`the tap for ${path.basename(file)} did not change the screen`);
}

// Why a screen is not drawn, or nothing when it is: drawn has many colours, and no single colour over most of it.
export function undrawn(picture) {
  const counts = new Map();
  for (let i = 0; i < picture.data.length; i += 4) {
    const key = (picture.data[i] >> 3) << 10 | (picture.data[i + 1] >> 3) << 5 | picture.data[i + 2] >> 3;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const largest = Math.max(...counts.values()) / (picture.data.length / 4);
  return counts.size < 50 || largest > 0.8 ? `${counts.size} colours, ${largest.toFixed(2)} in one` : null;
}
