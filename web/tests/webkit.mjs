// WebKitGTK for the browser tests: Debian's WebKitWebDriver with its
// MiniBrowser on an Xvfb display of its own, spoken to with plain WebDriver
// HTTP. The browser it returns offers the part of puppeteer's Page that the
// tests use (evaluate, $eval, click, focus, keyboard, mouse, screenshot,
// setViewport), so one test text runs in every engine.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const kElement = 'element-6066-11e4-a52e-4f735466cecf';

// WebDriver's codes for the named keys puppeteer takes by name.
const kKeys = {
    Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
    Escape: '\uE00C', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012',
    ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', F11: '\uE03B',
};
const keyValue = (key) => kKeys[key] ?? key;

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// Starts Xvfb on a free display; resolves to { display, stop }.
function startXvfb() {
    return new Promise((resolve, reject) => {
        const fd = 3;
        const child = spawn('Xvfb', ['-displayfd', String(fd), '-screen', '0', '2000x1400x24', '-nolisten', 'tcp'],
            { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
        let text = '';
        child.on('error', reject);
        child.on('exit', (code) => reject(new Error(`Xvfb ended with ${code} before it was ready`)));
        child.stdio[fd].on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n'))
                resolve({ display: `:${text.trim()}`, stop: () => child.kill() });
        });
    });
}

