// What the Lumidrom page must do in every browser engine a classroom meets:
// run with LUMIDROM_ENGINE=chromium, firefox or webkit. One browser of the
// engine serves every case (a second one only where the browser's own
// language or screen density is the point). Needs LUMIDROM_WEB_DIR and
// LUMIDROM_RENDER, as the page's other tests.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import {
    canvasHash, canvasPixels, difference, engine, kGeometry, kHeight, kWaitMs, kWidth, launchEngine, openPage, options,
    readPng, referenceScenes, sceneFileName, screenPart, serve, sha256, state, webDir,
} from './support.mjs';
import { entryIndex, kEntries, kNatrium } from './catalogue.mjs';

const kLong = { timeout: 900000 };

const kEngine = engine();
const dir = webDir();
const singleFile = path.join(dir, 'lumidrom.html');
let reference;
let server;
let browser;

before(async () => {
    reference = referenceScenes();
    server = await serve(path.join(dir, 'site'));
    browser = await launchEngine(kEngine, { lang: 'en-US' });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

async function freshPage(options = {}, url = server.url) {
    const page = await openPage(browser, url, options);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
    return page;
}

async function expectScene(page, kind, entry, what = '') {
    const expected = reference(kind, kEntries[entry]);
    if (await canvasHash(page) === expected.hash)
        return;
    const actual = await canvasPixels(page);
    assert.fail(`${kEngine}, ${what} kind ${kind}, "${kEntries[entry]}": ${difference(actual, expected.rgba)}`);
}

async function expectState(page, expected, what) {
    const actual = await state(page);
    for (const [key, value] of Object.entries(expected))
        assert.deepEqual(actual[key], value, `${kEngine}, ${what}: ${key}`);
    return actual;
}

// The focused element, once the page has told the screen reader where the
// focus went (it waits for the frame that carries the new description).
const activeId = (page) => page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const active = document.activeElement;
    return active.id || `${active.name}-${active.value}`;
});

