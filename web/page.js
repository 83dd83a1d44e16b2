// Starts the game on the page: one tab at a time, its data folder kept in the browser's storage, and the page's
// back button as the back key. Runs before the program's own script.
'use strict';

const dataFolder = '/data';
const message = document.getElementById('message');

function say(text) {
  message.textContent = text;
  message.hidden = false;
}

// Query arguments ?arg=--play&arg=5 reach the program's command line.
var Module = {
  canvas: document.getElementById('canvas'),
  arguments: new URLSearchParams(location.search).getAll('arg'),
  preRun: [startStorage],
  onRuntimeInitialized() { message.hidden = true; },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  starfallStopped: (why) => say('The game stopped: ' + why + '. Reload the page to play again; your progress is kept.'),
};

// The data folder lives in IndexedDB: read in before the game starts, written back after the game's saves.
let storageReady = false, syncing = false, syncAgain = false;

function startStorage() {
  // Query settings ?env=NAME=VALUE reach the program's environment, as on the desktop (STARFALL_ADS=off).
  for (const entry of new URLSearchParams(location.search).getAll('env')) {
    const equals = entry.indexOf('=');
    if (equals > 0) ENV[entry.slice(0, equals)] = entry.slice(equals + 1);
  }
  ENV.STARFALL_DATA_DIR = dataFolder;
  ENV.STARFALL_RESOURCES = '/Resources';
  FS.mkdir(dataFolder);
  FS.mount(IDBFS, {}, dataFolder);
  addRunDependency('starfall-storage');
  FS.syncfs(true, (error) => {
    if (error) console.warn('Starfall: the saved data could not be read from the browser\'s storage:', error);
    storageReady = true;
    removeRunDependency('starfall-storage');
  });
}

function saveNow() {
  if (!storageReady) return;
  if (Module._starfall_save_now) Module._starfall_save_now();
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, (error) => {
    syncing = false;
    if (error) console.warn('Starfall: the game could not be saved in the browser\'s storage:', error);
    if (syncAgain) {
      syncAgain = false;
      saveNow();
    }
  });
}

setInterval(saveNow, 1000);
document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') saveNow(); });
addEventListener('pagehide', saveNow);

// The bar's back button is the back key: an Escape pressed and released.
document.getElementById('back').addEventListener('click', () => {
  for (const type of ['keydown', 'keyup']) {
    window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
  }
});

// The resources' package first, then the program: the one with threads where the page may share memory with
// them, the one without elsewhere.
function loadGame() {
  say('Loading…');
  const program = window.crossOriginIsolated ? 'starfall.js' : 'starfall-single.js';
  if (!window.crossOriginIsolated) console.log('Starfall: the page is not cross-origin isolated; no threads');
  for (const name of ['starfall-data.js', program]) {
    const script = document.createElement('script');
    script.src = name;
    script.async = false;
    script.onerror = () => say('The game could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }
}

// Threads need a cross-origin isolated page. The service worker makes every page it serves so, which takes
// one reload at the first visit to a host that does not send the headers itself; where that cannot be, the
// game runs without threads.
async function start() {
  let registered = false;
  if ('serviceWorker' in navigator) {
    try {
      await navigator.serviceWorker.register('sw.js');
      registered = true;
    } catch (error) {
      console.warn('Starfall: no offline copy:', error);
    }
  }
  if (!window.crossOriginIsolated && registered && !sessionStorage.getItem('starfall-isolating')) {
    sessionStorage.setItem('starfall-isolating', '1');
    await navigator.serviceWorker.ready;
    location.reload();
    return;
  }
  sessionStorage.removeItem('starfall-isolating');
  if (!navigator.locks) {
    loadGame();
    return;
  }
  // Held until the tab closes: a second tab would write the same saves over the first one's.
  navigator.locks.request('starfall-game', { ifAvailable: true }, (lock) => {
    if (!lock) {
      say('Starfall is already open in another tab or window. Close it there to play here.');
      return undefined;
    }
    loadGame();
    return new Promise(() => {});
  });
}

start();
