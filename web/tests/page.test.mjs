// The Lumidrom page in Debian's headless Chromium, driven like a user with
// the keyboard and the mouse. Needs LUMIDROM_WEB_DIR (the web build folder)
// and LUMIDROM_RENDER (lumidrom-render of the desktop build, whose pictures
// the canvas must equal byte for byte).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
    canvasHash, canvasPixels, difference, kHeight, kWaitMs, kWidth, launch, openPage, options, readPng,
    referenceScenes, serve, state, webDir,
} from './support.mjs';

const kEntries = [
    ' Festkörper', 'Aluminium', 'Argon', 'Barium', 'Cadmium', 'Calzium', 'Chlor', 'Chrom', 'Cobalt', 'Eisen',
    'Fraunhofer-Linien', 'H+He', 'Helium I', 'Helium II', 'Indium', 'Kalium', 'Krypton', 'Kupfer', 'Lithium',
    'Magnesium', 'Magnesium I', 'Magnesium III', 'Mangan', 'Molybdän VI', 'Natrium', 'Neon', 'Nickel',
    'Quecksilber', 'Sauerstoff', 'Sauerstoff II', 'Scandium II', 'Scandium III', 'Schwefel', 'Schwefel II',
    'Schwefel III', 'Silber', 'Stickstoff', 'Strontium', 'Thallium', 'Wasserstoff', 'Zink',
];
const entryIndex = (name) => kEntries.indexOf(name);
const kNatrium = ['589.5932', '588.9965', '342.71', '330.234', '618.33', '515.365', '615', '498.287', '568.267',
    '497.861', '568.822'];
const kTimeout = { timeout: 600000 };

const dir = webDir();
const singleFile = path.join(dir, 'lumidrom.html');
let reference;
let server;
let browser;