describe(`the window in ${kEngine}`, () => {
    test('title, every control at its place in the window, with its colours, fonts and captions', async () => {
        const page = await freshPage();
        assert.equal(await page.title(), 'Lumidrom, Dispersion');
        const boxes = await page.evaluate(() => {
            const window = document.getElementById('phy3');
            const scale = window.getBoundingClientRect().width / window.offsetWidth;
            const origin = window.getBoundingClientRect();
            const box = (element) => {
                const r = element.getBoundingClientRect();
                return [r.left - origin.left, r.top - origin.top, r.width, r.height].map((v) => Math.round(v / scale));
            };
            const result = {};
            for (const id of ['phy3', 'PB5', 'P9', 'RG10', 'L82', 'LB6', 'L80', 'LB13'])
                result[id] = box(document.getElementById(id));
            document.querySelectorAll('#RG10 label').forEach((label, i) => { result[`item${i}`] = box(label); });
            return result;
        });
        // Each control at the core's place within its parent; the captions
        // as wide as the desktop's texts.
        const g = (name) => kGeometry[name];
        const placed = (prefix, [left, top] = [0, 0]) =>
            [left + g(`${prefix}-left`), top + g(`${prefix}-top`), g(`${prefix}-width`), g(`${prefix}-height`)];
        const column = [g('column-left'), g('column-top')];
        const selector = placed('kind-selector', column);
        const item = (i) => [selector[0] + g('kind-item-left'), selector[1] + g(`kind-item-${i + 1}-top`),
            g('kind-item-width'), g('kind-item-height')];
        const caption = (prefix, width) =>
            [column[0] + g(`${prefix}-left`), column[1] + g(`${prefix}-top`), width, g('caption-height')];
        assert.deepEqual(boxes, {
            phy3: [0, 0, g('window-width'), g('window-height')],
            PB5: placed('drawing'),
            P9: placed('column'),
            RG10: selector,
            item0: item(0),
            item1: item(1),
            item2: item(2),
            L82: caption('substance-caption', 51),
            LB6: placed('substance-list', column),
            L80: caption('wavelength-caption', 122),
            LB13: placed('wavelength-list', column),
        });

        const looks = await page.evaluate(() => {
            const look = (selector) => {
                const s = getComputedStyle(document.querySelector(selector));
                return [s.backgroundColor, s.color, s.fontFamily.replaceAll("'", '"'), s.fontSize, s.fontWeight];
            };
            return {
                dispersion: look('#dispersion'), P9: look('#P9'), item: look('#RG10 label'),
                L82: look('#L82'), L80: look('#L80'), LB6: look('#LB6'), LB13: look('#LB13'),
            };
        });
        const family = 'Verdana, "DejaVu Sans", sans-serif';
        const grey = 'rgb(240, 240, 240)';
        const none = 'rgba(0, 0, 0, 0)';
        assert.deepEqual(looks, {
            dispersion: ['rgb(255, 255, 255)', 'rgb(0, 0, 0)', family, '12px', '400'],
            P9: [grey, 'rgb(0, 0, 0)', family, '12px', '400'],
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
            rows: Array.from(document.querySelectorAll('.option'), (o) => o.offsetHeight),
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
});

// The desktop window's control column (its right part, the whole height) with the
// keyboard focus back on "Kontinuum" after Tab, Tab, Tab, as
// tools/desktop-column.sh grabs it from the desktop program.
const kDesktopColumn = fileURLToPath(new URL('../../tests/data/desktop-column.png', import.meta.url));

// Where the page's control column differs from the desktop's beyond what
// the fonts' smoothing explains: the desktop draws its text unsmoothed, the
// browsers smooth it, so a pixel may differ only within two pixels of the
// desktop's text (dark glyphs, or light ones on the selection's blue), and
// only so many of them. Everything else (the panel, the group frame, the
// radio buttons and their focus frame, the lists' borders and the selected
// row) must be the desktop's colour within a small difference per channel.
// The substance list's scroll bar is the browser's own (headless browsers
// draw none), so its place is left out.
const kScrollBar = { left: 150, top: 130, right: 166, bottom: 283 };
function columnFaults(shown, expected) {
    const kChannel = 24;
    const kTextShare = 0.45;
    const { width, height } = expected;
    const at = (picture, x, y) => picture.rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 3);
    const blue = (x, y) => x >= 0 && x < width && y >= 0 && y < height &&
        at(expected, x, y)[2] > at(expected, x, y)[0] + 80;
    const text = new Uint8Array(width * height);
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            const p = at(expected, x, y);
            const onBlue = Math.min(...p) > 0xb0 && [-3, -2, -1, 1, 2, 3].some((dx) => blue(x + dx, y));
            text[y * width + x] = Math.max(...p) < 0x90 || onBlue ? 1 : 0;
        }
    const nearText = (x, y) => {
        for (let v = Math.max(0, y - 2); v <= Math.min(height - 1, y + 2); ++v)
            for (let u = Math.max(0, x - 2); u <= Math.min(width - 1, x + 2); ++u)
                if (text[v * width + u])
                    return true;
        return false;
    };
    let near = 0, nearDiffering = 0, faults = 0, first = '';
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            if (x >= kScrollBar.left && x <= kScrollBar.right && y >= kScrollBar.top && y <= kScrollBar.bottom)
                continue;
            const a = at(shown, x, y), b = at(expected, x, y);
            const differs = Math.max(...[0, 1, 2].map((c) => Math.abs(a[c] - b[c]))) > kChannel;
            if (nearText(x, y)) {
                ++near;
                nearDiffering += differs ? 1 : 0;
            } else if (differs && faults++ === 0) {
                first = `(${x + kGeometry['column-left']}, ${y}) shows ${Buffer.from(a).toString('hex')}, the desktop ${Buffer.from(b).toString('hex')}`;
            }
        }
    const problems = [];
    if (faults > 0)
        problems.push(`${faults} pixels away from text differ, the first at ${first}`);
    if (nearDiffering > kTextShare * near)
        problems.push(`${nearDiffering} of the ${near} pixels near text differ`);
    return problems.length === 0 ? 'none' : problems.join('; ');
}

describe(`the control column in ${kEngine}`, () => {
    test('looks as the desktop window\'s: radio buttons, focus frame, group frame, lists', async () => {
        const expected = readPng(fs.readFileSync(kDesktopColumn));
        const columnSize = [kGeometry['column-width'], kGeometry['column-height']];
        assert.deepEqual([expected.width, expected.height], columnSize);
        const page = await freshPage();
        for (let i = 0; i < 3; ++i)
            await page.keyboard.press('Tab');
        assert.equal(await activeId(page), 'kind-1');
        const column = await page.$eval('#P9', (p) => {
            const r = p.getBoundingClientRect();
            return { x: r.left, y: r.top, width: r.width, height: r.height };
        });
        const part = await screenPart(page, column);
        assert.equal(part.ratio, 1);
        assert.deepEqual([part.width, part.height], columnSize);
        const faults = columnFaults(part, expected);
        if (faults !== 'none' && process.env.LUMIDROM_COLUMN_SHOT)
            fs.writeFileSync(process.env.LUMIDROM_COLUMN_SHOT, Buffer.from(await page.screenshot({ type: 'png' })));
        assert.equal(faults, 'none', `${kEngine}: the control column`);
        await page.close();
    });
});

describe(`scenes in ${kEngine}`, () => {
    test('all 123 scenes, reached by keyboard and mouse, equal the pictures of lumidrom-render', kLong, async () => {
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
});

describe(`the lists and the focus in ${kEngine}`, () => {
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
        const scene = await page.$eval('#PB5', (c) => {
            const r = c.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        });
        await page.mouse.click(scene[0], scene[1]);
        assert.equal(await activeId(page), 'kind-2');
        await page.close();
    });

    for (const [lang, separator] of [['de-DE', ','], ['en-US', '.']]) {
        test(`in a browser whose language is ${lang} the decimal separator is "${separator}"`, async () => {
            const local = lang === 'en-US' ? browser : await launchEngine(kEngine, { lang });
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
                await page.keyboard.press('End');
                assert.deepEqual(await options(page, 'LB13'), ['636' + separator + '23']);
                await page.close();
            } finally {
                if (local !== browser)
                    await local.close();
            }
        });
    }
});

