// The service worker: keeps the page, the program and its data for play without a network, and serves them
// cross-origin isolated, which the game's threads need, whatever headers the host sends.
'use strict';

const version = 'starfall-@STARFALL_WEB_VERSION@';
// The build with threads, which every page this worker serves can run; the one without is kept as it is
// fetched, where the worker's isolation does not take.
const files = ['./', 'index.html', 'page.js', 'starfall-data.js', 'starfall.data', 'starfall.js',
               'starfall.worker.js', 'starfall.wasm', 'manifest.webmanifest', 'starfall.svg', 'starfall-192.png',
               'starfall-512.png', 'starfall-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== version).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function isolated(response) {
  if (!response || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// The stored copy first, so the game opens offline; anything else from the network, kept for next time.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(version).then(async (cache) => {
    const stored = await cache.match(request, { ignoreSearch: true });
    if (stored) return isolated(stored);
    const fresh = await fetch(request);
    if (fresh.ok) cache.put(request, fresh.clone());
    return isolated(fresh);
  }));
});
