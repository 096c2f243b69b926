// What the browser tests and the benchmark share: a static file server on
// 127.0.0.1, Debian's Chromium, Firefox ESR and WebKitGTK started and stopped
// with their own empty profiles, a PNG reader, and the pictures
// lumidrom-render writes.

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

import { launchWebKit } from './webkit.mjs';

// The window's places the page was built with, the core's: geometry.json
// beside the page, each a size in CSS pixels ('window-width', ...).
export const kGeometry = JSON.parse(fs.readFileSync(path.join(webDir(), 'geometry.json'), 'utf8'));
// The drawing area's size, the scene's pictures' too.
export const kWidth = kGeometry['drawing-width'];
export const kHeight = kGeometry['drawing-height'];
export const kKinds = ['Kontinuum', 'Absorption', 'Emission'];
// How long to wait at most for one thing to happen (the page to start, say):
// the test budget's LUMIDROM_E2E_WAIT seconds.
export const kWaitMs = Number(process.env.LUMIDROM_E2E_WAIT || 60) * 1000;

// Where the build put the page: LUMIDROM_WEB_DIR holds site/ and lumidrom.html.
export function webDir() {
    const dir = process.env.LUMIDROM_WEB_DIR;
    if (!dir || !fs.existsSync(path.join(dir, 'lumidrom.html')))
        throw new Error('LUMIDROM_WEB_DIR must name the web build folder (with lumidrom.html and site/)');
    return dir;
}

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json',
};

// Serves a folder on a free port of 127.0.0.1; extra maps URL paths to
// texts served as HTML (a blank comparison page, say). With plainHeaders the
// files go out as many servers send them by default: an old Last-Modified
// and no Cache-Control, which lets browsers cache them heuristically;
// headers are sent with every file (a Content-Security-Policy, say).
export async function serve(folder, extra = {}, { plainHeaders = false, headers = {} } = {}) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        let name = decodeURIComponent(url.pathname);
        if (extra[name] !== undefined) {
            response.writeHead(200, { 'Content-Type': kTypes['.html'], 'Cache-Control': 'no-store' });
            response.end(extra[name]);
            return;
        }
        if (name.endsWith('/'))
            name += 'index.html';
        const file = path.join(root, path.normalize(name));
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, {
            'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
            'Content-Length': fs.statSync(file).size,
            ...(plainHeaders ? { 'Last-Modified': 'Mon, 04 Mar 2024 08:00:00 GMT' } : { 'Cache-Control': 'no-store' }),
            ...headers,
        });
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((resolve) => {
            server.closeAllConnections?.();
            server.close(resolve);
        }),
    };
}

// Debian's Chromium, headless, with a fresh profile that is removed again.
export async function launch({ lang = 'en-US', extraArgs = [] } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.LUMIDROM_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        protocolTimeout: 3 * kWaitMs,
        args: [
            '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            // A browser takes its language from --lang; headless Chromium from --accept-lang.
            `--lang=${lang}`, `--accept-lang=${lang}`, ...extraArgs,
        ],
        env: { ...process.env, LANG: lang.replace('-', '_') + '.UTF-8', LANGUAGE: lang.replace('-', '_') },
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        try {
            await close();
        } finally {
            fs.rmSync(profile, { recursive: true, force: true });
        }
    };
    return browser;
}

// Debian's Firefox ESR, headless, over WebDriver BiDi, with a fresh profile;
// its language is the one it asks web sites for.
export async function launchFirefox({ lang = 'en-US' } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.LUMIDROM_FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        userDataDir: profile,
        protocolTimeout: 3 * kWaitMs,
        extraPrefsFirefox: {
            'intl.accept_languages': lang,
            'intl.locale.requested': lang,
            'browser.shell.checkDefaultBrowser': false,
            'datareporting.policy.dataSubmissionEnabled': false,
        },
        env: { ...process.env, LANG: lang.replace('-', '_') + '.UTF-8' },
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        try {
            await close();
        } finally {
            fs.rmSync(profile, { recursive: true, force: true });
        }
    };
    return browser;
}

// The engines the page is tested in; LUMIDROM_ENGINE picks one for a run.
export const kEngines = ['chromium', 'firefox', 'webkit'];
export function engine() {
    const name = process.env.LUMIDROM_ENGINE || 'chromium';
    if (!kEngines.includes(name))
        throw new Error(`LUMIDROM_ENGINE must be one of ${kEngines.join(', ')}, not ${name}`);
    return name;
}

// One browser of the engine; scale (device pixels per CSS pixel) matters only
// to WebKit, whose scale is the desktop's (the other engines emulate one per page).
export function launchEngine(name, { lang = 'en-US', scale = 1 } = {}) {
    if (name === 'firefox')
        return launchFirefox({ lang });
    if (name === 'webkit')
        return launchWebKit({ lang, scale, waitMs: kWaitMs });
    return launch({ lang });
}

// What the screen shows in a box of the viewport (CSS pixels), as RGBA in
// device pixels: { width, height, rgba, ratio, x, y } with the box's exact
// place in device pixels.
export async function screenPart(page, box) {
    const ratio = await page.evaluate(() => window.devicePixelRatio);
    const shot = readPng(Buffer.from(await page.screenshot({ type: 'png' })));
    const x = box.x * ratio, y = box.y * ratio;
    const left = Math.floor(x), top = Math.floor(y);
    const width = Math.min(shot.width, Math.ceil((box.x + box.width) * ratio)) - left;
    const height = Math.min(shot.height, Math.ceil((box.y + box.height) * ratio)) - top;
    const rgba = Buffer.alloc(width * height * 4);
    for (let row = 0; row < height; ++row)
        shot.rgba.copy(rgba, row * width * 4, ((top + row) * shot.width + left) * 4, ((top + row) * shot.width + left + width) * 4);
    return { width, height, rgba, ratio, x: x - left, y: y - top, shot };
}