// Words of the German page, its texts and its scenes' descriptions, that
// the English page must not show anywhere: in its texts, its names or its
// tooltips.
const kGermanWords = [
    'Spektralart', 'Stoffart', 'Wellenlänge', 'Kontinuum', 'Natrium', 'Quecksilber', 'Wasserstoff', 'Vollbild',
    'Speichern', 'speichern', 'Bild', 'Sprache', 'Festkörper', 'Stoffliste', 'Strg', 'Umschalt', 'Nanometer',
    'Spektrum', 'Linie', 'Strahl', 'Strich', 'glühend', 'Dispersion am', 'Prisma',
];

// Every text of the page a user can see or hear: the text of every element
// but the scripts (the single file's core among them) and the fallback for a
// browser without JavaScript, and every attribute's value.
const shownTexts = (page) => page.evaluate(() => {
    const texts = [document.title];
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.parentElement.closest('script, style, noscript'))
            texts.push(node.data);
    }
    for (const element of document.querySelectorAll('*')) {
        if (element.localName !== 'script')
            texts.push(...Array.from(element.attributes, (attribute) => attribute.value));
    }
    return texts.join('\n');
});

const germanIn = (texts) => kGermanWords.filter((word) => texts.includes(word));

// Chooses a language in the page's menu as a user does.
const chooseLanguage = (page, tag) => page.evaluate((chosen) => {
    const menu = document.getElementById('language');
    menu.value = chosen;
    menu.dispatchEvent(new Event('change', { bubbles: true }));
}, tag);

const reload = async (page) => {
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: kWaitMs });
};

