// The served site and the single file under what schools' servers, networks
// and copies do to them: a strict Content-Security-Policy, files damaged on
// the server and mended, a copy of lumidrom.html cut short, a new build
// between two visits. Run with LUMIDROM_ENGINE=chromium or firefox; needs
// LUMIDROM_WEB_DIR and LUMIDROM_RENDER, as the page's other tests.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
    canvasHash, canvasPixels, difference, engine, kWaitMs, launchEngine, referenceScenes, screenPart, serve, sha256,
    webDir,
} from './support.mjs';

// The header the README gives for a school's server.
const kPolicy = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
    "connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; form-action 'none'; " +
    "frame-ancestors 'none'";
// The kind selector's three items in the window, as the window places them.
const kItems = [[727, 34, 137, 18], [727, 54, 137, 18], [727, 74, 137, 18]];

const kEngine = engine();
const dir = webDir();
const site = path.join(dir, 'site');
let reference;
let browser;

before(async () => {
    reference = referenceScenes()(1, ' Festkörper');
    browser = await launchEngine(kEngine, { lang: 'en-US' });
});

after(async () => {
    await browser?.close();
});

const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

// Waits until condition() holds, asking again while the page reloads itself.
async function eventually(condition, what, why = () => '') {
    const deadline = Date.now() + kWaitMs;
    for (;;) {
        try {
            if (await condition())
                return;
        } catch (error) {
            // The page was navigating; ask again.
        }
        if (Date.now() > deadline)
            assert.fail(`${kEngine}: ${what} did not happen within ${kWaitMs} ms ${why()}`);
        await sleep(100);
    }
}

// A copy of the served folder that a test may damage, and its server: as
// many servers send files (an old Last-Modified, no Cache-Control), so that
// the browser's own cache would keep a damaged file too.
async function siteCopy(options = { plainHeaders: true }) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-site-'));
    fs.cpSync(site, copy, { recursive: true });
    const server = await serve(copy, {}, options);
    return {
        dir: copy, url: server.url, close: async () => {
            await server.close();
            fs.rmSync(copy, { recursive: true, force: true });
        },
    };
}

// A page in a browser context of its own: its own service worker and stores.
async function contextPage() {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.setDefaultTimeout(kWaitMs);
    await page.setViewport({ width: 1024, height: 768 });
    return { context, page };
}

async function visit(page, url, how = (p) => p.goto(url)) {
    await how(page);
    await page.waitForFunction(() => document.documentElement.dataset.state !== undefined, { timeout: kWaitMs });
    return page.evaluate(() => document.documentElement.dataset.state);
}

// Until the page's service worker is installed or has given up.
const workerSettled = (page) => page.evaluate(async () => {
    if (document.readyState !== 'complete')
        await new Promise((resolve) => window.addEventListener('load', resolve));
    const registration = await navigator.serviceWorker.register('sw.js');
    const worker = registration.installing || registration.waiting || registration.active;
    while (worker.state === 'installing' || worker.state === 'installed' || worker.state === 'activating')
        await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
    return worker.state;
});

// The kind selector's items where the window places them, relative to it.
const itemBoxes = (page) => page.evaluate(() => {
    const window = document.getElementById('phy3').getBoundingClientRect();
    return Array.from(document.querySelectorAll('#RG10 label'), (label) => {
        const r = label.getBoundingClientRect();
        return [r.left - window.left, r.top - window.top, r.width, r.height].map(Math.round);
    });
});

// The page started: ready, no message, the kind selector in place and the
// first scene on the drawing area, byte for byte.
async function expectWorking(page, what) {
    const [state, message] = await page.evaluate(() => [document.documentElement.dataset.state,
        document.getElementById('message').hidden ? '' : document.getElementById('message').textContent]);
    assert.deepEqual([state, message], ['ready', ''], `${kEngine}, ${what}`);
    assert.deepEqual(await itemBoxes(page), kItems, `${kEngine}, ${what}: the kind selector's items`);
    if (await canvasHash(page) !== reference.hash)
        assert.fail(`${kEngine}, ${what}: ${difference(await canvasPixels(page), reference.rgba)}`);
}

