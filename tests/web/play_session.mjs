// Plays the browser build by touch in headless Chromium: through the maps into level 1, a swap that clears,
// pause and resume; every screen must be drawn and differ from the others, and a level won in one visit must
// still be won after the page is reloaded. Usage: node play_session.mjs URL SHOTS_FOLDER MODULES_FOLDER
import path from 'node:path';
import { modulesFrom, openBrowser, open, slide, shot as saveShot, gameUrl, changedShare, tapUntilChanged, undrawn } from './browser.mjs';

const [url, shots, modules] = process.argv.slice(2);
const { chromium, PNG } = modulesFrom(modules);

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

async function shot(session, name) {
  return PNG.sync.read(await saveShot(session, path.join(shots, name + '.png')));
}

const expectDrawn = (picture, name) => { const why = undrawn(picture); if (why) fail(`${name} is not drawn (${why})`); };

// A phone in portrait whose canvas, under the page's bar, has the game's own 9:16 shape.
const session = await openBrowser(chromium, { width: 360, height: 680 }, 2);
const { browser, context, page } = session;
page.on('console', (m) => { if (/error|abort|stopped/i.test(m.text())) console.log('page: ' + m.text()); });
page.on('pageerror', (e) => fail('the page threw ' + e.message));
const start = async (args) => console.log(`first frame ${await open(session, url, args)} ms after the page was asked for`);

const HOME_MAP = [270, 457], WORLD_1 = [270, 517], LEVEL_1 = [112, 223], PAUSE = [476, 79], RESUME = [270, 596];
const tapInto = (point, before, name, settle) => tapUntilChanged(session, PNG, point, before, path.join(shots, name + '.png'), settle);

try {
  await start(['--seed', '5']);
  const screens = {};
  await page.waitForTimeout(5500);
  screens.home = await shot(session, 'home');
  screens.worlds = await tapInto(HOME_MAP, screens.home, 'worlds', 1000);
  screens.levels = await tapInto(WORLD_1, screens.worlds, 'levels', 1000);
  screens.level = await tapInto(LEVEL_1, screens.levels, 'level', 4500);

  // Swaps along the board's rows until one clears: a swap that makes no run slides back and leaves the board
  // as it was.
  let cleared = false;
  let before = screens.level;
  for (const y of [530, 458, 602, 386, 674, 314, 746]) {
    for (let x = 54; x + 72 <= 486 && !cleared; x += 72) {
      await slide(session, [x, y], [x + 72, y]);
      await page.waitForTimeout(1500);
      const after = await shot(session, 'swap');
      cleared = changedShare(before, after) > 0.02;
      if (cleared) screens.swap = after;
      before = after;
    }
    if (cleared) break;
  }
  if (!cleared) fail('no swap along the board cleared anything');

  screens.paused = await tapInto(PAUSE, screens.swap || screens.level, 'paused', 600);
  screens.resumed = await tapInto(RESUME, screens.paused, 'resumed', 600);

  const names = Object.keys(screens);
  for (const name of names) expectDrawn(screens[name], name);
  for (let i = 0; i < names.length; ++i) {
    for (let j = i + 1; j < names.length; ++j) {
      if (changedShare(screens[names[i]], screens[names[j]]) < 0.005) fail(`${names[i]} and ${names[j]} look the same`);
    }
  }

  // The autoplayer wins level 1 (about 50 s of play) and goes on to level 2; its win is saved in IndexedDB.
  await start(['--autoplay', '--seed', '3']);
  await page.waitForTimeout(75000);
  await start(['--seed', '5']);
  await page.waitForTimeout(5500);
  const home = await shot(session, 'home-after-reload');
  const reloaded =
    await tapInto(WORLD_1, await tapInto(HOME_MAP, home, 'worlds-after-reload', 1000), 'levels-after-reload', 1000);
  expectDrawn(reloaded, 'levels-after-reload');
  // Level 2's tile, locked before, is open.
  if (changedShare(screens.levels, reloaded, [180, 185, 255, 260]) < 0.2) fail('level 2 is not open after a won level and a reload');

  // A second tab is refused while this one plays.
  const second = await context.newPage();
  await second.goto(gameUrl(url, []));
  await second.waitForTimeout(1500);
  const text = await second.textContent('#message');
  if (!/already open in another tab/.test(text || '')) fail(`a second tab was not refused: "${text}"`);

  // The manifest's pictures are there at the sizes it names; a maskable one fills its square to the corners.
  const manifest = await (await fetch(new URL('manifest.webmanifest', url))).json();
  for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
    const png = PNG.sync.read(Buffer.from(await (await fetch(new URL(icon.src, url))).arrayBuffer()));
    if (`${png.width}x${png.height}` !== icon.sizes) fail(`${icon.src} is ${png.width}x${png.height}, not ${icon.sizes}`);
    if (icon.purpose === 'maskable' && png.data[3] !== 255) fail(`${icon.src} leaves its corners clear`);
  }
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
}
