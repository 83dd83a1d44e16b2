// The browser build's IP-country lookup against a country service of the test's own on loopback, on another
// origin as a real one is: a country outside the list grants consent without asking, one in the list asks, and
// an answer that is no country, too long or too slow asks too. Each case plays in a phone of its own, with
// fresh storage; the lookups' outcomes are read from the game's analytics file, and "asks" is seen on screen:
// the privacy panel's settings button opens the consent window only while the player's answer is wanted.
// Usage: node country_lookup.mjs URL SHOTS_FOLDER MODULES_FOLDER
import http from 'node:http';
import path from 'node:path';
import { modulesFrom, launch, phone, open, shot, changedShare, tapUntilChanged, tap } from './browser.mjs';

const [url, shots, modules] = process.argv.slice(2);
const { chromium, PNG } = modulesFrom(modules);

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// The first service's answer is a page of "<br>"-separated fields, the second's (the path "country") a bare code.
const SLOW_MS = 14000, MAX_BODY = 16 * 1024, TOTAL_TIMEOUT_MS = 10000;
const requests = [];
const answers = {
  '/us': '203.0.113.7<br>US<br>',
  '/de': '203.0.113.7<br>DE<br>',
  '/bad': '203.0.113.7<br>USA<br>',
  '/bad/country': 'A'.repeat(MAX_BODY + 1),
  '/slow': null,
  '/slow/country': 'XX\n',
};
const server = http.createServer((request, response) => {
  const seen = { path: request.url, at: Date.now(), closed: null };
  requests.push(seen);
  response.on('close', () => { seen.closed = Date.now(); });
  const answer = answers[request.url];
  const send = (text) => {
    response.writeHead(200, { 'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*' });
    response.end(text);
  };
  if (answer === undefined) {
    response.writeHead(404, { 'Access-Control-Allow-Origin': '*' });
    response.end();
  } else if (answer === null) {
    setTimeout(() => { if (!response.destroyed) send('203.0.113.7<br>US<br>'); }, SLOW_MS);
  } else {
    send(answer);
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const service = `http://127.0.0.1:${server.address().port}`;

async function events(page) {
  const text = await page.evaluate(() => {
    try {
      return FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' });
    } catch {
      return '';
    }
  });
  return text.split('\n').filter((line) => line).map((line) => JSON.parse(line).params);
}

const HOME_PRIVACY = [157, 720], PANEL_SETTINGS = [270, 544], PANEL = [60, 270, 480, 700];

// done: whether the consent flow has settled, from the events so far.
async function play(browser, name, done, check) {
  const session = await phone(browser, { width: 360, height: 680 }, 2);
  const { page } = session;
  page.on('pageerror', (e) => fail(`${name}: the page threw ${e.message}`));
  try {
    await open(session, url, ['--seed', '5'],
               [`STARFALL_IP_SERVICE_1=${service}/${name}`, `STARFALL_IP_SERVICE_2=${service}/${name}`]);
    const started = Date.now();
    let seen = await events(page);
    while (!done(seen) && Date.now() - started < 90000) {
      await page.waitForTimeout(500);
      seen = await events(page);
    }
    if (!done(seen)) throw new Error(`the lookup did not settle: ${JSON.stringify(seen)}`);
    await page.waitForTimeout(Math.max(0, 5500 - (Date.now() - started)));
    const home = PNG.sync.read(await shot(session, path.join(shots, `country-${name}-home.png`)));
    const panel = await tapUntilChanged(session, PNG, HOME_PRIVACY, home,
                                        path.join(shots, `country-${name}-privacy.png`), 800);
    await tap(session, PANEL_SETTINGS);
    await page.waitForTimeout(1500);
    const after = PNG.sync.read(await shot(session, path.join(shots, `country-${name}-asked.png`)));
    // Within the panel: the shade behind it may still be darkening the home screen.
    check(seen, changedShare(panel, after, PANEL) > 0.05);
  } catch (e) {
    fail(`${name}: ${e.stack || e}`);
  } finally {
    await session.context.close();
  }
}

const lookup = (seen, key) => seen.find((params) => key in params);
const granted = (seen) => lookup(seen, 'TrackingEnabled');
function expect(name, seen, key, pattern) {
  const params = lookup(seen, key);
  if (!params || !pattern.test(String(params[key]))) fail(`${name}: ${key} is ${params && params[key]}, not ${pattern}`);
}

const browser = await launch(chromium);
try {
  await Promise.all([
    play(browser, 'us', (seen) => granted(seen), (seen, asked) => {
      expect('us', seen, 'Country1', /^US$/);
      expect('us', seen, 'CountryError1', /^\*NoError\*$/);
      expect('us', seen, 'TrackingEnabled', /^enabled$/);
      if (asked) fail('us: the player was asked for consent outside the listed countries');
    }),
    play(browser, 'de', (seen) => lookup(seen, 'Country1'), (seen, asked) => {
      expect('de', seen, 'Country1', /^DE$/);
      if (granted(seen)) fail('de: consent was settled without asking in a listed country');
      if (!asked) fail('de: the consent window did not open in a listed country');
    }),
    play(browser, 'bad', (seen) => lookup(seen, 'Country2'), (seen, asked) => {
      expect('bad', seen, 'CountryError1', /^\*ErrorCountryNo2Chars\*$/);
      expect('bad', seen, 'CountryError2', new RegExp(`longer than ${MAX_BODY} bytes`));
      if (granted(seen)) fail('bad: consent was granted on an answer that is no country');
      if (!asked) fail('bad: the consent window did not open after a failed lookup');
    }),
    play(browser, 'slow', (seen) => lookup(seen, 'Country2'), (seen, asked) => {
      expect('slow', seen, 'CountryError1', new RegExp(`within ${TOTAL_TIMEOUT_MS} ms`));
      expect('slow', seen, 'CountryError2', /^\*ErrorCountryXX\*$/);
      if (granted(seen)) fail('slow: consent was granted when no answer came in time');
      if (!asked) fail('slow: the consent window did not open after a failed lookup');
    }),
  ]);
  // Each of the three attempts at the slow service was given up by the page at its time limit.
  const slow = requests.filter((r) => r.path === '/slow');
  const held = slow.map((r) => (r.closed ?? Infinity) - r.at);
  if (slow.length !== 3 || held.some((ms) => ms < TOTAL_TIMEOUT_MS - 500 || ms > SLOW_MS - 500))
    fail(`the slow service saw ${slow.length} attempts, held ${held.join(', ')} ms`);
  const tooLong = requests.filter((r) => r.path === '/bad/country').length;
  if (tooLong !== 3) fail(`the too-long answer was asked for ${tooLong} times, not 3`);
} finally {
  await browser.close();
  server.close();
}