before(async () => {
    reference = referenceScenes();
    server = await serve(path.join(dir, 'site'));
    browser = await launch({ lang: 'en-US' });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

async function freshPage(options = {}) {
    const page = await openPage(browser, server.url, options);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
    return page;
}

// The canvas holds exactly the picture lumidrom-render writes for the scene.
async function expectScene(page, kind, entry, what = '') {
    const expected = reference(kind, kEntries[entry]);
    if (await canvasHash(page) === expected.hash)
        return;
    const actual = await canvasPixels(page);
    assert.fail(`${what} kind ${kind}, "${kEntries[entry]}": ${difference(actual, expected.rgba)}`);
}

async function expectState(page, expected, what) {
    const actual = await state(page);
    for (const [key, value] of Object.entries(expected))
        assert.deepEqual(actual[key], value, `${what}: ${key}`);
    return actual;
}

const activeId = (page) => page.evaluate(() => {
    const active = document.activeElement;
    return active.id || `${active.name}-${active.value}`;
});

describe('the window', () => {
    test('title, every control at its place, with its colours, fonts and captions', async () => {
        const page = await freshPage();
        assert.equal(await page.title(), 'Lumidrom, Dispersion');
        const boxes = await page.evaluate(() => {
            const box = (element) => {
                const r = element.getBoundingClientRect();
                return [r.left, r.top, r.width, r.height];
            };
            const result = {};
            for (const id of ['phy3', 'PB5', 'P9', 'RG10', 'L82', 'LB6', 'L80', 'LB13'])
                result[id] = box(document.getElementById(id));
            document.querySelectorAll('#RG10 label').forEach((label, i) => { result[`item${i}`] = box(label); });
            return result;
        });
        assert.deepEqual(boxes, {
            phy3: [0, 0, 888, 563],
            PB5: [0, 0, 703, 563],
            P9: [703, 0, 185, 563],
            RG10: [719, 16, 153, 81],
            item0: [727, 34, 137, 18],
            item1: [727, 54, 137, 18],
            item2: [727, 74, 137, 18],
            L82: [719, 108, 51, 14],
            LB6: [719, 128, 153, 158],
            L80: [719, 300, 122, 14],
            LB13: [719, 320, 153, 228],
        });

        const looks = await page.evaluate(() => {
            const look = (selector) => {
                const s = getComputedStyle(document.querySelector(selector));
                return [s.backgroundColor, s.color, s.fontFamily, s.fontSize, s.fontWeight];
            };
            return {
                dispersion: look('#dispersion'), P9: look('#P9'), RG10: look('#RG10'), item: look('#RG10 label'),
                L82: look('#L82'), L80: look('#L80'), LB6: look('#LB6'), LB13: look('#LB13'),
            };
        });
        const family = 'Verdana, "DejaVu Sans", sans-serif';
        const grey = 'rgb(240, 240, 240)';
        const none = 'rgba(0, 0, 0, 0)';
        assert.deepEqual(looks, {
            dispersion: ['rgb(255, 255, 255)', 'rgb(0, 0, 0)', family, '12px', '400'],
            P9: [grey, 'rgb(0, 0, 0)', family, '12px', '400'],
            RG10: [none, 'rgb(0, 0, 0)', family, '12px', '400'],
            item: [none, 'rgb(0, 0, 0)', family, '12px', '400'],
            L82: [none, 'rgb(0, 0, 128)', family, '12px', '700'],
            L80: [none, 'rgb(0, 0, 128)', family, '12px', '700'],
            LB6: [grey, 'rgb(0, 0, 0)', family, '12px', '400'],
            LB13: [grey, 'rgb(0, 0, 0)', family, '12px', '400'],
        });

        const texts = await page.evaluate(() => ({
            group: document.getElementById('RG10-caption').textContent,
            items: Array.from(document.querySelectorAll('#RG10 label'), (l) => l.textContent),
            L82: document.getElementById('L82').textContent,
            L80: document.getElementById('L80').textContent,
            rows: Array.from(document.querySelectorAll('.option'), (o) => o.getBoundingClientRect().height),
            inside: [document.getElementById('LB6').clientHeight, document.getElementById('LB13').clientHeight],
        }));
        assert.equal(texts.group, 'Spektralart');
        assert.deepEqual(texts.items, ['Kontinuum', 'Absorption', 'Emission']);
        assert.equal(texts.L82, 'Stoffart');
        assert.equal(texts.L80, 'Wellenlänge in nm');
        assert.ok(texts.rows.every((h) => h === 14), 'rows are 14 pixels high');
        assert.deepEqual(texts.inside, [11 * 14, 16 * 14], '11 and 16 whole rows inside the borders');
        await page.close();
    });

    test('at start: Kontinuum and " Festkörper" selected, focus on Kontinuum, no wavelengths, the continuous spectrum', async () => {
        const page = await freshPage();
        assert.deepEqual(await options(page, 'LB6'), kEntries);
        assert.deepEqual(await options(page, 'LB13'), []);
        await expectState(page, { kind: 1, entry: 0, choices: 0, draws: 1 }, 'start');
        assert.equal(await activeId(page), 'kind-1');
        assert.deepEqual(await page.$$eval('#LB6 [aria-selected="true"]', (all) => all.map((o) => o.textContent)),
            [' Festkörper']);
        assert.equal(await page.$eval('#message', (m) => m.hidden), true);
        await expectScene(page, 1, 0, 'start');
        await page.close();
    });

    test('German names and roles; the scene description labels the drawing and is announced', async () => {
        const page = await freshPage();
        const tree = await page.accessibility.snapshot({ interestingOnly: false });
        const found = [];
        const walk = (node) => {
            if (['radiogroup', 'radio', 'listbox', 'option', 'img', 'image'].includes(node.role))
                found.push(node);
            (node.children || []).forEach(walk);
        };
        walk(tree);
        const named = (role, name) => found.find((n) => n.role === role && n.name === name);
        assert.ok(named('radiogroup', 'Spektralart'), 'radio group "Spektralart"');
        for (const item of ['Kontinuum', 'Absorption', 'Emission'])
            assert.ok(named('radio', item), `radio "${item}"`);
        assert.equal(named('radio', 'Kontinuum').checked, true);
        assert.ok(named('listbox', 'Stoffart'), 'list box "Stoffart"');
        assert.ok(named('listbox', 'Wellenlänge in nm'), 'list box "Wellenlänge in nm"');
        assert.equal(found.filter((n) => n.role === 'option').length, kEntries.length);
        assert.equal(named('option', 'Natrium').selected ?? false, false);

        const start = await state(page);
        assert.ok(start.description.length > 0);
        const image = found.find((n) => n.role === 'img' || n.role === 'image');
        assert.equal(image?.name, start.description.replace(/\s+/g, ' ').trim(),
            'the drawing is labelled with the scene description');

        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click('#RG10 input[value="3"]');
        const after = await state(page);
        assert.notEqual(after.description, start.description);
        assert.match(after.description, /Natrium/);
        assert.deepEqual(await page.evaluate(() => [
            document.getElementById('PB5').getAttribute('aria-label'),
            document.getElementById('announcement').textContent,
            document.getElementById('announcement').getAttribute('aria-live'),
        ]), [after.description, after.description, 'polite']);
        await page.close();
    });
});

describe('scenes', () => {
    test('all 123 scenes, reached by keyboard and mouse, equal the pictures of lumidrom-render', kTimeout, async () => {
        const page = await freshPage();
        const last = kEntries.length - 1;
        const seen = new Set();
        const check = async (kind, entry, how) => {
            await expectState(page, { kind, entry }, how);
            await expectScene(page, kind, entry, how);
            seen.add(`${kind}:${entry}`);
        };

        // Kontinuum: down the list with the arrow key.
        await page.focus('#LB6');
        await check(1, 0, 'start');
        for (let entry = 1; entry <= last; ++entry) {
            await page.keyboard.press('ArrowDown');
            await check(1, entry, 'ArrowDown');
        }
        // Absorption by the mouse, then every entry clicked.
        await page.click('#RG10 input[value="2"]');
        await check(2, last, 'click on Absorption');
        for (let entry = 0; entry <= last; ++entry) {
            await page.click(`#LB6-${entry}`);
            await check(2, entry, 'click');
        }
        // Emission by the arrow key on the kind selector, then up the list.
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.equal(await activeId(page), 'kind-2');
        await page.keyboard.press('ArrowDown');
        await check(3, last, 'ArrowDown on the kind selector');
        await page.keyboard.press('Tab');
        for (let entry = last - 1; entry >= 0; --entry) {
            await page.keyboard.press('ArrowUp');
            await check(3, entry, 'ArrowUp');
        }
        assert.equal(seen.size, 3 * kEntries.length);
        assert.equal(await page.$eval('#message', (m) => m.hidden), true);
        await page.close();
    });

    test('on high-density screens each pixel is a whole square of device pixels', kTimeout, async () => {
        // [device pixels per CSS pixel, device pixels per picture pixel]
        for (const [scale, factor] of [[1, 1], [2, 2], [3, 3], [1.25, 1], [1.5, 1], [1.75, 1]]) {
            const page = await freshPage({ viewport: { width: 900, height: 600, deviceScaleFactor: scale } });
            const shown = await page.$eval('#PB5', (c) => [c.getBoundingClientRect().width,
                c.getBoundingClientRect().height, getComputedStyle(c).imageRendering]);
            assert.deepEqual([Math.round(shown[0] * scale), Math.round(shown[1] * scale), shown[2]],
                [kWidth * factor, kHeight * factor, 'pixelated'], `scale ${scale}`);
            // The drawing area's box on the screen; the picture fills its top left.
            const shot = readPng(Buffer.from(await page.screenshot({
                clip: { x: 0, y: 0, width: kWidth, height: kHeight }, type: 'png', encoding: 'binary',
            })));
            assert.ok(shot.width >= kWidth * factor && shot.height >= kHeight * factor, `scale ${scale}`);
            const expected = reference(1, kEntries[0]).rgba;
            const shrunk = Buffer.alloc(kWidth * kHeight * 4);
            let uneven = 0;
            for (let y = 0; y < kHeight; ++y) {
                for (let x = 0; x < kWidth; ++x) {
                    const corner = ((y * factor) * shot.width + x * factor) * 4;
                    shrunk.set(shot.rgba.subarray(corner, corner + 4), (y * kWidth + x) * 4);
                    for (let dy = 0; dy < factor; ++dy)
                        for (let dx = 0; dx < factor; ++dx)
                            if (shot.rgba.readUInt32BE(((y * factor + dy) * shot.width + x * factor + dx) * 4)
                                !== shot.rgba.readUInt32BE(corner))
                                ++uneven;
                }
            }
            assert.equal(uneven, 0, `scale ${scale}: every picture pixel is one colour`);
            assert.equal(difference(shrunk, expected), 'none', `scale ${scale}: the screen shows the picture`);
            await page.close();
        }
    });
});

describe('the substance list', () => {
    // Typed search with the page's clock in the test's hand: [time, key].
    const searches = [
        { name: 'N then e within 500 ms gives Neon', keys: [[1000, 'N'], [1499, 'e']], entry: 'Neon', search: 'Ne' },
        { name: 'N, a pause of 500 ms, e gives Eisen', keys: [[1000, 'N'], [1500, 'e']], entry: 'Eisen', search: 'e' },
        { name: 'letter case is ignored', keys: [[1000, 'h'], [1100, 'E'], [1200, 'l'], [1300, 'i'], [1400, 'u'],
            [1500, 'm'], [1600, ' '], [1700, 'i'], [1800, 'i']], entry: 'Helium II', search: 'hElium ii' },
        { name: 'Backspace takes back the last letter', keys: [[1000, 'S'], [1100, 'i'], [1200, 'Backspace']],
            entry: 'Sauerstoff', search: 'S', choices: 3 },
        { name: 'Backspace to an empty search text gives the first entry',
            keys: [[1000, 'Z'], [1100, 'Backspace']], entry: ' Festkörper', search: '', choices: 2 },
        { name: 'Backspace after a pause does nothing', keys: [[1000, 'Z'], [1500, 'Backspace']],
            entry: 'Zink', search: '', choices: 1 },
        { name: 'a text no entry begins with keeps the selection', keys: [[1000, 'K'], [1100, 'x']],
            entry: 'Kalium', search: 'Kx', choices: 1 },
        { name: 'navigation keys keep the search text and count for the pause',
            keys: [[1000, 'S'], [1400, 'ArrowDown'], [1800, 'c']], entry: 'Scandium II', search: 'Sc', choices: 3 },
    ];
    for (const { name, keys, entry, search, choices } of searches) {
        test(`typed search: ${name}`, async () => {
            const page = await freshPage();
            await page.evaluate(() => {
                window.testNow = 0;
                window.lumidrom.setClock(() => window.testNow);
            });
            await page.focus('#LB6');
            for (const [time, key] of keys) {
                await page.evaluate((t) => { window.testNow = t; }, time);
                await page.keyboard.press(key);
            }
            const now = await expectState(page, { entry: entryIndex(entry), searchText: search }, name);
            if (choices !== undefined)
                assert.equal(now.choices, choices, 'substance choices handled');
            await expectScene(page, 1, entryIndex(entry), name);
            await page.close();
        });
    }

    test('typed search on the real clock: N, a long pause, e gives Eisen', async () => {
        const page = await freshPage();
        await page.focus('#LB6');
        await page.keyboard.press('N');
        await expectState(page, { entry: entryIndex('Natrium') }, 'N');
        assert.deepEqual(await options(page, 'LB13'), kNatrium);
        await new Promise((resolve) => setTimeout(resolve, 1500));
        await page.keyboard.press('e');
        await expectState(page, { entry: entryIndex('Eisen'), searchText: 'e', choices: 2 }, 'e after the pause');
        await page.close();
    });

    test('arrows, Page Up/Down, Home and End move by rows and pages and choose once per entry reached', async () => {
        const page = await freshPage();
        await page.focus('#LB6');
        // [key, entry selected after it, whether it chose (refilled and redrew)]
        const steps = [
            ['PageDown', 10, true], ['PageDown', 20, true], ['PageUp', 10, true], ['End', 40, true],
            ['End', 40, false], ['ArrowDown', 40, false], ['PageDown', 40, false], ['PageUp', 30, true],
            ['Home', 0, true], ['ArrowUp', 0, false], ['PageUp', 0, false], ['Home', 0, false],
            ['ArrowRight', 1, true], ['ArrowDown', 2, true], ['ArrowLeft', 1, true],
        ];
        let choices = 0;
        for (const [key, entry, chose] of steps) {
            await page.keyboard.press(key);
            if (chose)
                ++choices;
            await expectState(page, { entry, choices }, `${key} to ${entry}`);
            const view = await page.evaluate((index) => {
                const list = document.getElementById('LB6');
                const row = document.getElementById(`LB6-${index}`).getBoundingClientRect();
                const inside = list.getBoundingClientRect();
                return { visible: row.top >= inside.top + 2 && row.bottom <= inside.bottom - 2,
                    wholeRows: list.scrollTop % 14 === 0 };
            }, entry);
            assert.deepEqual(view, { visible: true, wholeRows: true }, `${key}: the entry is in view`);
        }
        await expectScene(page, 1, 1, 'after the keys');
        await page.close();
    });

    test('a press on the selected entry chooses it again; the right button chooses nothing', async () => {
        const page = await freshPage();
        await page.click('#LB6-0');
        await expectState(page, { entry: 0, choices: 1, draws: 2 }, 'press on " Festkörper"');
        await page.click(`#LB6-${entryIndex('Natrium')}`, { button: 'right' });
        await expectState(page, { entry: 0, choices: 1 }, 'right button');
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await expectState(page, { entry: entryIndex('Natrium'), choices: 3, draws: 4 }, 'twice on Natrium');
        assert.deepEqual(await options(page, 'LB13'), kNatrium);
        assert.equal(await activeId(page), 'LB6', 'the press gives the list the focus');
        await page.close();
    });
});

describe('the kind selector', () => {
    test('arrow keys select the previous and next kind, wrapping, and redraw at once', async () => {
        const page = await freshPage();
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.focus('#RG10 input[value="1"]');
        let draws = (await state(page)).draws;
        for (const [key, kind] of [['ArrowRight', 2], ['ArrowDown', 3], ['ArrowRight', 1], ['ArrowLeft', 3],
            ['ArrowUp', 2], ['ArrowUp', 1]]) {
            await page.keyboard.press(key);
            ++draws;
            await expectState(page, { kind, draws }, key);
            assert.equal(await activeId(page), `kind-${kind}`, `${key}: the focus is on the selected item`);
            assert.equal(await page.$eval(`#RG10 input[value="${kind}"]`, (i) => i.checked), true);
            await expectScene(page, kind, entryIndex('Natrium'), key);
        }
        assert.deepEqual(await options(page, 'LB13'), kNatrium, 'the kind leaves the wavelength list alone');
        await page.close();
    });

    test('a kind chosen while the core is still loading is the one drawn', async () => {
        const site = await serve(path.join(dir, 'site'));
        let release;
        const held = new Promise((resolve) => { release = resolve; });
        const page = await browser.newPage();
        page.setDefaultTimeout(kWaitMs);
        await page.setRequestInterception(true);
        page.on('request', (r) => (r.url().endsWith('.wasm') ? held.then(() => r.continue()) : r.continue()));
        await page.goto(site.url, { waitUntil: 'domcontentloaded' });
        await page.click('#RG10 input[value="3"]');
        release();
        await page.waitForFunction(() => document.documentElement.dataset.state !== undefined, { timeout: kWaitMs });
        await expectState(page, { kind: 3, entry: 0, draws: 1 }, 'Emission chosen before the core was ready');
        await expectScene(page, 3, 0, 'Emission chosen before the core was ready');
        await page.close();
        await site.close();
    });

    test('a click on another kind redraws; a click on the selected kind does nothing', async () => {
        const page = await freshPage();
        await page.click('#RG10 input[value="2"]');
        await expectState(page, { kind: 2, draws: 2 }, 'click on Absorption');
        await page.click('#RG10 input[value="2"]');
        await page.click('#RG10 label:nth-of-type(2) span');
        await expectState(page, { kind: 2, draws: 2 }, 'Absorption again');
        await page.click('#RG10 label:nth-of-type(3) span');
        await expectState(page, { kind: 3, draws: 3 }, 'click on the caption "Emission"');
        await expectScene(page, 3, 0, 'Emission');
        await page.close();
    });
});

describe('keyboard focus', () => {
    test('Tab goes from the kind selector to the substance list, to the wavelength list and back', async () => {
        const page = await freshPage();
        const order = [await activeId(page)];
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.press('Tab');
            order.push(await activeId(page));
        }
        await page.keyboard.down('Shift');
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.press('Tab');
            order.push(await activeId(page));
        }
        await page.keyboard.up('Shift');
        assert.deepEqual(order, ['kind-1', 'LB6', 'LB13', 'kind-1', 'LB13', 'LB6', 'kind-1']);

        // The tab stop of the kind selector is its selected item.
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        assert.equal(await activeId(page), 'kind-2');
        // A click on the drawing leaves the focus where it is.
        await page.mouse.click(300, 300);
        assert.equal(await activeId(page), 'kind-2');
        await page.close();
    });
});