// Every file of the folder, by its address in the site, with its SHA-256.
function siteHashes(folder) {
    const hashes = {};
    for (const name of fs.readdirSync(folder, { recursive: true })) {
        const file = path.join(folder, name);
        if (fs.statSync(file).isFile() && name !== 'sw.js')
            hashes[name.split(path.sep).join('/')] = sha256(fs.readFileSync(file));
    }
    return hashes;
}

// What the service worker's store holds: address in the site -> SHA-256.
const storedHashes = (page) => page.evaluate(async () => {
    const hashes = {};
    for (const name of await caches.keys()) {
        const store = await caches.open(name);
        for (const request of await store.keys()) {
            const bytes = await (await store.match(request)).arrayBuffer();
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
            const address = request.url.slice(new URL('./', location.href).href.length);
            hashes[address === '' ? './' : address] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
        }
    }
    return hashes;
});

describe(`under a strict Content-Security-Policy in ${kEngine}`, () => {
    // Each violation the page meets, as the page's own event reports it.
    const watch = async (page) => {
        const messages = [];
        page.on('console', (message) => {
            if (/Content.Security.Policy/i.test(message.text()))
                messages.push(message.text());
        });
        await page.evaluateOnNewDocument(() => {
            window.violations = [];
            document.addEventListener('securitypolicyviolation',
                (event) => window.violations.push(`${event.effectiveDirective} ${event.blockedURI}`));
        });
        return async () => [...(await page.evaluate(() => window.violations)), ...messages];
    };

    // What the screen shows of the kind selector's items (circles, texts,
    // the focus frame) and of the substance list's border, the page in front
    // (the focus frame is drawn in the focused window only). Not the group's
    // rounded frame, whose corner pixels Chromium smooths a little
    // differently from page to page.
    const column = async (page) => {
        await page.bringToFront();
        const boxes = await page.evaluate(() => Array.from(document.querySelectorAll('#RG10 label, #LB6'), (element) => {
            const r = element.getBoundingClientRect();
            return { x: r.left, y: r.top, width: r.width, height: r.height };
        }));
        const parts = [];
        for (const box of boxes)
            parts.push((await screenPart(page, box)).rgba);
        return Buffer.concat(parts);
    };
    // The pictures the column shows at the start are there to be drawn, and
    // two frames have passed since.
    const picturesCame = (page) => page.evaluate(async () => {
        for (const name of ['radio.png', 'radio-checked.png', 'focus-71.svg', 'sunken.svg']) {
            const picture = new Image();
            picture.src = 'images/' + name;
            await picture.decode();
        }
        await new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); });
    });
    // Whether the two pages show the same; else how much differs, in `differs`.
    let differs = '';
    const sameColumns = async (page, plainPage) => {
        const [actual, wanted] = [await column(page), await column(plainPage)];
        if (actual.equals(wanted))
            return true;
        let count = 0;
        for (let i = 0; i < Math.min(actual.length, wanted.length); i += 4)
            count += actual.readUInt32BE(i) !== wanted.readUInt32BE(i) ? 1 : 0;
        differs = `(${count} pixels differ)`;
        return false;
    };

    test('the site starts, draws the kind selector with its circles as without the policy, and breaks no rule', async () => {
        const plain = await siteCopy({});
        const strict = await siteCopy({ headers: { 'Content-Security-Policy': kPolicy } });
        const { context, page } = await contextPage();
        const { context: plainContext, page: plainPage } = await contextPage();
        try {
            const violations = await watch(page);
            assert.equal(await visit(page, strict.url), 'ready');
            await expectWorking(page, 'under the policy');
            assert.equal(await visit(plainPage, plain.url), 'ready');
            await workerSettled(plainPage);
            // Pictures come in after the page is ready; the two columns
            // must meet, with the circles, the focus frame and the borders.
            await picturesCame(plainPage);
            await picturesCame(page);
            await eventually(() => sameColumns(page, plainPage), 'the same control column as without the policy',
                () => differs);
            // Once more from the service worker's store, which keeps the header.
            assert.equal(await workerSettled(page), 'activated');
            assert.equal(await visit(page, strict.url, (p) => p.reload()), 'ready');
            assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
            await expectWorking(page, 'under the policy, from the store');
            await picturesCame(page);
            await eventually(() => sameColumns(page, plainPage), 'the same control column from the store',
                () => differs);
            assert.deepEqual(await violations(), []);
        } finally {
            await context.close();
            await plainContext.close();
            await strict.close();
            await plain.close();
        }
    });

    test('a policy that blocks a part of the page is not called ready: the page says so in German', async () => {
        const strict = await siteCopy({ headers: { 'Content-Security-Policy': kPolicy.replace("img-src 'self'", "img-src 'none'") } });
        const { context, page } = await contextPage();
        try {
            await visit(page, strict.url);
            await eventually(async () => await page.evaluate(() => document.documentElement.dataset.state) === 'failed',
                'the page called failed');
            assert.match(await page.$eval('#message', (m) => (m.hidden ? '' : m.textContent)),
                /^Der Browser hat einen Teil von Lumidrom gesperrt, weil die Sicherheitsregeln des Servers/);
        } finally {
            await context.close();
            await strict.close();
        }
    });

    test('the single file carries its own policy, with the hashes of its scripts and styles, and breaks no rule', async () => {
        const html = fs.readFileSync(path.join(dir, 'lumidrom.html'), 'utf8');
        assert.match(html, /<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'sha256-[^"]*; style-src( 'sha256-[^']*')+; img-src data:;/);
        const { context, page } = await contextPage();
        try {
            const violations = await watch(page);
            assert.equal(await visit(page, pathToFileURL(path.join(dir, 'lumidrom.html')).href), 'ready');
            await expectWorking(page, 'the single file');
            // The spectrometer's view: its styles and script are named too.
            await page.click('#spectrometer');
            await page.waitForFunction(() => Number(document.getElementById('view')?.dataset.drawn) > 0 &&
                document.documentElement.dataset.state === 'ready', { timeout: kWaitMs });
            assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('main')).display), 'flex');
            assert.deepEqual(await violations(), []);
        } finally {
            await context.close();
        }
    });
});

