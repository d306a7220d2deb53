// The offline copy of one build. Its cache is named after the build id stamped by scripts/web, and it serves
// only that build's files, so a page never mixes two builds: a new build's worker installs beside it, waits,
// and takes over at a load before the game starts (app.js asks it to), whole.
'use strict';

const BUILD_ID = '__VX_BUILD_ID__';
const CACHE_NAME = 'vexoria-' + BUILD_ID;
// Every file of the build the page needs, relative to this worker (stamped by scripts/web).
const FILES = /*__VX_FILES__*/[];
// Files fetched only when the game asks for them (the fonts of some languages): kept once fetched.
const LAZY = new Set(/*__VX_LAZY__*/[]);

self.addEventListener('install', (event) => {
  event.waitUntil(install());
});

async function install() {
  const cache = await caches.open(CACHE_NAME);
  for (const name of FILES) {
    // The page keeps what it downloaded at the first visit in this cache: no second download.
    if (await cache.match(name)) continue;
    const res = await fetch(new Request(name, { cache: 'no-store' }));
    if (!res.ok) throw new Error(name + ': HTTP ' + res.status);
    await cache.put(name, res);
  }
  // When the server got a newer build while these were fetched, this copy is not one build: try again later.
  const res = await fetch(new Request('build.json', { cache: 'no-store' }));
  const info = res.ok ? await res.json() : null;
  if (!info || info.id !== BUILD_ID) {
    await caches.delete(CACHE_NAME);
    throw new Error('the build changed during the install');
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('vexoria-') && key !== CACHE_NAME) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  const url = new URL(req.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const path = req.mode === 'navigate' ? 'index.html' : url.pathname.slice(scope.pathname.length) || 'index.html';
  event.respondWith(respond(req, path));
});

async function respond(req, path) {
  // Looked up by name, never opened: an old worker must not bring back the cache of its replaced build.
  const hit = await caches.match(path, { cacheName: CACHE_NAME });
  if (hit) return hit;
  const res = await fetch(req);
  if (res.ok && LAZY.has(path) && (await caches.has(CACHE_NAME))) {
    const cache = await caches.open(CACHE_NAME);
    await cache.put(path, res.clone()).catch(() => {});
  }
  return res;
}
