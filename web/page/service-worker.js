// Snowfight's service worker: keeps the page, the program and its data in a cache named by the build,
// so the game starts without a network, and a new build (a new name) replaces the old cache whole.
// package-app writes the build's name and its files in place of the two marks below.
'use strict';
const CACHE = 'snowfight-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Fetched past the browser's own cache: the files must be this build's.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('snowfight-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the page whatever its query: the query is the command line),
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});
