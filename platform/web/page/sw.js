// The page's service worker: it keeps every file of the site, so that a second visit loads
// nothing but this worker and the game starts and plays with no network. The build writes the
// list and the version (the hash of the files) into it; a new version is a new worker with a
// cache of its own, filled completely before it takes over, so a page never mixes old and new
// files. Requests below /api/ and files not on the list always go to the network.
'use strict';
const version = '@SITE_VERSION@';
const cacheName = 'feierabendjob-' + version;
const cachePrefix = 'feierabendjob-';
const siteFiles = [
  './',
@SITE_FILES@];

function liveOnly(url) {
  return url.origin !== location.origin || url.pathname.split('/').includes('api');
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(siteFiles.map((name) => new Request(name, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

// The old versions' caches go once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's address may carry options (?record, ?replay=URL): they choose nothing the worker
// keeps, so the kept page answers them all.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || liveOnly(url)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