describe('the wavelength list', () => {
    for (const [lang, separator] of [['de-DE', ','], ['en-US', '.']]) {
        test(`under --lang=${lang} the decimal separator is "${separator}"`, async () => {
            const local = await launch({ lang });
            try {
                const page = await openPage(local, server.url);
                assert.equal(await page.evaluate(() => navigator.language), lang);
                const write = (texts) => texts.map((t) => t.replace('.', separator));
                await page.click(`#LB6-${entryIndex('Natrium')}`);
                assert.deepEqual(await options(page, 'LB13'), write(kNatrium));
                await page.keyboard.press('W');
                const hydrogen = await options(page, 'LB13');
                assert.equal(hydrogen.length, 14);
                assert.deepEqual(hydrogen.slice(0, 3), write(['656.279', '486.133', '434.046']));
                assert.deepEqual(hydrogen.slice(-2), write(['377.063', '388.865']));
                await page.keyboard.press('End');
                assert.deepEqual(await options(page, 'LB13'), ['636' + separator + '23']);
                await page.keyboard.press('Home');
                assert.deepEqual(await options(page, 'LB13'), [], '" Festkörper" lists nothing');
                await page.click(`#LB6-${entryIndex('Neon')}`);
                const neon = await options(page, 'LB13');
                assert.equal(neon.length, 34);
                assert.deepEqual([neon[0], neon[33]], write(['703.24', '396.747']));
                assert.equal(await page.$eval('#LB13', (l) => l.scrollHeight > l.clientHeight), true, 'Neon scrolls');
                await page.close();
            } finally {
                await local.close();
            }
        });
    }
});

