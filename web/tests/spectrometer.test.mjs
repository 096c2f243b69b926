// The spectrometer's page in one engine (LUMIDROM_ENGINE: chromium, firefox
// or webkit): its picture against the one the desktop's core draws of the
// same view at the same size (LUMIDROM_SPECTROMETER_PICTURE names the
// program that writes it), zoom and the cursor by keys, the strips, the
// read-out a screen reader hears, and axe-core's rules. Needs
// LUMIDROM_WEB_DIR, as the page's other tests.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { engine, kWaitMs, launchEngine, openPage, serve, webDir } from './support.mjs';

const kEngine = engine();
const dir = webDir();
const kPicture = process.env.LUMIDROM_SPECTROMETER_PICTURE;
const kAxe = fs.readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
// The sodium doublet, nanometres.
const kSodium = [588.9965, 589.5932];

let server;
let browser;

before(async () => {
    if (!kPicture || !fs.existsSync(kPicture))
        throw new Error('LUMIDROM_SPECTROMETER_PICTURE must name the spectrometer_view_picture program');
    server = await serve(path.join(dir, 'site'));
    browser = await launchEngine(kEngine, { lang: 'en-US' });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

async function spectrometerPage(query = '') {
    const page = await openPage(browser, `${server.url}spektrometer.html${query}`);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready', `${kEngine}: the page started`);
    await page.focus('#view');
    return page;
}

// Presses the keys one after the other ("Shift+ArrowRight" with Shift held),
// each once the view has drawn.
async function press(page, keys) {
    for (const key of keys) {
        const drawn = await page.evaluate(() => document.getElementById('view').dataset.drawn);
        const modifiers = key.length > 1 ? key.split('+') : [key];
        const name = modifiers.pop();
        for (const modifier of modifiers)
            await page.keyboard.down(modifier);
        await page.keyboard.press(name);
        for (const modifier of modifiers.reverse())
            await page.keyboard.up(modifier);
        await page.waitForFunction(`document.getElementById('view').dataset.drawn !== '${drawn}'`, { timeout: kWaitMs });
    }
}

// The canvas: its size, its size on the screen in device pixels, the view
// it shows and its pixels (RGBA).
async function shown(page) {
    const canvas = await page.evaluate(() => {
        const view = document.getElementById('view');
        const box = view.getBoundingClientRect();
        const data = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000)
            text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return {
            width: view.width, height: view.height, ratio: window.devicePixelRatio,
            boxWidth: box.width, boxHeight: box.height,
            from: view.dataset.from, to: view.dataset.to, cursor: view.dataset.cursor, pixels: btoa(text),
        };
    });
    return { ...canvas, pixels: Buffer.from(canvas.pixels, 'base64') };
}

// The desktop core's picture of the view the canvas shows.
function corePicture(canvas) {
    return execFileSync(kPicture, [canvas.width, canvas.height, canvas.from, canvas.to, canvas.cursor].map(String),
        { maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'inherit'] });
}

function expectCorePicture(canvas, what) {
    assert.ok(Math.abs(canvas.width - canvas.boxWidth * canvas.ratio) < 1 &&
              Math.abs(canvas.height - canvas.boxHeight * canvas.ratio) < 1,
    `${kEngine}, ${what}: the canvas has ${canvas.width} x ${canvas.height} pixels on ` +
    `${canvas.boxWidth} x ${canvas.boxHeight} CSS pixels at ${canvas.ratio}`);
    const expected = corePicture(canvas);
    assert.equal(canvas.pixels.length, expected.length, `${kEngine}, ${what}: picture size`);
    let differ = 0, first = -1;
    for (let i = 0; i < expected.length; i += 4) {
        if (canvas.pixels.readUInt32BE(i) !== expected.readUInt32BE(i)) {
            if (first < 0)
                first = i / 4;
            ++differ;
        }
    }
    assert.equal(differ, 0, `${kEngine}, ${what}: ${differ} pixels differ from the core's, the first at ` +
        `(${first % canvas.width}, ${Math.floor(first / canvas.width)})`);
}

