// The page's service worker: it keeps every file of the site, so that a second visit loads
// nothing but this worker and the game starts and plays with no network. The build writes the
// list of files with the hash of each, and the version (the hash of them all), into it. A new
// version is a new worker with a cache of its own, filled completely, every file checked against
// its hash, before it takes over: a page never mixes old and new files, not even from a server
// caught in the middle of an update. Requests below /api/ and files not on the list always go to
// the network.
'use strict';
const version = '@SITE_VERSION@';
const cacheName = 'feierabendjob-' + version;
const cachePrefix = 'feierabendjob-';
const siteFiles = [
@SITE_FILES@];

function liveOnly(url) {
  return url.origin !== location.origin || url.pathname.split('/').includes('api');
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file as this version has it: from the browser's HTTP cache when that holds this version's
// bytes (no second download on the first visit), else from the server.
async function fetchChecked(name, hash) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(new Request(name, { cache: mode }));
    if (!response.ok) throw new Error(name + ': ' + response.status);
    const kept = response.clone();
    if (hex(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())) === hash) return kept;
  }
  throw new Error(name + ' is not the version ' + version);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(siteFiles.map(([name, hash]) => fetchChecked(name, hash)));
    const cache = await caches.open(cacheName);
    await Promise.all(siteFiles.map(([name], i) => cache.put(name, responses[i])));
    await self.skipWaiting();
  })().catch(async (error) => {
    await caches.delete(cacheName);
    throw error;
  }));
});

// The old versions' caches go once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's folder is its page; the page's address may carry options (?record, ?replay=URL):
// they choose nothing the worker keeps, so the kept page answers them all.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || liveOnly(url)) return;
  const kept = url.pathname.endsWith('/') ? new URL('index.html', url) : request;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(kept, { ignoreSearch: true }))
    .then((response) => response || fetch(request)));
});