describe('without a network and on failure', () => {
    test('lumidrom.html opened from a file with the network off shows the scene and works', async () => {
        const requests = [];
        const page = await openPage(browser, pathToFileURL(singleFile).href, {
            before: async (p) => {
                await p.setOfflineMode(true);
                p.on('request', (r) => requests.push(r.url()));
            },
        });
        assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
        await expectScene(page, 1, 0, 'from the file');
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click('#RG10 input[value="3"]');
        await expectScene(page, 3, entryIndex('Natrium'), 'from the file');
        assert.deepEqual(requests.filter((url) => !url.startsWith('data:')), [pathToFileURL(singleFile).href],
            'the file needs nothing besides itself');
        assert.equal(await page.$$eval('[src], [href]', (all) => all.length), 0);
        await page.close();
    });

    test('served as a site it works offline after the first visit and can be installed', async () => {
        const site = await serve(path.join(dir, 'site'));
        const page = await openPage(browser, site.url);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        });
        const client = await page.createCDPSession();
        const manifest = await client.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        assert.equal(JSON.parse(manifest.data).name, 'Lumidrom, Dispersion');
        const installability = await client.send('Page.getInstallabilityErrors');
        assert.deepEqual(installability.installabilityErrors.map((e) => e.errorId), []);
        await site.close();
        await page.reload();
        await page.waitForFunction(() => document.documentElement.dataset.state !== undefined, { timeout: kWaitMs });
        assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
        await page.click(`#LB6-${entryIndex('Neon')}`);
        await expectScene(page, 1, entryIndex('Neon'), 'offline');
        await page.close();
    });

    test('a core that fails to load shows the German message', async () => {
        // A site of its own: no service worker has stored the core there.
        const site = await serve(path.join(dir, 'site'));
        const page = await openPage(browser, site.url, {
            before: async (p) => {
                await p.setRequestInterception(true);
                p.on('request', (r) => (r.url().endsWith('.wasm') ? r.abort() : r.continue()));
            },
        });
        assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'failed');
        const shown = await page.$eval('#message', (m) => [m.hidden, m.textContent, m.getAttribute('role')]);
        assert.deepEqual(shown.slice(0, 1), [false]);
        assert.match(shown[1], /^Der Rechenkern von Lumidrom konnte nicht geladen werden\./);
        assert.equal(shown[2], 'alert');
        await page.close();
        await site.close();
    });

    test('a browser without WebAssembly gets the German message', async () => {
        const page = await openPage(browser, pathToFileURL(singleFile).href, {
            before: (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
        });
        const shown = await page.$eval('#message', (m) => [m.hidden, m.textContent]);
        assert.equal(shown[0], false);
        assert.match(shown[1], /^Dieser Browser kann kein WebAssembly ausführen\./);
        await page.close();
    });

    test('a failure in the core shows its German message, and the page carries on', async () => {
        const page = await freshPage();
        await page.evaluate(() => window.lumidrom.handle(() => window.lumidrom.core.draw(7, 0)));
        assert.deepEqual(await page.$eval('#message', (m) => [m.hidden, m.textContent]),
            [false, 'Unbekannte Spektralart 7.']);
        await page.evaluate(() => window.lumidrom.handle(() => window.lumidrom.core.wavelengths(41, '.')));
        assert.deepEqual(await page.$eval('#message', (m) => [m.hidden, m.textContent]),
            [false, 'Die Stoffliste hat keinen Eintrag Nummer 41.']);
        await page.focus('#LB6');
        await page.keyboard.press('End');
        await expectState(page, { entry: 40, choices: 1 }, 'End after the failures');
        assert.equal(await page.$eval('#message', (m) => m.hidden), true);
        await expectScene(page, 1, 40, 'after the failures');
        await page.close();
    });
});

test('the single file is self-contained', () => {
    const html = fs.readFileSync(singleFile, 'utf8');
    assert.match(html, /<title>Lumidrom, Dispersion<\/title>/);
    assert.doesNotMatch(html, /<script src=|<link rel="stylesheet"/);
    assert.ok(html.includes('data:application/octet-stream;base64,'), 'the WebAssembly is embedded');
});
