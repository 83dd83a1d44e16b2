// The page from a host that sends no cross-origin isolation headers, in a browser whose service worker cannot
// add them: the build without threads runs, rasterising its pictures and writing its saves on the frame's
// thread, through the home menu and the maps into level 1. Prints the longest wait between two of the page's
// animation frames, for docs/performance.md. Usage: node without_isolation.mjs URL SHOTS_FOLDER MODULES_FOLDER
import path from 'node:path';
import { modulesFrom, launch, phone, open, shot, tapUntilChanged, undrawn } from './browser.mjs';

const [url, shots, modules] = process.argv.slice(2);
const { chromium, PNG } = modulesFrom(modules);

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

const browser = await launch(chromium);
try {
  const session = await phone(browser, { width: 360, height: 680 }, 2);
  const { page } = session;
  // A browser without service workers, as a private window or a page over plain http has.
  await page.addInitScript(() => { delete Navigator.prototype.serviceWorker; });
  page.on('pageerror', (e) => fail('the page threw ' + e.message));
  page.on('console', (m) => { if (/error|abort|stopped/i.test(m.text())) console.log('page: ' + m.text()); });
  // The page's own frames, timed from the first one the game draws.
  await page.addInitScript(() => {
    window.frameGaps = [];
    let last = 0;
    const tick = (now) => {
      if (last) window.frameGaps.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  console.log(`first frame ${await open(session, url, ['--seed', '5'])} ms after the page was asked for`);
  await page.evaluate(() => { window.frameGaps = []; });
  const build = await page.evaluate(() => ({
    isolated: window.crossOriginIsolated,
    programs: [...document.scripts].map((s) => s.getAttribute('src')).filter((s) => s && s.startsWith('starfall')),
  }));
  if (build.isolated || !build.programs.includes('starfall-single.js') || build.programs.includes('starfall.js'))
    fail(`the page ran ${JSON.stringify(build)}, not the build without threads`);

  await page.waitForTimeout(5500);
  const screens = { home: PNG.sync.read(await shot(session, path.join(shots, 'single-home.png'))) };
  const steps = [['worlds', [270, 457], 1000], ['levels', [270, 517], 1000], ['level', [112, 223], 4500]];
  let before = screens.home;
  for (const [name, point, settle] of steps) {
    before = screens[name] = await tapUntilChanged(session, PNG, point, before, path.join(shots, `single-${name}.png`), settle);
  }
  for (const [name, picture] of Object.entries(screens)) {
    const why = undrawn(picture);
    if (why) fail(`${name} is not drawn without threads (${why})`);
  }
  const saved = await page.evaluate(() => FS.readdir('/data'));
  if (!saved.includes('preferences.db')) fail(`nothing was saved without threads: /data holds ${saved.join(', ')}`);
  const gaps = (await page.evaluate(() => window.frameGaps)).sort((x, y) => y - x);
  console.log(`without threads, from the first frame into level 1: ${gaps.length} frames, the longest waits ` +
              `between them ${gaps.slice(0, 5).map((g) => g.toFixed(0)).join(', ')} ms, the median ` +
              `${gaps[gaps.length >> 1].toFixed(1)} ms`);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
}
