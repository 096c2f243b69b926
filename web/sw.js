// Keeps the page's files for use without a network. The version changes
// with every build whose files differ, so a new build replaces the old files
// and the old store is dropped.
'use strict';

const kStore = 'lumidrom-@LUMIDROM_SITE_VERSION@';
// Every file of the site with the SHA-256 of its bytes as this build made
// them ('./' is index.html).
const kFiles = new Map(Object.entries({
@LUMIDROM_SITE_FILES@
}));

function hex(digest) {
    return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file is kept only when it came whole and unchanged: a good answer whose
// bytes have this build's hash. A damaged file kept would be served on every
// later visit; one the server cut short, or a core with flipped bytes that
// still compiles, is refused as surely as a failed request.
async function whole(name, response) {
    if (!response.ok || !kFiles.has(name))
        return false;
    const bytes = await response.clone().arrayBuffer();
    return hex(await crypto.subtle.digest('SHA-256', bytes)) === kFiles.get(name);
}

// From the server itself, not the browser's cache: a server that sends an
// old Last-Modified and no Cache-Control lets the browser keep the previous
// build's files fresh for a long time. Fetched so, the browser's cache takes
// the server's copy too.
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
        const names = Array.from(kFiles.keys());
        const responses = await Promise.all(names.map(fetchWhole));
        const store = await caches.open(kStore);
        await Promise.all(names.map((name, i) => store.put(name, responses[i])));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('lumidrom-') && name !== kStore)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page that could not start asks for every file anew: the store is
// emptied and filled again from the server, with each file that comes whole.
self.addEventListener('message', (event) => {
    if (event.data !== 'refetch')
        return;
    event.waitUntil((async () => {
        await caches.delete(kStore);
        const store = await caches.open(kStore);
        await Promise.all(Array.from(kFiles.keys(), (name) => fetchWhole(name)
            .then((response) => store.put(name, response))
            .catch(() => {})));
    })());
});

// The page's file a request asks for, as kFiles names it, or null.
function pageFile(url) {
    const name = url.split(/[?#]/)[0].slice(self.registration.scope.length);
    const file = name === '' ? './' : name;
    return kFiles.has(file) ? file : null;
}

// The stored files first; anything else from the network. A page file
// missing from the store comes from the server itself, not from the
// browser's cache, which may still hold a damaged copy, and is kept once it
// comes whole. A visit to the page also asks whether a new build is there.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    if (event.request.mode === 'navigate')
        event.waitUntil(self.registration.update().catch(() => {}));
    event.respondWith((async () => {
        const store = await caches.open(kStore);
        const file = pageFile(event.request.url);
        const stored = file ? await store.match(file) : undefined;
        if (stored)
            return stored;
        const response = await (file ? fetch(event.request.url, { cache: 'reload' }) : fetch(event.request));
        if (file) {
            const copy = response.clone();
            event.waitUntil(whole(file, copy).then((ok) => (ok ? store.put(file, copy) : undefined)).catch(() => {}));
        }
        return response;
    })());
});