describe(`in English in ${kEngine}`, () => {
    test('chosen in the menu: no German word, <html lang="en">, kept for the next visit, German again when chosen', kLong, async () => {
        const page = await freshPage();
        try {
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
            assert.deepEqual(await page.evaluate(() => Array.from(document.getElementById('language').options,
                (o) => [o.value, o.textContent])), [['de', 'Deutsch'], ['en', 'English']]);
            // The words are found where the page shows them.
            const german = germanIn(await shownTexts(page));
            for (const word of ['Spektralart', 'Stoffart', 'Wellenlänge', 'Kontinuum', 'Natrium', 'Vollbild', 'speichern',
                'Sprache', 'Festkörper', 'glühend'])
                assert.ok(german.includes(word), `the German page at start shows "${word}"`);
            // Natrium selected, its wavelengths listed, Emission: the scene the
            // language's change must keep.
            await page.click(`#LB6-${entryIndex('Natrium')}`);
            await page.click('#RG10 input[value="3"]');
            await expectState(page, { kind: 3, entry: entryIndex('Natrium') }, 'Natrium, Emission');
            const { draws } = await state(page);

            await chooseLanguage(page, 'en');
            const english = await page.evaluate(() => ({
                lang: document.documentElement.lang,
                title: document.title,
                captions: ['RG10-caption', 'L82', 'L80'].map((id) => document.getElementById(id).textContent),
                kinds: Array.from(document.querySelectorAll('#RG10 label'), (l) => l.textContent),
                selected: document.querySelector('#LB6 [aria-selected="true"]').textContent,
                entries: Array.from(document.querySelectorAll('#LB6 .option'), (o) => o.textContent),
                wavelength: document.querySelector('#LB13 .option').getAttribute('aria-label'),
            }));
            assert.equal(english.lang, 'en');
            assert.deepEqual(english.captions, ['Kind of spectrum', 'Substance', 'Wavelength in nm']);
            assert.deepEqual(english.kinds, ['Continuum', 'Absorption', 'Emission']);
            assert.equal(english.selected, 'Sodium', 'the selected substance stays selected');
            assert.equal(english.entries.length, kEntries.length);
            assert.equal(english.entries[0], ' Solid');
            const rest = english.entries.slice(1).map((name) => name.toLowerCase());
            assert.deepEqual(rest, [...rest].sort(), 'the English names in their order');
            assert.equal(english.wavelength, `${kNatrium[0]} nanometres`);
            await expectState(page, { kind: 3, entry: english.entries.indexOf('Sodium'), draws: draws + 1 },
                'English: the scene redrawn');
            assert.deepEqual(await options(page, 'LB13'), kNatrium);
            assert.equal(await page.evaluate(() => window.lumidrom.core.sceneFileName(3, window.lumidrom.core.selected())),
                'emission-sodium.png', 'the saved picture\'s name');
            assert.deepEqual(germanIn(await shownTexts(page)), [], 'German words on the English page');

            await reload(page);
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'en', 'after a reload');
            assert.equal(await page.evaluate(() => document.getElementById('language').value), 'en');
            assert.deepEqual(germanIn(await shownTexts(page)), [], 'German words after a reload');

            await chooseLanguage(page, 'de');
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
            assert.deepEqual(await options(page, 'LB6'), kEntries);
            assert.equal(await page.evaluate(() => document.getElementById('L82').textContent), 'Stoffart');
            await expectScene(page, 1, 0, 'German again');
            await reload(page);
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'de', 'German after a reload');
            assert.equal(await page.title(), 'Lumidrom, Dispersion');
        } finally {
            await page.evaluate(() => localStorage.removeItem('lumidrom-language'));
            await page.close();
        }
    });
});