// --- files damaged on the server ----------------------------------------------

// The bytes of a WebAssembly module with 40 bytes of its data section
// inverted: the module still compiles.
function flipData(bytes) {
    const damaged = Buffer.from(bytes);
    let at = 8;
    while (at < damaged.length) {
        const id = damaged[at++];
        let size = 0, shift = 0, byte;
        do {
            byte = damaged[at++];
            size |= (byte & 0x7f) << shift;
            shift += 7;
        } while (byte & 0x80);
        if (id === 11) {
            const middle = at + (size >> 1);
            for (let i = middle; i < middle + 40; ++i)
                damaged[i] ^= 0xff;
            return damaged;
        }
        at += size;
    }
    throw new Error('lumidrom-core.wasm has no data section');
}
const cut = (bytes) => bytes.subarray(0, bytes.length >> 1);

describe(`files damaged on the server, then mended, in ${kEngine}`, () => {
    // [file, damage, what the damaged visit says of it, or null where the
    // page cannot know]: served so with a Content-Length that matches.
    for (const [name, damage, how, says] of [
        ['lumidrom-core.js', cut, 'cut short', /^Der Rechenkern von Lumidrom konnte nicht geladen werden\./],
        ['styles.css', cut, 'cut short', /^Die Gestaltung von Lumidrom \(styles\.css\) ist nicht vollständig angekommen;/],
        ['manifest.webmanifest', cut, 'cut short', null],
        ['icons/lumidrom-192.png', cut, 'cut short', null],
        ['lumidrom-core.wasm', flipData, 'with 40 bytes of its data section inverted', null],
    ]) {
        test(`${name} ${how}: after one visit and the mending, the page works and keeps the whole files`, async () => {
            const copy = await siteCopy();
            const file = path.join(copy.dir, name);
            const intact = fs.readFileSync(file);
            const { context, page } = await contextPage();
            try {
                fs.writeFileSync(file, damage(intact));
                const state = await visit(page, copy.url);
                if (says) {
                    assert.equal(state, 'failed', `${kEngine}: the damaged visit is not called ready`);
                    assert.match(await page.$eval('#message', (m) => (m.hidden ? '' : m.textContent)), says);
                }
                await workerSettled(page);
                fs.writeFileSync(file, intact);
                // Three reloads, as a visitor told to reload might: the page
                // works after them at the latest, and from then on.
                for (let reload = 0; reload < 3; ++reload) {
                    await visit(page, copy.url, (p) => p.reload());
                    await workerSettled(page);
                }
                await expectWorking(page, `${name} mended`);
                const wanted = siteHashes(copy.dir);
                let stored;
                await eventually(async () => {
                    stored = await storedHashes(page);
                    return Object.entries(wanted).every(([address, hash]) => stored[address] === hash);
                }, `the store holding every file whole (it holds ${JSON.stringify(stored)})`);
                assert.equal(stored['./'], wanted['index.html']);
            } finally {
                await context.close();
                await copy.close();
            }
        });
    }
});

