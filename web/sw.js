// Catchfall's service worker: keeps one whole build of the game, so that the game starts and
// plays offline after the first visit. scripts/build-web writes the build's files and their
// SHA-256 digests below. A build is cached only when every file has the digest of that build:
// files of two builds are never mixed. A new build installs beside the one in use and takes
// over when the page that runs tells it to (once all of its own files have loaded), so the next
// load starts the new build; the old one's cache then goes.
'use strict';
const BUILD = '@BUILD@';
const FILES = [@FILES@];
const CACHE = 'catchfall-' + BUILD;
const NAMES = new Set(FILES.map((f) => f[0]));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const [name, digest] of FILES) {
      const response = await fetch(name, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${name}: HTTP status ${response.status}`);
      const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
      if (got !== digest) throw new Error(`${name} is not of build ${BUILD}`);
      await cache.put(name, response);
    }
    // The first build of this browser has nothing to take over from.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'catchfall-take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('catchfall-') && name !== CACHE) await caches.delete(name);
  })());
});

// The build's own files come from the cache; a page opened with any query is the same page.
// Everything else, the page's reachability check among it (a request with a query), goes to
// the network as it is.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope).pathname;
  if (!url.pathname.startsWith(scope)) return;
  let name = url.pathname.slice(scope.length);
  if (request.mode === 'navigate') {
    if (name === '') name = 'index.html';
  } else if (url.search) {
    return;
  }
  if (!NAMES.has(name)) return;
  event.respondWith((async () => {
    const cached = await (await caches.open(CACHE)).match(name);
    return cached || fetch(request);
  })());
});