describe(`from a file in ${kEngine}`, () => {
    test('lumidrom.html opened from a file loads nothing besides itself, shows the scene and works', async () => {
        // Chromium can also switch the network off.
        const offline = kEngine === 'chromium' ? { before: (p) => p.setOfflineMode(true) } : {};
        const page = await freshPage(offline, pathToFileURL(singleFile).href);
        await expectScene(page, 1, 0, 'from the file');
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click('#RG10 input[value="3"]');
        await expectScene(page, 3, entryIndex('Natrium'), 'from the file');
        const loaded = await page.evaluate(() => ({
            resources: performance.getEntriesByType('resource').map((r) => r.name).filter((n) => !n.startsWith('data:')),
            links: Array.from(document.querySelectorAll('[src], [href]'), (e) => e.getAttribute('src') ?? e.getAttribute('href'))
                .filter((link) => !link.startsWith('data:') && !link.startsWith('#')),
        }));
        assert.deepEqual(loaded, { resources: [], links: [] }, 'the file needs nothing besides itself');
        await page.close();
    });

    test('"Spektrometer" shows the spectrometer\'s view in the window\'s place, as the site\'s page draws it; ' +
         '"Prisma" and Back bring the window back', async () => {
        const served = await openPage(browser, `${server.url}spektrometer.html`);
        assert.equal(await served.evaluate(() => document.documentElement.dataset.state), 'ready');
        const expected = await viewPixels(served);
        await served.close();
        const offline = kEngine === 'chromium' ? { before: (p) => p.setOfflineMode(true) } : {};
        const page = await freshPage(offline, pathToFileURL(singleFile).href);
        try {
            for (const how of ['Prisma', 'Back']) {
                await page.click('#spectrometer');
                await page.waitForFunction(() => Number(document.getElementById('view')?.dataset.drawn) > 0 &&
                    document.getElementById('phy3') === null, { timeout: kWaitMs });
                const view = await page.evaluate(() => ({
                    hash: location.hash, focus: document.activeElement.id, title: document.title,
                    heading: document.querySelector('h1').textContent, prism: document.getElementById('prism').textContent,
                    layout: getComputedStyle(document.querySelector('main')).display,
                }));
                assert.deepEqual(view, {
                    hash: '#spektrometer', focus: 'view', title: 'Lumidrom-Spektrometer', heading: 'Lumidrom-Spektrometer',
                    prism: 'Prisma', layout: 'flex',
                }, `${kEngine}, ${how}`);
                const shown = await viewPixels(page);
                assert.deepEqual([shown.width, shown.height], [expected.width, expected.height], `${kEngine}: the view's size`);
                assert.equal(shown.hash, expected.hash, `${kEngine}: the view as the site's page draws it`);
                if (how === 'Prisma')
                    await page.click('#prism');
                else
                    await page.evaluate(() => history.back());
                await page.waitForFunction(() => document.getElementById('phy3') !== null &&
                    document.activeElement.id === 'spectrometer', { timeout: kWaitMs });
                assert.deepEqual(await page.evaluate(() => [location.hash, document.title, document.documentElement.dataset.state]),
                    ['', 'Lumidrom, Dispersion', 'ready'], `${kEngine}, ${how}`);
                await expectScene(page, 1, 0, `after ${how}`);
            }
            // The window still answers, with its own keys.
            await page.click(`#LB6-${entryIndex('Natrium')}`);
            await page.click('#RG10 input[value="3"]');
            await expectScene(page, 3, entryIndex('Natrium'), 'back from the spectrometer');
            // A language chosen in the view holds for the window it goes back to.
            await page.click('#spectrometer');
            await page.waitForFunction(() => document.documentElement.dataset.state === 'ready' &&
                document.getElementById('view-language')?.options.length > 1, { timeout: kWaitMs });
            await page.evaluate(() => {
                const menu = document.getElementById('view-language');
                menu.value = 'en';
                menu.dispatchEvent(new Event('change'));
            });
            await page.waitForFunction(() => document.querySelector('h1').textContent === 'Lumidrom Spectrometer',
                { timeout: kWaitMs });
            await page.click('#prism');
            await page.waitForFunction(() => document.getElementById('phy3') !== null, { timeout: kWaitMs });
            assert.deepEqual(await page.evaluate(() => [document.documentElement.lang,
                document.getElementById('languagetag').textContent, document.querySelector('#RG10 .item1 span').textContent]),
            ['en', 'EN', 'Continuum'], `${kEngine}: the window in the view's language`);
        } finally {
            await page.evaluate(() => localStorage.removeItem('lumidrom-language')).catch(() => {});
            await page.close();
        }
    });
});

// The spectrometer view's canvas: its size and the SHA-256 of its pixels.
async function viewPixels(page) {
    const canvas = await page.evaluate(() => {
        const view = document.getElementById('view');
        const data = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000)
            text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return { width: view.width, height: view.height, pixels: btoa(text) };
    });
    const pixels = Buffer.from(canvas.pixels, 'base64');
    assert.ok(pixels.some((byte, i) => i % 4 !== 3 && byte !== 255), `${kEngine}: the view is not blank`);
    return { width: canvas.width, height: canvas.height, hash: sha256(pixels) };
}

// --- the window on the screens it meets --------------------------------------