// --- a copy of the single file cut short ----------------------------------------

describe(`a copy of lumidrom.html cut short or damaged, from a file in ${kEngine}`, () => {
    const whole = fs.readFileSync(path.join(dir, 'lumidrom.html'));
    const inCore = whole.indexOf('>', whole.indexOf('id="lumidrom-core-wasm"')) + 1000;
    // [what, the damaged file]
    for (const [what, bytes] of [
        ...[10, 50, 97, 99.9].map((percent) => [`cut at ${percent} %`, whole.subarray(0, Math.floor(whole.length * percent / 100))]),
        ['with a letter of its core changed', Buffer.concat([whole.subarray(0, inCore),
            Buffer.from(whole[inCore] === 0x41 ? 'B' : 'A'), whole.subarray(inCore + 1)])],
    ]) {
        test(`${what}: the German message to copy the file again`, async () => {
            const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-file-'));
            const { context, page } = await contextPage();
            try {
                fs.writeFileSync(path.join(folder, 'lumidrom.html'), bytes);
                assert.equal(await visit(page, pathToFileURL(path.join(folder, 'lumidrom.html')).href), 'failed');
                const shown = await page.$eval('#message', (m) => [m.hidden, m.textContent]);
                assert.equal(shown[0], false, `${kEngine}, ${what}: the message is shown`);
                assert.match(shown[1], /die Datei lumidrom\.html erneut kopieren\.$/, `${kEngine}, ${what}`);
            } finally {
                await context.close();
                fs.rmSync(folder, { recursive: true, force: true });
            }
        });
    }
});

// --- a new build --------------------------------------------------------------------

describe(`a new build in ${kEngine}`, () => {
    test('reaches a visitor in the first visit after it: the page loads once more into it', async () => {
        const copy = await siteCopy();
        const { context, page } = await contextPage();
        try {
            assert.equal(await visit(page, copy.url), 'ready');
            assert.equal(await workerSettled(page), 'activated');
            // The next build: another script, its hash and another version.
            const script = path.join(copy.dir, 'lumidrom.js');
            const before = sha256(fs.readFileSync(script));
            fs.appendFileSync(script, "\ndocument.documentElement.dataset.build = 'next';\n");
            const worker = path.join(copy.dir, 'sw.js');
            fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8')
                .replace(before, sha256(fs.readFileSync(script)))
                .replace(/const kStore = '([^']*)'/, "const kStore = '$1-next'"));
            await visit(page, copy.url);
            await eventually(async () => await page.evaluate(() => document.documentElement.dataset.build) === 'next',
                'the new build on the screen');
            assert.equal(await visit(page, copy.url, async () => {}), 'ready');
            await expectWorking(page, 'the new build');
        } finally {
            await context.close();
            await copy.close();
        }
    });
});
