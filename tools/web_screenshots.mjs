// Saves the browser build's screens at a tall phone (1080 x 2340, 3 device pixels per CSS pixel) and a desktop
// window (1280 x 720), and measures its steps at the phone's size over a minute of the autoplayer's play.
// Run from the repo root after scripts/web --build-only, with the page served (scripts/web, or web/serve.py):
//   node tools/web_screenshots.mjs URL [--out shots] [--modules build/web-test]
import fs from 'node:fs';
import path from 'node:path';
import { modulesFrom, openBrowser, open, fitted, shot, tapUntilChanged } from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const url = args[0];
const out = option('--out', 'shots');
const { chromium, PNG } = modulesFrom(option('--modules', 'build/web-test'));
fs.mkdirSync(out, { recursive: true });

// Panels' origins, as tools/screenshots.py has them.
const HOME = [0, 0], WORLDS = [0, -0.8], LEVELS = [-0.7, 3.3], HUD = [0, 5.35];
const SESSION = [
  [null, 5500, 'home'], [[[270, 457], HOME], 1200, 'worlds'], [[[270, 517], WORLDS], 1200, 'levels'],
  [[[112, 223], LEVELS], 6000, 'play'], [[[476, 79], HUD], 900, 'paused'],
];
const SIZES = { '1080x2340': [{ width: 360, height: 780 }, 3], '1280x720': [{ width: 1280, height: 720 }, 1] };

for (const [name, [view, scale]] of Object.entries(SIZES)) {
  const session = await openBrowser(chromium, view, scale);
  console.log(`${name}: first frame after ${await open(session, url, ['--seed', '5'])} ms`);
  let before = null;
  for (const [press, wait, screen] of SESSION) {
    const file = path.join(out, `web-${name}-${screen}.png`);
    if (press) {
      before = await tapUntilChanged(session, PNG, fitted(press[0], press[1], view), before, file, wait);
    } else {
      await session.page.waitForTimeout(wait);
      before = PNG.sync.read(await shot(session, file));
    }
  }
  await session.browser.close();
}

// Each animation frame's call into the game, timed from emscripten's hooks around its main loop.
const session = await openBrowser(chromium, SIZES['1080x2340'][0], SIZES['1080x2340'][1]);
await open(session, url, ['--autoplay', '--seed', '3']);
await session.page.evaluate(() => {
  window.starfallSteps = [];
  let started = 0;
  Module.preMainLoop = () => { started = performance.now(); };
  Module.postMainLoop = () => { window.starfallSteps.push(performance.now() - started); };
});
await session.page.waitForTimeout(60000);
const steps = (await session.page.evaluate(() => window.starfallSteps)).sort((a, b) => a - b);
await session.browser.close();
const median = steps[Math.floor(steps.length / 2)];
console.log(`frames over a minute at 1080 x 2340: ${steps.length}, median ${median.toFixed(2)} ms, ` +
            `longest ${steps[steps.length - 1].toFixed(2)} ms, 99th percentile ${steps[Math.floor(steps.length * 0.99)].toFixed(2)} ms`);