// [viewport width, height, device pixels per CSS pixel, why]. WebKitGTK
// takes its density from the desktop (GDK_SCALE, a browser each), and GTK
// scales a window by whole factors only; its page zoom leaves
// devicePixelRatio alone, as Safari's does. So WebKit cannot run 1.25, 1.5,
// 1.75 and 2.5. Nor the phone: MiniBrowser's window does not get narrower
// than its tool bar (447 CSS pixels), so no viewport of 375 pixels.
const kScreens = [
    [1366, 768, 1, 'a school laptop'],
    [1280, 800, 2, 'a laptop with a dense screen'],
    [1024, 768, 1, 'an interactive whiteboard'],
    [768, 1024, 2, 'an iPad held upright'],
    [375, 667, 3, 'a phone'],
    [1536, 864, 1.25, 'a 1080p screen at 125 %'],
    [1280, 720, 1.5, 'a 1080p screen at 150 %'],
    [1097, 617, 1.75, 'a 1080p screen at 175 %'],
    [960, 540, 2, 'a 1080p projector at 200 %'],
    [1536, 864, 2.5, 'a 4K screen at 250 %'],
];
const screens = kScreens.filter(([width, , ratio]) => kEngine !== 'webkit' || Number.isInteger(ratio) && width >= 447);

// The scene on the screen, in device pixels, compared with the reference
// enlarged or reduced by nearest neighbour: each device pixel must show one
// of the reference pixels its footprint covers (an edge of the footprint may
// round either way), never a blend of them.
function nearestNeighbourFaults(part, box, expected) {
    const scaleX = box.width * part.ratio / kWidth, scaleY = box.height * part.ratio / kHeight;
    const whole = (value) => Math.abs(value - Math.round(value)) < 1e-6;
    // At a whole enlargement from a whole device pixel every device pixel
    // lies inside one picture pixel; else an edge may round either way.
    const slack = [scaleX, scaleY, part.x, part.y].every(whole) ? -1e-6 : 0.02;
    const range = (start, scale, at, count) => [
        Math.max(0, Math.floor((at - start) / scale - slack)),
        Math.min(count - 1, Math.ceil((at + 1 - start) / scale + slack) - 1),
    ];
    let faults = 0, first = '';
    // The outermost device pixels may be shared with the neighbours.
    for (let y = Math.ceil(part.y) + 1; y < Math.floor(part.y + box.height * part.ratio) - 1; ++y) {
        const [v0, v1] = range(part.y, scaleY, y, kHeight);
        for (let x = Math.ceil(part.x) + 1; x < Math.floor(part.x + box.width * part.ratio) - 1; ++x) {
            const [u0, u1] = range(part.x, scaleX, x, kWidth);
            const shown = part.rgba.readUInt32BE((y * part.width + x) * 4);
            let found = false;
            for (let v = v0; v <= v1 && !found; ++v)
                for (let u = u0; u <= u1 && !found; ++u)
                    found = expected.readUInt32BE((v * kWidth + u) * 4) === shown;
            if (!found && faults++ === 0)
                first = `device pixel (${x}, ${y}) shows ${shown.toString(16)}, no pixel of (${u0}..${u1}, ${v0}..${v1})`;
        }
    }
    return faults === 0 ? 'none' : `${faults} device pixels, the first: ${first}`;
}

// Where the screen's device pixels differ from the canvas's pixels they show
// one to one (a channel by more than a rounding's worth). The last column
// and row may be shared with the control column and the window's edge, which
// begin at a fraction of a device pixel.
function oneToOneFaults(part, [width, height], pixels) {
    const left = Math.round(part.x), top = Math.round(part.y);
    let faults = 0, first = '';
    for (let y = 0; y < Math.min(height, part.height - top) - 1; ++y)
        for (let x = 0; x < Math.min(width, part.width - left) - 1; ++x) {
            const shown = part.rgba.subarray(((y + top) * part.width + x + left) * 4, ((y + top) * part.width + x + left) * 4 + 3);
            const drawn = pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 3);
            if ([0, 1, 2].some((c) => Math.abs(shown[c] - drawn[c]) > 2) && faults++ === 0)
                first = `(${x}, ${y}) shows ${Buffer.from(shown).toString('hex')}, drawn ${Buffer.from(drawn).toString('hex')}`;
        }
    return faults === 0 ? 'none' : `${faults} device pixels, the first: ${first}`;
}

