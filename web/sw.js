'use strict';

// Molvex's service worker: after one visit the page loads and plays with the
// network off. Each build's files live in a cache named after the build's
// content hash, and the page asks for them by that hash too, so one load
// never mixes two builds. The page itself comes from the network while
// there is one, so a new build is taken at the next load; a running game is
// never reloaded.

const kBuild = '@BUILD@';
const kCache = 'molvex-' + kBuild;
const kFiles = [@FILES@];
// A network that answers nothing this long is taken for none.
const kNetworkTimeoutMs = 3000;

async function fillCache() {
  const cache = await caches.open(kCache);
  await cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'})));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    await fillCache();
    await self.skipWaiting();
  })());
});

// The page asks after its saves: a cache cleared meanwhile is filled again,
// so that the next load works offline too.
self.addEventListener('message', (event) => {
  if (event.data !== 'keep') return;
  event.waitUntil((async () => {
    const kept = await caches.has(kCache) && (await (await caches.open(kCache)).keys()).length;
    if (kept < kFiles.length) await fillCache();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // The page is asked for while this worker is still starting.
    if (self.registration.navigationPreload) await self.registration.navigationPreload.enable();
    for (const name of await caches.keys()) {
      if (name.startsWith('molvex-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page from the network: the navigation preload's answer where the
// browser made one, as it does while this worker starts.
function fetchWithTimeout(event) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no answer')), kNetworkTimeoutMs);
    const answer = Promise.resolve(event.preloadResponse)
                       .then((preloaded) => preloaded || fetch(event.request));
    answer.then((response) => {
      clearTimeout(timer);
      resolve(response);
    }, (error) => {
      clearTimeout(timer);
      reject(error);
    });
  });
}

async function openPage(event) {
  try {
    const response = await fetchWithTimeout(event);
    if (response.ok) return response;
  } catch (error) {
    // Offline: the page this worker keeps.
  }
  const cached = await (await caches.open(kCache)).match('./');
  return cached || Response.error();
}

// The files of every build are named with its hash, so whatever cache holds
// one holds the right one.
async function openFile(request) {
  const cached = await caches.match(request);
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(request.mode === 'navigate' ? openPage(event) : openFile(request));
});
