// Keeps the page's files for use without a network. The version changes
// with every build whose files differ, so a new build replaces the old files
// and the old store is dropped.
'use strict';

const kStore = 'lumidrom-@LUMIDROM_SITE_VERSION@';
const kFiles = [
    './',
    'index.html',
    'styles.css',
    'lumidrom.js',
    'lumidrom-core.js',
    'lumidrom-core.wasm',
    'manifest.webmanifest',
    'icons/lumidrom-192.png',
    'icons/lumidrom-512.png',
];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(kStore).then((store) => store.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('lumidrom-') && name !== kStore)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The stored files first; anything else from the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(kStore)
        .then((store) => store.match(event.request, { ignoreSearch: true }))
        .then((stored) => stored || fetch(event.request)));
});