describe(`the window on every screen in ${kEngine}`, () => {
    test('centred, fully visible, no scrolling, the scene filling its place pixel for pixel or resampled by the core', kLong, async () => {
        const expected = reference(3, 'Natrium').rgba;
        const browsers = new Map([[1, browser]]);
        try {
            for (const [width, height, ratio, why] of screens) {
                const what = `${kEngine}, ${width} x ${height} at ${ratio} (${why})`;
                if (!browsers.has(ratio))
                    browsers.set(ratio, kEngine === 'webkit' ? await launchEngine(kEngine, { scale: ratio }) : browser);
                const page = await openPage(browsers.get(ratio), server.url,
                    { viewport: { width, height, deviceScaleFactor: ratio } });
                assert.equal(await page.evaluate(() => window.devicePixelRatio), ratio, what);
                await page.click(`#LB6-${entryIndex('Natrium')}`);
                await page.click('#RG10 input[value="3"]');
                const seen = await page.evaluate(() => {
                    const box = (id) => {
                        const r = document.getElementById(id).getBoundingClientRect();
                        return { x: r.left, y: r.top, width: r.width, height: r.height };
                    };
                    const root = document.documentElement;
                    return {
                        window: box('phy3'), scene: box('PB5'),
                        scrolled: [window.scrollX, window.scrollY],
                        overflow: [root.scrollWidth - root.clientWidth, root.scrollHeight - root.clientHeight],
                        viewport: [root.clientWidth, root.clientHeight],
                    };
                });
                const w = seen.window;
                const scale = w.width / kGeometry['window-width'];
                assert.ok(scale <= 1 + 1e-9, `${what}: the window is not enlarged`);
                assert.ok(Math.abs(w.height - kGeometry['window-height'] * scale) < 0.01, `${what}: the window keeps its proportions`);
                assert.ok(w.x >= 0 && w.y >= 0 && w.x + w.width <= seen.viewport[0] && w.y + w.height <= seen.viewport[1],
                    `${what}: the window is fully visible: ${JSON.stringify(w)}`);
                assert.ok(scale === 1 || w.width > seen.viewport[0] - 80 || w.height > seen.viewport[1] - 80,
                    `${what}: scaled down only as far as needed (${scale})`);
                assert.ok(Math.abs(w.x + w.width / 2 - seen.viewport[0] / 2) <= 2,
                    `${what}: centred across: ${JSON.stringify(w)}`);
                assert.ok(Math.abs(w.y + w.height / 2 - seen.viewport[1] / 2) <= 2,
                    `${what}: centred down: ${JSON.stringify(w)}`);
                assert.deepEqual(seen.scrolled, [0, 0], `${what}: nothing scrolled on load`);
                assert.deepEqual(seen.overflow, [0, 0], `${what}: nothing to scroll`);
                const s = seen.scene;
                // Within a device pixel: the canvas holds whole device pixels.
                const near = (a, b) => Math.abs(a - b) <= 1 / ratio + 1e-6;
                assert.ok(Math.abs(s.x - w.x) < 0.01 && Math.abs(s.y - w.y) < 0.01 &&
                    near(s.width, kWidth * scale) && near(s.height, kHeight * scale),
                `${what}: the scene fills its place: ${JSON.stringify(s)}`);
                const part = await screenPart(page, s);
                const factor = scale * ratio;
                if (Math.abs(factor - Math.round(factor)) < 1e-6) {
                    assert.equal(nearestNeighbourFaults(part, s, expected), 'none', `${what}: the scene on the screen`);
                } else {
                    const canvas = await page.$eval('#PB5', (c) => [c.width, c.height]);
                    assert.deepEqual(canvas, [Math.round(kWidth * factor), Math.round(kHeight * factor)],
                        `${what}: one canvas pixel for each device pixel`);
                    assert.equal(oneToOneFaults(part, canvas, await canvasPixels(page)), 'none',
                        `${what}: the core's resampled scene on the screen as it is`);
                }
                await page.close();
            }
        } finally {
            for (const [ratio, other] of browsers)
                if (other !== browser)
                    await other.close();
        }
    });
});