// Opens the page and waits until the core has drawn (or reported a failure).
export async function openPage(browser, url, { viewport = { width: 1024, height: 768 }, before } = {}) {
    const page = await browser.newPage();
    page.setDefaultTimeout(kWaitMs);
    await page.setViewport(viewport);
    if (before)
        await before(page);
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.state !== undefined, { timeout: kWaitMs });
    return page;
}

// --- PNG --------------------------------------------------------------------

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Reads an 8-bit, non-interlaced PNG (grey, RGB, palette, grey+alpha, RGBA)
// into RGBA bytes.
export function readPng(bytes) {
    if (bytes.readUInt32BE(0) !== 0x89504e47)
        throw new Error('not a PNG file');
    let offset = 8, width = 0, height = 0, depth = 0, type = 0, interlace = 0;
    let palette = null, transparency = null;
    const data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const name = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (name === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            depth = body[8];
            type = body[9];
            interlace = body[12];
        } else if (name === 'PLTE') {
            palette = body;
        } else if (name === 'tRNS') {
            transparency = body;
        } else if (name === 'IDAT') {
            data.push(body);
        }
        offset += 12 + length;
    }
    if (depth !== 8 || interlace !== 0)
        throw new Error(`PNG with bit depth ${depth}, interlace ${interlace} is not read here`);
    const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? rows[y * stride + x - channels] : 0;
            const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
            const value = line[x];
            rows[y * stride + x] = (filter === 0 ? value : filter === 1 ? value + a : filter === 2 ? value + b
                : filter === 3 ? value + ((a + b) >> 1) : value + paeth(a, b, c)) & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        const s = rows.subarray(i * channels, (i + 1) * channels);
        let pixel;
        if (type === 0) pixel = [s[0], s[0], s[0], 255];
        else if (type === 2) pixel = [s[0], s[1], s[2], 255];
        else if (type === 3) pixel = [palette[s[0] * 3], palette[s[0] * 3 + 1], palette[s[0] * 3 + 2],
            transparency && s[0] < transparency.length ? transparency[s[0]] : 255];
        else if (type === 4) pixel = [s[0], s[0], s[0], s[1]];
        else pixel = [s[0], s[1], s[2], s[3]];
        rgba.set(pixel, i * 4);
    }
    return { width, height, rgba };
}

export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// --- the pictures of lumidrom-render ------------------------------------------

// The file name lumidrom-render --all gives a scene: "emission-natrium.png".
export function sceneFileName(kind, entry) {
    const plain = entry.trim().toLowerCase()
        .replaceAll('ä', 'ae').replaceAll('ö', 'oe').replaceAll('ü', 'ue').replaceAll('ß', 'ss');
    return `${kKinds[kind - 1].toLowerCase()}-${plain.replace(/[^a-z0-9]/g, '-')}.png`;
}

// Every scene as lumidrom-render writes it (LUMIDROM_RENDER names the
// program): a function (kind, entry) -> { rgba, hash }.
export function referenceScenes() {
    const program = process.env.LUMIDROM_RENDER;
    if (!program || !fs.existsSync(program))
        throw new Error('LUMIDROM_RENDER must name the lumidrom-render program of the desktop build');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-scenes-'));
    try {
        execFileSync(program, ['--all', dir], {
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'C.UTF-8' },
            stdio: ['ignore', 'ignore', 'inherit'],
        });
        const scenes = new Map();
        for (const name of fs.readdirSync(dir).filter((file) => file.endsWith('.png'))) {
            const picture = readPng(fs.readFileSync(path.join(dir, name)));
            if (picture.width !== kWidth || picture.height !== kHeight)
                throw new Error(`${name}: ${picture.width} x ${picture.height}`);
            scenes.set(name, { rgba: picture.rgba, hash: sha256(picture.rgba) });
        }
        return (kind, entry) => {
            const scene = scenes.get(sceneFileName(kind, entry));
            if (!scene)
                throw new Error(`lumidrom-render wrote no ${sceneFileName(kind, entry)}`);
            return scene;
        };
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

// --- the page -----------------------------------------------------------------

// The SHA-256 of the drawing area's canvas pixels (RGBA), computed in the page.
export async function canvasHash(page) {
    return page.evaluate(async () => {
        const canvas = document.getElementById('PB5');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const digest = await crypto.subtle.digest('SHA-256', data);
        return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
    });
}

export async function canvasPixels(page) {
    const base64 = await page.evaluate(() => {
        const canvas = document.getElementById('PB5');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000)
            text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return btoa(text);
    });
    return Buffer.from(base64, 'base64');
}

// Where two RGBA pictures of the drawing area's size differ: a short text.
export function difference(actual, expected) {
    if (actual.length !== expected.length)
        return `${actual.length / 4} pixels instead of ${expected.length / 4}`;
    let count = 0, first = -1;
    for (let i = 0; i < actual.length; i += 4) {
        if (actual.readUInt32BE(i) !== expected.readUInt32BE(i)) {
            if (first < 0)
                first = i / 4;
            ++count;
        }
    }
    if (count === 0)
        return 'none';
    const x = first % kWidth, y = Math.floor(first / kWidth);
    const hex = (b, i) => b.subarray(i * 4, i * 4 + 4).toString('hex');
    return `${count} pixels differ, the first at (${x}, ${y}): ${hex(actual, first)} instead of ${hex(expected, first)}`;
}

export const state = (page) => page.evaluate(() => window.lumidrom.state());
export const options = (page, id) => page.$$eval(`#${id} [role="option"]`, (all) => all.map((o) => o.textContent));