async function waitForDriver(url, waitMs) {
    const end = Date.now() + waitMs;
    for (;;) {
        try {
            const response = await fetch(`${url}/status`);
            if (response.ok && (await response.json()).value?.ready)
                return;
        } catch {
            // not listening yet
        }
        if (Date.now() > end)
            throw new Error(`WebKitWebDriver did not answer at ${url} within ${waitMs} ms`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

class Session {
    constructor(url, id) {
        this.url = `${url}/session/${id}`;
    }

    async call(method, route, body) {
        const response = await fetch(this.url + route, {
            method,
            headers: { 'Content-Type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const answer = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${method} ${route}: ${answer.value?.error}: ${answer.value?.message}`);
        return answer.value;
    }

    async actions(...sources) {
        await this.call('POST', '/actions', { actions: sources });
    }
}

const serialise = (fn) => (typeof fn === 'function' ? fn.toString() : `() => (${fn})`);

// The page in the session's one window, with puppeteer's names.
class Page {
    constructor(session) {
        this.session = session;
        this.keyboard = {
            down: (key) => this.keys([{ type: 'keyDown', value: keyValue(key) }]),
            up: (key) => this.keys([{ type: 'keyUp', value: keyValue(key) }]),
            press: (key) => this.keys([{ type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }]),
        };
        this.mouse = {
            click: (x, y, { count = 1 } = {}) => this.pointer(
                { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }, 0, count),
        };
    }

    setDefaultTimeout() {}

    keys(list) {
        return this.session.actions({ type: 'key', id: 'keyboard', actions: list });
    }

    pointer(move, button, count = 1) {
        const press = [{ type: 'pointerDown', button }, { type: 'pointerUp', button }];
        return this.session.actions({
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [move, ...Array.from({ length: count }, () => press).flat()],
        });
    }

    async goto(url) {
        await this.session.call('POST', '/url', { url });
    }

    async evaluate(fn, ...args) {
        const script = `const done = arguments[arguments.length - 1];
            const args = Array.prototype.slice.call(arguments, 0, -1);
            Promise.resolve().then(() => (${serialise(fn)}).apply(null, args))
                .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`;
        const answer = await this.session.call('POST', '/execute/async', { script, args });
        if (answer.error !== undefined)
            throw new Error(`in the page: ${answer.error}`);
        return answer.value === null ? undefined : answer.value;
    }

    $eval(selector, fn, ...args) {
        return this.evaluate((s, source, rest) => {
            const element = document.querySelector(s);
            if (!element)
                throw new Error(`no element ${s}`);
            return (0, eval)(`(${source})`)(element, ...rest);
        }, selector, serialise(fn), args);
    }

    $$eval(selector, fn, ...args) {
        return this.evaluate((s, source, rest) => (0, eval)(`(${source})`)(Array.from(document.querySelectorAll(s)), ...rest),
            selector, serialise(fn), args);
    }

    async title() {
        return this.session.call('GET', '/title');
    }

    async element(selector) {
        const found = await this.session.call('POST', '/element', { using: 'css selector', value: selector });
        return found[kElement];
    }

    async focus(selector) {
        await this.evaluate((s) => document.querySelector(s).focus(), selector);
    }

    async click(selector, { button = 'left' } = {}) {
        const element = await this.element(selector);
        // As puppeteer does: into view first, also inside a scrolled list.
        await this.evaluate((s) => document.querySelector(s).scrollIntoView({ block: 'nearest' }), selector);
        if (button === 'left') {
            await this.session.call('POST', `/element/${element}/click`, {});
            return;
        }
        await this.pointer({ type: 'pointerMove', x: 0, y: 0, origin: { [kElement]: element } },
            { left: 0, middle: 1, right: 2 }[button]);
    }

    async waitForFunction(fn, { timeout }) {
        const end = Date.now() + timeout;
        while (!(await this.evaluate(fn))) {
            if (Date.now() > end)
                throw new Error(`waited ${timeout} ms for ${serialise(fn)}`);
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }

    // The window's size is set so that its viewport has the size asked for
    // (the window's own bars take the rest). A window just back from full
    // screen takes a moment before it follows.
    async setViewport({ width, height }) {
        let rect = { width, height: height + 100 };
        let inner = [];
        for (let round = 0; round < 20; ++round) {
            await this.session.call('POST', '/window/rect', { x: 0, y: 0, ...rect });
            inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
            if (inner[0] === width && inner[1] === height)
                return;
            const outer = await this.session.call('GET', '/window/rect');
            if (outer.width === rect.width && outer.height === rect.height)
                rect = { width: rect.width + width - inner[0], height: rect.height + height - inner[1] };
            else
                await new Promise((resolve) => setTimeout(resolve, 100));
        }
        throw new Error(`the WebKit window does not give a viewport of ${width} x ${height}, but ${inner.join(' x ')}`);
    }

    // The viewport as a PNG, in device pixels.
    async screenshot() {
        return Buffer.from(await this.session.call('GET', '/screenshot'), 'base64');
    }

    async close() {
        await this.session.call('POST', '/url', { url: 'about:blank' });
    }
}

// One MiniBrowser under WebKitWebDriver on its own Xvfb; lang is the
// browser's language (from the environment, as a desktop session gives it),
// scale its device pixels per CSS pixel (a whole number, as GTK scales).
export async function launchWebKit({ lang = 'en-US', scale = 1, waitMs = 60000 } = {}) {
    const xvfb = await startXvfb();
    const home = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-webkit-'));
    const port = await freePort();
    const locale = lang.replace('-', '_');
    const driver = spawn(process.env.LUMIDROM_WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`], {
        stdio: 'ignore',
        env: {
            ...process.env, DISPLAY: xvfb.display, LANG: `${locale}.UTF-8`, LANGUAGE: locale, LC_ALL: `${locale}.UTF-8`,
            GDK_SCALE: String(scale), HOME: home, XDG_CACHE_HOME: path.join(home, 'cache'),
            XDG_DATA_HOME: path.join(home, 'data'), XDG_CONFIG_HOME: path.join(home, 'config'),
            WEBKIT_DISABLE_COMPOSITING_MODE: '1',
        },
    });
    const url = `http://127.0.0.1:${port}`;
    const stop = () => {
        driver.kill();
        xvfb.stop();
        fs.rmSync(home, { recursive: true, force: true });
    };
    try {
        await waitForDriver(url, waitMs);
        const response = await fetch(`${url}/session`, {
            method: 'POST',
            headers: { 'Content-Type': 'application/json' },
            body: JSON.stringify({
                capabilities: {
                    alwaysMatch: {
                        'webkitgtk:browserOptions': {
                            binary: process.env.LUMIDROM_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                            args: ['--automation'],
                        },
                    },
                },
            }),
        });
        const created = await response.json();
        if (!response.ok)
            throw new Error(`WebKitWebDriver: no session: ${created.value?.message}`);
        const session = new Session(url, created.value.sessionId);
        await session.call('POST', '/timeouts', { script: 3 * waitMs, pageLoad: 3 * waitMs });
        const page = new Page(session);
        return {
            engine: 'webkit',
            newPage: async () => page,
            close: async () => {
                try {
                    await session.call('DELETE', '');
                } finally {
                    stop();
                }
            },
        };
    } catch (error) {
        stop();
        throw error;
    }
}