describe(`for the teacher at the projector in ${kEngine}`, () => {
    const windowBox = (page) => page.evaluate(() => {
        const r = document.getElementById('phy3').getBoundingClientRect();
        const root = document.documentElement;
        return { x: r.left, y: r.top, width: r.width, height: r.height, full: !!(document.fullscreenElement ||
            document.webkitFullscreenElement), viewport: [root.clientWidth, root.clientHeight] };
    });
    // The browser sets the full-screen element before it dispatches the
    // event the page fits its window on, at its next rendering step: two
    // frames later the page has fitted it.
    const waitForFullscreen = async (page, on) => {
        await page.waitForFunction(
            `!!(document.fullscreenElement || document.webkitFullscreenElement) === ${on}`, { timeout: kWaitMs });
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    };

    // [how full screen is asked for, how it is left]
    const ways = [
        ['the key F on the kind selector', (page) => page.keyboard.press('f'), (page) => page.keyboard.press('Escape')],
        ['a double click on the scene', (page) => page.evaluate(() => {
            const r = document.getElementById('PB5').getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        }).then(([x, y]) => page.mouse.click(x, y, { count: 2 })), (page) => page.keyboard.press('F')],
        ['the button beside the window', (page) => page.click('#fullscreen'), (page) => page.keyboard.press('Escape')],
    ];
    for (const [how, enter, leave] of ways) {
        test(`${how} enlarges the window to fill the screen's limiting side, centred; it returns`, async () => {
            const page = await freshPage({ viewport: { width: 1920, height: 1080 } });
            const before = await windowBox(page);
            await enter(page);
            await waitForFullscreen(page, true);
            const full = await windowBox(page);
            // 1.92 on a 1080p projector: no whole factor fits there.
            const [windowWidth, windowHeight] = [kGeometry['window-width'], kGeometry['window-height']];
            const factor = Math.min(full.viewport[0] / windowWidth, full.viewport[1] / windowHeight);
            assert.ok(Math.abs(full.width - windowWidth * factor) < 0.01
                && Math.abs(full.height - windowHeight * factor) < 0.01,
                `${kEngine}: ${JSON.stringify(full)}`);
            assert.ok(Math.abs(full.x + full.width / 2 - full.viewport[0] / 2) <= 2 &&
                Math.abs(full.y + full.height / 2 - full.viewport[1] / 2) <= 2, `centred: ${JSON.stringify(full)}`);
            await leave(page);
            await waitForFullscreen(page, false);
            assert.deepEqual(await windowBox(page), before, 'back as before');
            assert.equal(await activeId(page), 'kind-1', 'the focus stays in the window');
            await page.close();
        });
    }

    test('Ctrl+S and the save button save the drawing area as lumidrom-render names and writes it', async () => {
        const page = await freshPage();
        // What the page hands to the browser to save: the file's name and bytes.
        await page.evaluate(() => {
            window.savedFiles = [];
            HTMLAnchorElement.prototype.click = function () {
                const name = this.download;
                window.savedFiles.push(fetch(this.href).then((r) => r.arrayBuffer()).then((bytes) => {
                    let text = '';
                    const all = new Uint8Array(bytes);
                    for (let i = 0; i < all.length; i += 0x8000)
                        text += String.fromCharCode.apply(null, all.subarray(i, i + 0x8000));
                    return { name, base64: btoa(text) };
                }));
            };
        });
        // [entry, kind, how]
        const cases = [
            [' Festkörper', 1, 'Ctrl+S'], ['Molybdän VI', 3, 'Ctrl+S'], ['H+He', 2, 'button'],
            ['Natrium', 3, 'button'],
        ];
        for (const [entry, kind, how] of cases) {
            await page.click(`#LB6-${entryIndex(entry)}`);
            await page.click(`#RG10 input[value="${kind}"]`);
            if (how === 'Ctrl+S') {
                await page.keyboard.down('Control');
                await page.keyboard.press('s');
                await page.keyboard.up('Control');
            } else {
                await page.click('#save');
            }
            await page.waitForFunction('window.savedFiles.length === 1', { timeout: kWaitMs });
            const saved = await page.evaluate(async () => {
                const file = await window.savedFiles.pop();
                return file;
            });
            assert.equal(saved.name, sceneFileName(kind, entry), `${kEngine}, ${how}`);
            const picture = readPng(Buffer.from(saved.base64, 'base64'));
            assert.deepEqual([picture.width, picture.height], [kWidth, kHeight]);
            assert.equal(difference(picture.rgba, reference(kind, entry).rgba), 'none', `${kEngine}, ${how}: ${entry}`);
        }
        assert.equal(await page.$eval('#message', (m) => m.hidden), true);
        await page.close();
    });
});
