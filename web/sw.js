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

// A file is kept only when it came whole: a good answer, as many bytes as
// the server announced (unless it compressed them), and the core only when
// it compiles. A damaged file kept would be served on every later visit.
async function whole(name, response) {
    if (!response.ok)
        return false;
    const bytes = await response.clone().arrayBuffer();
    const announced = response.headers.get('Content-Length');
    if (announced !== null && !response.headers.get('Content-Encoding') && Number(announced) !== bytes.byteLength)
        return false;
    if (name.endsWith('.wasm')) {
        try {
            await WebAssembly.compile(bytes);
        } catch (error) {
            return false;
        }
    }
    return true;
}

// From the server itself, not the browser's cache: a server that sends an
// old Last-Modified and no Cache-Control lets the browser keep the previous
// build's files fresh for a long time.
async function fetchWhole(name) {
    const response = await fetch(name, { cache: 'reload' });
    if (!(await whole(name, response)))
        throw new Error(name + ' came damaged or incomplete (HTTP ' + response.status + ')');
    return response;
}

// The new files are stored only when every one came whole; otherwise this
// version is not installed, and the page keeps loading from the server.
self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const responses = await Promise.all(kFiles.map(fetchWhole));
        const store = await caches.open(kStore);
        await Promise.all(kFiles.map((name, i) => store.put(name, responses[i])));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('lumidrom-') && name !== kStore)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page's file a request asks for, as kFiles names it, or null.
function pageFile(url) {
    const name = url.split(/[?#]/)[0].slice(self.registration.scope.length);
    const file = name === '' ? './' : name;
    return kFiles.includes(file) ? file : null;
}

// The stored files first; anything else from the network. A page file
// missing from the store (the page drops a core it could not start) comes
// from the server itself, not from the browser's cache, which may still
// hold the damaged copy, and is kept again once it comes whole.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith((async () => {
        const store = await caches.open(kStore);
        const stored = await store.match(event.request, { ignoreSearch: true });
        if (stored)
            return stored;
        const file = pageFile(event.request.url);
        const response = await (file ? fetch(event.request, { cache: 'reload' }) : fetch(event.request));
        if (file) {
            const copy = response.clone();
            event.waitUntil(whole(file, copy).then((ok) => (ok ? store.put(file, copy) : undefined)).catch(() => {}));
        }
        return response;
    })());
});