// The columns where lines lie in the emission strip (the one on black): the
// runs of lit columns along the middle row of its body, the cursor's magenta
// left out.
function emissionLineColumns(canvas) {
    const pixel = (x, y) => canvas.pixels.subarray((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3);
    const black = ([r, g, b]) => r === 0 && g === 0 && b === 0;
    const rows = [];
    for (let y = 0; y < canvas.height; ++y) {
        let count = 0;
        for (let x = 0; x < canvas.width; ++x)
            count += black(pixel(x, y)) ? 1 : 0;
        if (count > canvas.width * 0.8)
            rows.push(y);
    }
    assert.ok(rows.length > 0, `${kEngine}: no emission strip on black`);
    const y = rows[Math.floor(rows.length / 2)];
    const runs = [];
    let inside = false;
    for (let x = 0; x < canvas.width; ++x) {
        const [r, g, b] = pixel(x, y);
        const lit = !black([r, g, b]) && !(r === 255 && g === 0 && b === 255) && !(r > 200 && g > 200 && b > 200);
        if (lit && !inside)
            runs.push(x);
        inside = lit;
    }
    return runs;
}

const readout = (page) => page.evaluate(() => document.getElementById('readout').textContent);

async function expectReadout(page, expected, what) {
    try {
        await page.waitForFunction(`document.getElementById('readout').textContent === ${JSON.stringify(expected)}`,
            { timeout: kWaitMs });
    } catch (error) {
        assert.fail(`${kEngine}, ${what}: the read-out is "${await readout(page)}", not "${expected}"`);
    }
}

async function axeViolations(page) {
    if (!await page.evaluate(() => typeof window.axe === 'object'))
        await page.evaluate((source) => { (0, eval)(source); }, kAxe);  // as WebKit's driver takes it too
    return page.evaluate(async () => {
        const rules = window.axe.getRules().filter((rule) => !rule.tags.includes('wcag2aaa')).map((rule) => rule.ruleId);
        const result = await window.axe.run(document, { runOnly: { type: 'rule', values: rules } });
        return result.violations.map((v) => `${v.id}: ${v.nodes[0].target.join(' ')} ${v.nodes[0].failureSummary}`);
    });
}

describe(`the spectrometer's page in ${kEngine}`, () => {
    test('shows the core\'s picture; zoomed by keys to 586–592 nm it shows the sodium doublet as two lines', async () => {
        const page = await spectrometerPage();
        expectCorePicture(await shown(page), 'at first');
        // The cursor put in the middle, 580 nm, then on to 589 nm, then six halvings
        // about it: 585.7 to 592.0 nm. Two steps back leave the lines free.
        await press(page, [...Array(10).fill('ArrowRight'), ...Array(6).fill('+'), 'ArrowLeft', 'ArrowLeft']);
        const zoomed = await shown(page);
        const [from, to] = [Number(zoomed.from), Number(zoomed.to)];
        assert.ok(from >= 585 && from <= 586 && to >= 591.5 && to <= 593,
            `${kEngine}: zoomed to ${from} to ${to} nm`);
        assert.ok(kSodium.every((line) => line > from && line < to));
        expectCorePicture(zoomed, 'zoomed');
        const columns = emissionLineColumns(zoomed);
        assert.equal(columns.length, 2, `${kEngine}: line columns of the Natrium strip at ${columns.join(', ')}`);
        // Home shows the whole range again, with one column for both.
        await press(page, ['Home']);
        const whole = await shown(page);
        assert.deepEqual([whole.from, whole.to], ['380', '780']);
        expectCorePicture(whole, 'back to the whole range');
        await page.close();
    });

    // [query, keys, read-out]: the first key puts the cursor in the middle,
    // 580 nm, each further one moves it by 1 nm, with Shift by 0.1 nm; it
    // snaps to the D lines.
    const kReadouts = [
        ['', Array(10).fill('ArrowRight'), '589,0 nm: Fraunhofer D2 589,0 nm; Natrium 588,9965 nm'],
        ['?lang=en', Array(10).fill('ArrowRight'), '589.0 nm: Fraunhofer D2 589.0 nm; Sodium 588.9965 nm'],
        ['', [...Array(10).fill('ArrowRight'), ...Array(6).fill('Shift+ArrowRight')], '589,6 nm: Fraunhofer D1 589,5 nm; Natrium 589,5932 nm'],
    ];
    for (const [query, keys, expected] of kReadouts) {
        test(`the cursor's read-out after arrow keys${query ? ` (${query})` : ''}`, async () => {
            const page = await spectrometerPage(query);
            await press(page, keys);
            await expectReadout(page, expected, `after ${keys.length} keys`);
            await page.close();
        });
    }

    // [keys, range shown]: zoom about the middle, pan by a tenth up to the
    // end, out to the whole axis and back.
    const kRanges = [
        [['+'], [480, 680]],
        [['Control+ArrowRight', 'Control+ArrowRight'], [430, 830]],
        [['-'], [200, 830]],
        [['+', '+', 'Home'], [380, 780]],
    ];
    test('keys zoom and pan the view; a click puts the cursor; the wheel zooms about the pointer', async () => {
        const page = await spectrometerPage();
        for (const [keys, expected] of kRanges) {
            await press(page, ['Home', ...keys]);
            const canvas = await shown(page);
            assert.deepEqual([Number(canvas.from), Number(canvas.to)].map((nm) => Math.round(nm * 1000) / 1000),
                expected, `${kEngine}: after ${keys.join(' ')}`);
        }
        const box = await page.evaluate(() => {
            const r = document.getElementById('view').getBoundingClientRect();
            return { x: r.x, y: r.y, width: r.width, height: r.height };
        });
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitForFunction(() => document.getElementById('view').dataset.cursor !== '', { timeout: kWaitMs });
        const cursor = Number((await shown(page)).cursor);
        assert.ok(Math.abs(cursor - 580) < 2, `${kEngine}: the click in the middle put the cursor at ${cursor} nm`);
        if (page.mouse.wheel) {
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            await page.mouse.wheel({ deltaY: -100 });
            await page.waitForFunction(() => document.getElementById('view').dataset.from !== '380', { timeout: kWaitMs });
            const zoomed = await shown(page);
            assert.ok(Number(zoomed.from) > 380 && Number(zoomed.to) < 780 && Number(zoomed.from) < cursor &&
                Number(zoomed.to) > cursor, `${kEngine}: the wheel zoomed to ${zoomed.from} to ${zoomed.to} nm`);
        }
        await page.close();
    });

    test('strips are added up to four and removed, each described; axe-core finds nothing', async () => {
        const page = await spectrometerPage();
        const found = (await axeViolations(page)).map((violation) => `at first: ${violation}`);
        const strips = () => page.$$eval('#strips li', (items) => items.map((item) => ({
            text: item.querySelector('.description').textContent,
            removable: !item.querySelector('button').disabled,
        })));
        assert.deepEqual((await strips()).map((strip) => strip.text.split(':')[0]),
            ['Fraunhofer-Linien, Absorption', 'Natrium, Emission']);
        for (let i = 0; i < 2; ++i)
            await page.click('#add-strip');
        await page.waitForFunction(() => document.querySelectorAll('#strips li').length === 4, { timeout: kWaitMs });
        assert.equal(await page.evaluate(() => document.getElementById('add-strip').disabled), true);
        found.push(...(await axeViolations(page)).map((violation) => `four strips: ${violation}`));
        const four = await strips();
        assert.ok(four.every((strip) => strip.text.length > 0 && strip.removable), JSON.stringify(four));
        await page.click('#strips li:last-child button');
        await page.waitForFunction(() => document.querySelectorAll('#strips li').length === 3, { timeout: kWaitMs });
        assert.equal(await page.evaluate(() => document.getElementById('add-strip').disabled), false);
        assert.deepEqual(found, []);
        await page.close();
    });

    test('the prism\'s page and the spectrometer\'s lead to each other; the single file shows the view in place', async () => {
        const page = await spectrometerPage();
        assert.equal(await page.$eval('#prism', (link) => link.getAttribute('href')), 'index.html');
        await page.close();
        const index = fs.readFileSync(path.join(dir, 'site', 'index.html'), 'utf8');
        assert.match(index, /<a id="spectrometer"[^>]* href="spektrometer.html"/);
        assert.doesNotMatch(fs.readFileSync(path.join(dir, 'lumidrom.html'), 'utf8'), /spektrometer\.html/);
    });
});
