// The Lumidrom page in Debian's headless Chromium, driven like a user with
// the keyboard and the mouse, where Chromium's own controls are needed: the
// page's clock, the accessibility tree, requests held or refused, the web
// app manifest. What must hold in every engine is in engines.test.mjs.
// Needs LUMIDROM_WEB_DIR (the web build folder) and LUMIDROM_RENDER
// (lumidrom-render of the desktop build, whose pictures the canvas must
// equal byte for byte).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
    canvasHash, canvasPixels, difference, kHeight, kWaitMs, kWidth, launch, openPage, options, referenceScenes,
    screenPart, serve, sha256, state, webDir,
} from './support.mjs';
import { entryIndex, kEntries, kNatrium } from './catalogue.mjs';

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

// The focused element, once the page has told the screen reader where the
// focus went (it waits for the frame that carries the new description).
const activeId = (page) => page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const active = document.activeElement;
    return active.id || `${active.name}-${active.value}`;
});
const framesLater = (page) => page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)))));

describe('the window', () => {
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
        // The window's controls; the language menu beside it has options of its own.
        const walk = (node) => {
            if (['radiogroup', 'radio', 'listbox', 'option', 'img', 'image'].includes(node.role))
                found.push(node);
            if (node.role !== 'combobox')
                (node.children || []).forEach(walk);
        };
        walk(tree);
        const named = (role, name) => found.find((n) => n.role === role && n.name === name);
        assert.ok(named('radiogroup', 'Spektralart'), 'radio group "Spektralart"');
        for (const item of ['Kontinuum', 'Absorption', 'Emission'])
            assert.ok(named('radio', item), `radio "${item}"`);
        assert.equal(named('radio', 'Kontinuum').checked, true);
        assert.ok(named('listbox', 'Stoffart'), 'list box "Stoffart"');
        assert.ok(named('listbox', 'Wellenlänge in Nanometer'), 'list box "Wellenlänge in Nanometer"');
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
            document.getElementById('announcement').getAttribute('aria-live'),
        ]), [after.description, 'polite']);
        await page.close();
    });
});

// The accessibility tree as a list of nodes, each with its ancestors' roles.
async function accessibleNodes(page) {
    const found = [];
    const walk = (node, ancestors) => {
        found.push({ ...node, ancestors });
        (node.children || []).forEach((child) => walk(child, [...ancestors, node.role]));
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }), []);
    return found;
}

// The names of the options and radio buttons that carry a description, with it.
async function described(page) {
    return (await accessibleNodes(page))
        .filter((n) => ['option', 'radio'].includes(n.role) && n.description)
        .map((n) => [n.role, n.name.trim(), n.description]);
}

// Records every text the live region is given, from now on.
const recordAnnouncements = (page) => page.evaluate(() => {
    window.announced = [];
    const region = document.getElementById('announcement');
    new MutationObserver(() => {
        if (region.textContent !== '')
            window.announced.push(region.textContent);
    }).observe(region, { childList: true, characterData: true, subtree: true });
});
const announcements = async (page) => {
    await page.waitForFunction(() => !window.lumidrom.announcementPending(), { timeout: kWaitMs });
    return page.evaluate(() => window.announced);
};

describe('with a screen reader', () => {
    test('the window is one application holding the controls, so that their keys reach them', async () => {
        const page = await freshPage();
        const nodes = await accessibleNodes(page);
        const application = nodes.find((n) => n.role === 'application');
        assert.equal(application?.name, 'Lumidrom, Dispersion');
        for (const [role, name] of [['radiogroup', 'Spektralart'], ['listbox', 'Stoffart'],
            ['listbox', 'Wellenlänge in Nanometer']]) {
            const control = nodes.find((n) => n.role === role && n.name === name);
            assert.ok(control?.ancestors.includes('application'), `${role} "${name}" inside the application`);
        }
        await page.close();
    });

    test('every entry carries its own scene under the selected kind, the selected kind the scene; the other kinds none', async () => {
        const page = await freshPage();
        // [role, name, description] of the kind items, and each entry's description.
        const descriptions = async () => {
            const all = await described(page);
            return [all.filter(([role]) => role === 'radio'),
                new Map(all.filter(([role]) => role === 'option').map(([, name, text]) => [name, text]))];
        };
        const start = (await state(page)).description;
        let [kinds, entries] = await descriptions();
        assert.deepEqual(kinds, [['radio', 'Kontinuum', start]]);
        assert.deepEqual([...entries.keys()], kEntries.map((name) => name.trim()), 'every entry described');
        assert.deepEqual(new Set(entries.values()), new Set([start]), 'Kontinuum: the same sentence for every substance');
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.focus('#RG10 input[value="1"]');
        await page.keyboard.press('ArrowUp');
        const emission = (await state(page)).description;
        assert.match(emission, /^Emissionsspektrum von Natrium/);
        [kinds, entries] = await descriptions();
        assert.deepEqual(kinds, [['radio', 'Emission', emission]]);
        assert.equal(entries.get('Natrium'), emission);
        assert.match(entries.get('Neon'), /^Emissionsspektrum von Neon/, 'each entry its own scene');
        await page.close();
    });

    test('after quick keys only the scene finally selected is spoken, once', async () => {
        const page = await freshPage();
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click('#RG10 input[value="3"]');
        await page.focus('#LB6');
        await recordAnnouncements(page);
        // Four quick Downs in the list: the screen reader speaks the entry the
        // focus reaches with its description; the live region stays silent.
        for (let i = 0; i < 4; ++i)
            await page.keyboard.press('ArrowDown');
        assert.deepEqual(await announcements(page), [], 'nothing announced while the list has the focus');
        const sauerstoff = (await state(page)).description;
        assert.match(sauerstoff, /^Emissionsspektrum von Sauerstoff/);
        assert.deepEqual((await described(page)).filter(([role, name]) => role === 'radio' || name === 'Sauerstoff'),
            [['radio', 'Emission', sauerstoff], ['option', 'Sauerstoff', sauerstoff]]);

        // Four quick changes while the focus is elsewhere (an engine that does
        // not focus what is clicked): one announcement, of the final scene.
        await page.focus('#LB13');
        await page.evaluate(() => {
            for (let i = 0; i < 4; ++i)
                document.getElementById('LB6').dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
        });
        const schwefel = (await state(page)).description;
        assert.match(schwefel, /^Emissionsspektrum von Schwefel:/);
        assert.deepEqual(await announcements(page), [schwefel]);
        await page.close();
    });
});

describe('visible focus', () => {
    // The computed outline of a list and the colours of its selected row.
    const looks = (page, id) => page.evaluate((listId) => {
        const list = document.getElementById(listId);
        const row = list.querySelector('.option[aria-selected="true"]');
        const style = getComputedStyle(list);
        return {
            outline: style.outlineStyle === 'none' ? 'none' : `${style.outlineStyle} ${style.outlineWidth}`,
            list: style.backgroundColor,
            row: row ? [getComputedStyle(row).backgroundColor, getComputedStyle(row).color] : null,
        };
    }, id);
    // What the engine makes of the system colours.
    const systemColours = (page) => page.evaluate(() => {
        const probe = document.createElement('div');
        document.body.appendChild(probe);
        probe.style.background = 'Highlight';
        probe.style.color = 'HighlightText';
        const colours = [getComputedStyle(probe).backgroundColor, getComputedStyle(probe).color];
        probe.remove();
        return colours;
    });

    // [forced colours, what the selected row must look like]
    for (const forced of [false, true]) {
        test(`a focused list without a selected row shows the focus on the list${forced ? ', in forced colours the selection keeps the system colours' : ''}`, async () => {
            const page = await freshPage();
            // Puppeteer's emulateMediaFeatures does not know forced-colors;
            // Chromium's DevTools protocol does.
            if (forced) {
                const session = await page.createCDPSession();
                await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
                assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
            }
            await page.focus('#LB13');
            assert.equal((await looks(page, 'LB13')).outline, 'dotted 1px', 'the empty wavelength list');
            await page.click(`#LB6-${entryIndex('Natrium')}`);
            await page.focus('#LB13');
            assert.equal((await looks(page, 'LB13')).outline, 'none', 'the entered list\'s first row carries the focus');
            assert.deepEqual(await page.$eval('#LB13 .option.current', (row) => [row.id, row.getAttribute('aria-selected'),
                getComputedStyle(row).outlineStyle]), ['LB13-0', 'true', 'dotted']);
            await page.keyboard.press('ArrowDown');
            assert.equal((await looks(page, 'LB13')).outline, 'none', 'the selected row carries the focus');
            const substances = await looks(page, 'LB6');
            if (forced)
                assert.deepEqual(substances.row, await systemColours(page), 'the selected row in Highlight');
            else
                assert.deepEqual(substances.row, ['rgb(31, 111, 168)', 'rgb(255, 255, 255)']);
            assert.notEqual(substances.row[0], substances.list, 'the selected row stands out from the list');
            await page.close();
        });
    }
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

    test('the wavelength list selects with the keys and the mouse, by rows and pages, and runs no handler', async () => {
        const page = await freshPage();
        await page.click(`#LB6-${entryIndex('Neon')}`);
        const last = (await options(page, 'LB13')).length - 1;
        assert.ok(last > 32, 'Neon lists more than two pages');
        const before = await state(page);
        await page.focus('#LB13');
        // [a key or the row pressed, the row selected after it]; 16 rows shown, a page is 15.
        const steps = [
            ['ArrowUp', 0], ['ArrowDown', 1], ['PageDown', 16], ['PageDown', 31], ['End', last],
            ['ArrowDown', last], ['PageUp', last - 15], ['Home', 0], ['ArrowLeft', 0], ['PageUp', 0],
            [5, 5], ['ArrowRight', 6],
        ];
        for (const [action, row] of steps) {
            if (typeof action === 'number')
                await page.click(`#LB13-${action}`);
            else
                await page.keyboard.press(action);
            const view = await page.evaluate(() => {
                const list = document.getElementById('LB13');
                const selected = list.querySelectorAll('.option[aria-selected="true"]');
                const box = selected[0]?.getBoundingClientRect();
                const inside = list.getBoundingClientRect();
                return { selected: Array.from(selected, (option) => option.id),
                    active: list.getAttribute('aria-activedescendant'),
                    visible: box !== undefined && box.top >= inside.top + 2 && box.bottom <= inside.bottom - 2,
                    wholeRows: list.scrollTop % 14 === 0 };
            });
            assert.deepEqual(view, { selected: [`LB13-${row}`], active: `LB13-${row}`, visible: true, wholeRows: true },
                `${action} to row ${row}`);
        }
        await expectState(page, { entry: before.entry, choices: before.choices, draws: before.draws }, 'no handler ran');
        assert.equal(await activeId(page), 'LB13');
        // Another substance fills the list anew with nothing selected:
        // entering it selects the first row, Down the second.
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        assert.equal(await page.$$eval('#LB13 .option[aria-selected="true"]', (o) => o.length), 0);
        await page.focus('#LB13');
        assert.deepEqual(await page.$$eval('#LB13 .option[aria-selected="true"]', (o) => o.map((x) => x.id)), ['LB13-0']);
        await page.keyboard.press('ArrowDown');
        assert.deepEqual(await page.$$eval('#LB13 .option[aria-selected="true"]', (o) => o.map((x) => x.id)), ['LB13-1']);
        await expectState(page, { choices: before.choices + 1 }, 'entering and Down ran no handler');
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
        await page.setViewport({ width: 1024, height: 768 });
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

describe('printed', () => {
    test('one A4 page: the scene at full width under its kind and substance, the wavelengths as a table', async () => {
        const page = await freshPage();
        await page.click(`#LB6-${entryIndex('Neon')}`);
        await page.click('#RG10 input[value="3"]');
        const pdf = Buffer.from(await page.pdf({ format: 'A4', printBackground: false }));
        assert.equal(pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g).length, 1, 'one page');
        await page.emulateMediaType('print');
        const printed = await page.evaluate((proportion) => {
            const shown = (id) => document.getElementById(id).getClientRects().length > 0;
            const canvas = document.getElementById('printpicture').getBoundingClientRect();
            return {
                heading: document.getElementById('printheading').textContent,
                cells: Array.from(document.querySelectorAll('#printtable td'), (td) => td.textContent),
                caption: document.querySelector('#printtable caption')?.textContent,
                controls: shown('P9'), tools: shown('tools'),
                fullWidth: Math.abs(canvas.width - document.documentElement.clientWidth) < 2,
                proportions: Math.abs(canvas.height / canvas.width - proportion) < 0.01,
                scrollbars: ['LB6', 'LB13'].some(shown),
            };
        }, kHeight / kWidth);
        assert.deepEqual(printed, {
            heading: 'Emission: Neon', cells: await options(page, 'LB13'), caption: 'Wellenlänge in nm',
            controls: false, tools: false, fullWidth: true, proportions: true, scrollbars: false,
        });
        await page.close();
    });
});

describe('printed in black and white', () => {
    test('the marks on the bar are edged in white in the printed picture only', async () => {
        const page = await freshPage();
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click('#RG10 input[value="2"]');
        await page.pdf({ format: 'A4' });
        const printed = await page.evaluate(() => {
            const canvas = document.getElementById('printpicture');
            const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
            const { markTop, markBottom } = window.lumidrom.core;
            const top = markTop;
            const black = (i) => data[i] + data[i + 1] + data[i + 2] === 0;
            const white = (i) => data[i] + data[i + 1] + data[i + 2] === 3 * 255;
            let marks = 0, unedged = 0;
            for (let y = top; y < markBottom; ++y)
                for (let x = 1; x < width - 1; ++x) {
                    const at = (y * width + x) * 4;
                    if (!black(at))
                        continue;
                    ++marks;
                    for (const beside of [at - 4, at + 4])
                        if (!black(beside) && !white(beside))
                            ++unedged;
                }
            return { size: [width, height], marks, unedged };
        });
        assert.deepEqual(printed.size, [kWidth, kHeight]);
        assert.ok(printed.marks >= 5 * 50, `the marks' pixels: ${printed.marks}`);
        assert.equal(printed.unedged, 0, 'every side of a mark is white or another mark');
        await expectScene(page, 2, entryIndex('Natrium'), 'the scene on the screen keeps its marks as drawn');
        await page.close();
    });
});

describe('the language', () => {
    const setLanguage = (page, tag) => page.evaluate((chosen) => {
        const menu = document.getElementById('language');
        menu.value = chosen;
        menu.dispatchEvent(new Event('change', { bubbles: true }));
    }, tag);
    const shown = (page) => page.evaluate(() => ({
        lang: document.documentElement.lang,
        menu: document.getElementById('language').value,
        caption: document.getElementById('L82').textContent,
        message: document.getElementById('message').hidden ? '' : document.getElementById('message').textContent,
    }));

    test('a browser that refuses storage starts in German and still switches to English for the visit', async () => {
        const page = await freshPage({
            before: (p) => p.evaluateOnNewDocument(() => {
                Object.defineProperty(window, 'localStorage', {
                    get() { throw new DOMException('refused', 'SecurityError'); },
                });
            }),
        });
        assert.deepEqual(await shown(page), { lang: 'de', menu: 'de', caption: 'Stoffart', message: '' });
        await setLanguage(page, 'en');
        assert.deepEqual(await shown(page), { lang: 'en', menu: 'en', caption: 'Substance', message: '' });
        await page.close();
    });

    test('a link with ?lang=en opens the page in English and keeps the choice; an unknown language is German', async () => {
        const page = await openPage(browser, server.url + '?lang=en');
        try {
            assert.deepEqual(await shown(page), { lang: 'en', menu: 'en', caption: 'Substance', message: '' });
            await page.goto(server.url);
            await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
            assert.equal((await shown(page)).lang, 'en', 'kept for the next visit');
            await page.evaluate(() => localStorage.removeItem('lumidrom-language'));
            await page.goto(server.url + '?lang=xx');
            await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
            assert.deepEqual(await shown(page), { lang: 'de', menu: 'de', caption: 'Stoffart', message: '' });
        } finally {
            await page.evaluate(() => localStorage.removeItem('lumidrom-language'));
            await page.close();
        }
    });
});

describe('without a network and on failure', () => {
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

    // A copy of the served folder that a test may change, and its server.
    async function siteCopy(options) {
        const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-site-'));
        fs.cpSync(path.join(dir, 'site'), copy, { recursive: true });
        const site = await serve(copy, {}, options);
        return { dir: copy, url: site.url, close: async () => {
            await site.close();
            fs.rmSync(copy, { recursive: true, force: true });
        } };
    }
    const controlled = (page) => page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    });
    const loaded = async (page) => {
        await page.waitForFunction(() => document.documentElement.dataset.state !== undefined, { timeout: kWaitMs });
        return page.evaluate(() => document.documentElement.dataset.state);
    };

    test('a new build reaches the visitor although the server sends an old Last-Modified and no Cache-Control', async () => {
        const site = await siteCopy({ plainHeaders: true });
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            page.setDefaultTimeout(kWaitMs);
            await page.goto(site.url);
            assert.equal(await loaded(page), 'ready');
            await controlled(page);
            // The next build: another script, its hash, and so another store name.
            const script = path.join(site.dir, 'lumidrom.js');
            const before = sha256(fs.readFileSync(script));
            fs.appendFileSync(script, "\ndocument.documentElement.dataset.build = 'next';\n");
            const worker = fs.readFileSync(path.join(site.dir, 'sw.js'), 'utf8');
            fs.writeFileSync(path.join(site.dir, 'sw.js'), worker.replace(before, sha256(fs.readFileSync(script)))
                .replace(/const kStore = '([^']*)'/, "const kStore = '$1-next'"));
            // The visit finds the new build and, once it is stored, the page
            // loads once more into it: the new build is served, not the old
            // one from the browser cache.
            await page.reload();
            await page.waitForFunction(() => document.documentElement.dataset.build === 'next', { timeout: kWaitMs });
            assert.equal(await loaded(page), 'ready');
            assert.deepEqual((await page.evaluate(() => caches.keys())).map((name) => name.endsWith('-next')), [true]);
        } finally {
            await context.close();
            await site.close();
        }
    });

    // Served with plain headers, so that the browser's own cache would keep
    // the damaged core too, were it asked.
    test('a damaged core is not kept: once mended, the next visit works, also offline', async () => {
        const site = await siteCopy({ plainHeaders: true });
        const core = path.join(site.dir, 'lumidrom-core.wasm');
        const intact = fs.readFileSync(core);
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            page.setDefaultTimeout(kWaitMs);
            // Damaged on the server: the page fails, the service worker keeps nothing.
            fs.writeFileSync(core, intact.subarray(0, intact.length >> 1));
            await page.goto(site.url);
            assert.equal(await loaded(page), 'failed');
            const installed = await page.evaluate(async () => {
                const registration = await navigator.serviceWorker.register('sw.js');
                const worker = registration.installing || registration.waiting || registration.active;
                if (worker.state === 'installing')
                    await new Promise((resolve) => worker.addEventListener('statechange', resolve));
                return [worker.state, await caches.keys()];
            });
            assert.deepEqual(installed, ['redundant', []], 'the worker with the damaged core is not installed');
            fs.writeFileSync(core, intact);
            await page.reload();
            assert.equal(await loaded(page), 'ready');
            await controlled(page);
            // Damaged in the store (by an earlier build, say): the failed start
            // drops it, and the next visit fetches and keeps it anew.
            await page.evaluate(async (half) => {
                const [name] = await caches.keys();
                const store = await caches.open(name);
                const stored = await (await store.match('lumidrom-core.wasm')).arrayBuffer();
                await store.put('lumidrom-core.wasm', new Response(stored.slice(0, half),
                    { headers: { 'Content-Type': 'application/wasm' } }));
            }, intact.length >> 1);
            await page.reload();
            assert.equal(await loaded(page), 'failed');
            // The damaged copy goes; the worker may already have fetched and
            // kept the intact one again by the time this looks.
            await page.waitForFunction(async (whole) => {
                const [name] = await caches.keys();
                const stored = await (await caches.open(name)).match('lumidrom-core.wasm');
                return !stored || (await stored.arrayBuffer()).byteLength === whole;
            }, { timeout: kWaitMs }, intact.length);
            await page.reload();
            assert.equal(await loaded(page), 'ready');
            await page.waitForFunction(async () => {
                const [name] = await caches.keys();
                const stored = await (await caches.open(name)).match('lumidrom-core.wasm');
                return stored !== undefined;
            }, { timeout: kWaitMs });
            await site.close();
            await page.reload();
            assert.equal(await loaded(page), 'ready', 'offline from the store');
        } finally {
            await context.close();
            await site.close();
        }
    });

    test('a core that stalls gets the German message that it is still loading, which goes once it comes', async () => {
        const site = await serve(path.join(dir, 'site'));
        let release;
        const held = new Promise((resolve) => { release = resolve; });
        const page = await browser.newPage();
        page.setDefaultTimeout(kWaitMs);
        await page.setRequestInterception(true);
        page.on('request', (r) => (r.url().endsWith('.wasm') ? held.then(() => r.continue()) : r.continue()));
        await page.goto(site.url, { waitUntil: 'domcontentloaded' });
        await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 3 * kWaitMs });
        assert.match(await page.$eval('#message', (m) => m.textContent),
            /^Der Rechenkern von Lumidrom wird noch geladen\..*Internetverbindung prüfen und die Seite neu laden\.$/);
        release();
        assert.equal(await loaded(page), 'ready');
        assert.equal(await page.$eval('#message', (m) => m.hidden), true);
        await page.close();
        await site.close();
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

    // [form of the page, its address, what the advice must say]
    for (const [form, address, advice] of [
        ['the site', () => server.url, /Internetverbindung prüfen/],
        ['the single file', () => pathToFileURL(singleFile).href, /die Datei lumidrom\.html erneut kopieren\.$/],
    ]) {
        test(`the failure message of ${form} gives the advice that fits it`, async () => {
            const page = await openPage(browser, address(), {
                // A core that does not start, however it is compiled.
                before: (p) => p.evaluateOnNewDocument(() => {
                    WebAssembly.instantiate = () => Promise.reject(new Error('kaputt'));
                    WebAssembly.instantiateStreaming = () => Promise.reject(new Error('kaputt'));
                    WebAssembly.Module = function () { throw new Error('kaputt'); };
                    WebAssembly.Instance = function () { throw new Error('kaputt'); };
                }),
            });
            assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'failed');
            const text = await page.$eval('#message', (m) => m.textContent);
            assert.match(text, advice);
            assert.equal(form === 'the site' && text.includes('lumidrom.html'), false);
            await page.close();
        });
    }

    // [the browser, what it lacks, the message's beginning]
    for (const [which, lack, message] of [
        ['a browser without WebAssembly', () => { delete window.WebAssembly; },
            /^Dieser Browser kann kein WebAssembly ausführen\./],
        ['a browser whose WebAssembly has no exceptions', () => { WebAssembly.validate = () => false; },
            /^Dieser Browser ist zu alt für Lumidrom\./],
    ]) {
        test(`${which} gets the German message`, async () => {
            const page = await openPage(browser, pathToFileURL(singleFile).href, {
                before: (p) => p.evaluateOnNewDocument(lack),
            });
            const shown = await page.$eval('#message', (m) => [m.hidden, m.textContent]);
            assert.equal(shown[0], false);
            assert.match(shown[1], message);
            assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'failed');
            await page.close();
        });
    }

    // A browser without DecompressionStream (Firefox before 113, Safari
    // before 16.4) inflates the single file's core with the page's own
    // inflater: the whole file starts with the right scene, one with a letter
    // of its core changed says to copy it again.
    for (const [what, damaged] of [['whole', false], ['with a letter of its core changed', true]]) {
        test(`the single file ${what}, in a browser without DecompressionStream`, async () => {
            const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-inflate-'));
            const bytes = fs.readFileSync(singleFile);
            if (damaged) {
                const at = bytes.indexOf('>', bytes.indexOf('id="lumidrom-core-wasm"')) + 5000;
                bytes[at] = bytes[at] === 0x41 ? 0x42 : 0x41;
            }
            fs.writeFileSync(path.join(folder, 'lumidrom.html'), bytes);
            const page = await openPage(browser, pathToFileURL(path.join(folder, 'lumidrom.html')).href, {
                before: (p) => p.evaluateOnNewDocument(() => { delete window.DecompressionStream; }),
            });
            try {
                assert.equal(await page.evaluate(() => typeof DecompressionStream), 'undefined');
                if (damaged) {
                    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'failed');
                    assert.match(await page.$eval('#message', (m) => m.textContent), /die Datei lumidrom\.html erneut kopieren\.$/);
                } else {
                    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
                    await expectScene(page, 1, 0, 'inflated by the page');
                }
            } finally {
                await page.close();
                fs.rmSync(folder, { recursive: true, force: true });
            }
        });
    }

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

test('the page as installed and served carries no test hook', () => {
    const release = process.env.LUMIDROM_WEB_RELEASE_DIR;
    assert.ok(release, 'LUMIDROM_WEB_RELEASE_DIR names the web build folder');
    for (const file of [path.join(release, 'lumidrom.html'), path.join(release, 'site', 'lumidrom.js')]) {
        const text = fs.readFileSync(file, 'utf8');
        assert.ok(text.includes('CoreFailure'), `${file} holds the page's script`);
        assert.doesNotMatch(text, /window\.lumidrom|@LUMIDROM_TEST_HOOK@/, file);
    }
    assert.match(fs.readFileSync(singleFile, 'utf8'), /window\.lumidrom\s*=\s*\{/, 'the tests drive the page with the hook');
});

test('the single file is self-contained', () => {
    const html = fs.readFileSync(singleFile, 'utf8');
    assert.match(html, /<title>Lumidrom, Dispersion<\/title>/);
    assert.doesNotMatch(html, /<script src=|<link rel="stylesheet"/);
    assert.ok(html.includes('data:application/octet-stream;base64,'), 'the WebAssembly is embedded');
    // The tab shows the program's 64-pixel icon.
    const icon = html.match(/<link rel="icon" type="image\/png" href="data:image\/png,([^"]*)">/);
    assert.ok(icon, 'the icon is a data URL');
    const bytes = Buffer.from(icon[1].match(/%[0-9a-f]{2}/g).map((code) => parseInt(code.slice(1), 16)));
    assert.equal(icon[1].length, bytes.length * 3, 'every byte percent-encoded');
    assert.deepEqual(bytes, fs.readFileSync(new URL('../../assets/icons/lumidrom-64.png', import.meta.url)));
});

// --- in a lesson: the projector, zoom, checkers and what the class hears -------

const kAxe = fs.readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');

// axe-core with every rule it has, the experimental and the AAA ones too:
// the violations as "rule: first element" texts. The AAA rules (the enhanced
// contrast of 7:1 among them) leave out the selected row alone: its white on
// the selection's blue is 5.39:1, above the 4.5:1 of AA, in the blue the
// desktop window selects in, which the page shows as the window does; a
// deeper blue would change the window's look. Where the system asks for
// more contrast, the page selects in a deeper blue, and the row is checked
// against 7:1 too.
async function axeViolations(page, { wholeEnhancedContrast = false } = {}) {
    if (!await page.evaluate(() => typeof window.axe === 'object'))
        await page.evaluate(kAxe);
    return page.evaluate(async (whole) => {
        const aaa = (rule) => rule.tags.includes('wcag2aaa');
        const ids = (keep) => window.axe.getRules().filter(keep).map((rule) => rule.ruleId);
        const found = [];
        for (const [context, rules] of [
            [document, ids((rule) => !aaa(rule))],
            [whole ? document : { exclude: [['.option[aria-selected="true"]']] }, ids(aaa)],
        ]) {
            const result = await window.axe.run(context, { runOnly: { type: 'rule', values: rules } });
            found.push(...result.violations.map((v) => `${v.id}: ${v.nodes[0].target.join(' ')} ${v.nodes[0].failureSummary}`));
        }
        return found;
    }, wholeEnhancedContrast);
}

const emulateMedia = async (page, features) => {
    const session = await page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia', { features });
};

// The relative luminance's contrast of two RGB colours.
function contrast(a, b) {
    const luminance = ([r, g, b]) => [r, g, b].map((v) => {
        const c = v / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
}

// A box of the screen (CSS pixels, with a margin around it) as RGBA.
async function boxShot(page, selector, margin = 2) {
    const box = await page.$eval(selector, (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    return screenPart(page, { x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin,
        height: box.height + 2 * margin });
}
const pixelAt = (rgba, i) => [rgba[i], rgba[i + 1], rgba[i + 2]];

// What a focus mark stands out by: the weakest contrast, among the pixels
// the focus changes, between how they look with and without it (1 when it
// changes none: no mark).
async function focusMarkContrast(page, selector, focus, blur) {
    await blur();
    const without = await boxShot(page, selector);
    await focus();
    const with_ = await boxShot(page, selector);
    const ratios = [];
    for (let i = 0; i < with_.rgba.length; i += 4) {
        const ratio = contrast(pixelAt(with_.rgba, i), pixelAt(without.rgba, i));
        if (ratio > 1.05)
            ratios.push(ratio);
    }
    ratios.sort((a, b) => b - a);
    // The strongest half of the changed pixels: a dotted or smoothed edge
    // may have weaker pixels beside the mark's own.
    return ratios.length === 0 ? 1 : ratios[Math.floor(ratios.length / 2)];
}

// What an icon stands out by: its strongest contrast against the button's
// ground, the colour most of the button shows.
async function iconContrast(page, selector) {
    const { rgba } = await boxShot(page, selector, 0);
    const counts = new Map();
    for (let i = 0; i < rgba.length; i += 4) {
        const key = pixelAt(rgba, i).join(',');
        counts.set(key, (counts.get(key) || 0) + 1);
    }
    const ground = [...counts].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
    let best = 1;
    for (let i = 0; i < rgba.length; i += 4)
        best = Math.max(best, contrast(ground, pixelAt(rgba, i)));
    return best;
}

describe('in a lesson', () => {
    // [state, how the page gets there]
    const states = [
        ['at start', async () => {}],
        ['after a typed search', async (page) => {
            await page.focus('#LB6');
            await page.keyboard.press('N');
            await page.keyboard.press('a');
        }],
        ['Absorption, a wavelength selected', async (page) => {
            await page.click(`#LB6-${entryIndex('Neon')}`);
            await page.click('#RG10 input[value="2"]');
            await page.focus('#LB13');
            await page.keyboard.press('ArrowDown');
        }],
        ['Emission, the wavelength list just entered', async (page) => {
            await page.click(`#LB6-${entryIndex('Natrium')}`);
            await page.click('#RG10 input[value="3"]');
            await page.keyboard.press('Tab');
        }],
        ['a failure shown', async (page) => {
            await page.evaluate(() => window.lumidrom.handle(() => window.lumidrom.core.draw(7, 0)));
        }],
        ['full screen', async (page) => {
            await page.keyboard.press('f');
            await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: kWaitMs });
        }],
        ['on a phone', async (page) => {
            await page.setViewport({ width: 375, height: 667, deviceScaleFactor: 3 });
            await page.click(`#LB6-${entryIndex('Natrium')}`);
        }],
        ['at 200 % zoom', async (page) => {
            await page.setViewport({ width: 640, height: 512, deviceScaleFactor: 2 });
        }],
        ['in forced colours, dark', async (page) => {
            await emulateMedia(page, [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }]);
            await page.click(`#LB6-${entryIndex('Natrium')}`);
        }],
        ['in forced colours, light', async (page) => {
            await emulateMedia(page, [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'light' }]);
            await page.focus('#LB6');
        }],
        ['with more contrast', async (page) => {
            await emulateMedia(page, [{ name: 'prefers-contrast', value: 'more' }]);
            await page.click(`#LB6-${entryIndex('Natrium')}`);
        }],
    ];
    test('axe-core finds nothing in any state of the page', async () => {
        const found = [];
        for (const [name, reach] of states) {
            const page = await freshPage();
            await reach(page);
            const wholeEnhancedContrast = name === 'with more contrast';
            found.push(...(await axeViolations(page, { wholeEnhancedContrast })).map((violation) => `${name}: ${violation}`));
            await page.close();
        }
        assert.deepEqual(found, []);
    });

    test('one main landmark holds the window and its buttons; the h1 names the program', async () => {
        const page = await freshPage();
        const structure = await page.evaluate(() => ({
            mains: document.querySelectorAll('main, [role="main"]').length,
            inside: ['phy3', 'tools'].every((id) => document.querySelector('main').contains(document.getElementById(id))),
            heading: Array.from(document.querySelectorAll('h1'), (h) => h.innerText),
            application: document.querySelector('main').getAttribute('role'),
        }));
        assert.deepEqual(structure, { mains: 1, inside: true, heading: ['Lumidrom, Dispersion'], application: null });
        await page.close();
    });

    test('the buttons name their keys and where they work; F searches in the substance list, Ctrl+Shift+F does not', async () => {
        const page = await freshPage();
        assert.deepEqual(await page.$$eval('button.tool', (all) => all.map((b) => [b.getAttribute('aria-keyshortcuts'), b.title])), [
            ['F Control+Shift+F', 'Vollbild: F, in der Stoffliste Strg+Umschalt+F (dort suchen Buchstaben); Esc beendet'],
            ['Control+S', 'Bild als PNG speichern: Strg+S, überall auf der Seite'],
        ]);
        const full = () => page.evaluate(() => document.fullscreenElement !== null);
        const until = (on) => page.waitForFunction(`(document.fullscreenElement !== null) === ${on}`, { timeout: kWaitMs });
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.keyboard.press('f');
        await expectState(page, { entry: entryIndex('Fraunhofer-Linien'), searchText: 'f' }, 'F in the substance list');
        assert.equal(await full(), false, 'F in the substance list searches');
        await page.keyboard.down('Control');
        await page.keyboard.down('Shift');
        await page.keyboard.press('F');
        await page.keyboard.up('Shift');
        await page.keyboard.up('Control');
        await until(true);
        await expectState(page, { entry: entryIndex('Fraunhofer-Linien') }, 'Ctrl+Shift+F in the substance list');
        await page.keyboard.press('Escape');
        await until(false);
        await page.focus('#LB13');
        await page.keyboard.press('f');
        await until(true);
        await page.close();
    });

    test('full screen on and off and the saved picture are said through the live region', async () => {
        const page = await freshPage();
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click('#RG10 input[value="3"]');
        await page.waitForFunction(() => !window.lumidrom.announcementPending(), { timeout: kWaitMs });
        await recordAnnouncements(page);
        await page.evaluate(() => { HTMLAnchorElement.prototype.click = () => {}; });
        await page.keyboard.press('f');
        await page.waitForFunction(() => window.announced.length === 1, { timeout: kWaitMs });
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => window.announced.length === 2, { timeout: kWaitMs });
        for (let i = 0; i < 2; ++i) {
            await page.keyboard.down('Control');
            await page.keyboard.press('s');
            await page.keyboard.up('Control');
            await page.waitForFunction((n) => window.announced.length === n, { timeout: kWaitMs }, 3 + i);
        }
        assert.deepEqual(await page.evaluate(() => window.announced), ['Vollbild', 'Vollbild beendet',
            'Bild gespeichert: emission-natrium.png', 'Bild gespeichert: emission-natrium.png']);
        await page.close();
    });

    test('the wavelengths are named with their unit written out; entering the list names its current entry', async () => {
        const page = await freshPage();
        // Natrium's list comes after a longer one with a row selected: the
        // rows it keeps take its texts and names, and none stays selected.
        await page.click(`#LB6-${entryIndex('Neon')}`);
        await page.click('#LB13-3');
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        // Tab from the substance list: the first entry is current before
        // the focus arrives, so the screen reader names it with the list.
        // The listener is in place before the key is pressed.
        await page.evaluate(() => {
            const list = document.getElementById('LB13');
            list.addEventListener('focus', () => {
                window.activeAtFocus = list.getAttribute('aria-activedescendant');
            }, { once: true });
        });
        await page.keyboard.press('Tab');
        await page.waitForFunction(() => window.activeAtFocus !== undefined, { timeout: kWaitMs });
        assert.equal(await page.evaluate(() => window.activeAtFocus), 'LB13-0');
        const nodes = await accessibleNodes(page);
        const list = nodes.find((n) => n.role === 'listbox' && n.name === 'Wellenlänge in Nanometer');
        assert.equal(nodes.find((n) => n.role === 'option' && n.selected && n.ancestors.includes('listbox') &&
            n.name.endsWith('Nanometer'))?.name, `${kNatrium[0]} Nanometer`, 'the entry entering selected');
        assert.ok(list, 'the list "Wellenlänge in Nanometer"');
        assert.deepEqual(nodes.filter((n) => n.role === 'option' && n.ancestors.includes('listbox') &&
            /Nanometer$/.test(n.name)).map((n) => n.name), kNatrium.map((text) => `${text} Nanometer`));
        assert.deepEqual(await options(page, 'LB13'), kNatrium, 'the visible texts stay as they are');
        await page.keyboard.press('ArrowDown');
        assert.deepEqual(await page.$$eval('#LB13 [aria-selected="true"]', (all) => all.map((o) => o.id)), ['LB13-1']);
        await page.close();
    });
});

describe('in a lesson, what the class hears and sees', () => {
    // What the screen reader is told as it happens: each entry the list
    // makes active and each kind item the focus goes to, with the description
    // it carries at that moment, and each description put on an item; the
    // frames counted, since the browser tells the screen reader a frame's
    // changes together.
    const watchSpeech = (page) => page.evaluate(() => {
        window.told = [];
        window.frame = 0;
        const count = () => {
            ++window.frame;
            requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
        const describedText = (element) => {
            if (element && element.hasAttribute('aria-description'))
                return element.getAttribute('aria-description');
            const holder = element && document.getElementById(element.getAttribute('aria-describedby') || '');
            return holder ? holder.textContent : '';
        };
        const setAttribute = Element.prototype.setAttribute;
        Element.prototype.setAttribute = function (name, value) {
            setAttribute.call(this, name, value);
            if (name === 'aria-activedescendant')
                window.told.push(['active', value, describedText(document.getElementById(value)), window.frame]);
            else if (name === 'aria-describedby' || name === 'aria-description')
                window.told.push(['described', this.id || this.value, describedText(this), window.frame]);
        };
        const focus = HTMLElement.prototype.focus;
        HTMLElement.prototype.focus = function (options) {
            window.told.push(['focus', this.id || this.value, describedText(this), window.frame]);
            focus.call(this, options);
        };
    });

    test('a change of the scene reaches the item with the focus once, already described', async () => {
        const page = await freshPage();
        await page.click(`#LB6-${entryIndex('Natrium')}`);
        await page.click('#RG10 input[value="3"]');
        await page.focus('#LB6');
        await watchSpeech(page);
        await page.keyboard.press('ArrowDown');
        await framesLater(page);
        const neon = (await state(page)).description;
        // [what, item, its description, frame]
        let told = await page.evaluate(() => window.told);
        const moves = (what) => told.filter(([kind]) => kind === what).map((record) => record.slice(0, 3));
        const framesApart = (item) => told.at(-1)[3] - told.find(([kind, id]) => kind === 'described' && id === item)[3];
        assert.deepEqual(moves('active'), [['active', `LB6-${entryIndex('Neon')}`, neon]],
            'the list names the new entry once, with the new description');
        assert.deepEqual(told.filter(([what, id]) => what === 'described' && id.startsWith('LB6-')), [],
            'moving the current entry changes no entry\'s description');

        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        await page.evaluate(() => { window.told = []; });
        await page.keyboard.press('ArrowUp');
        await framesLater(page);
        const absorption = (await state(page)).description;
        told = await page.evaluate(() => window.told);
        assert.deepEqual(moves('focus'), [['focus', '2', absorption]],
            'the focus reaches the new kind once, with the new description');
        assert.equal(told.at(-1)[0], 'focus', 'nothing about the kind item changes after the focus came');
        assert.ok(framesApart('2') >= 1, 'the focus came a frame after the item was described');
        await page.close();
    });

    test('the window is placed before the first paint: no layout shift at start', async () => {
        for (const viewport of [{ width: 1366, height: 768 }, { width: 375, height: 667, deviceScaleFactor: 3 }]) {
            const page = await freshPage({
                viewport,
                before: (p) => p.evaluateOnNewDocument(() => {
                    window.shifted = 0;
                    new PerformanceObserver((list) => {
                        for (const entry of list.getEntries())
                            window.shifted += entry.value;
                    }).observe({ type: 'layout-shift', buffered: true });
                }),
            });
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            assert.ok(await page.evaluate(() => window.shifted) < 0.01, `${viewport.width} x ${viewport.height}: layout shift`);
            await page.close();
        }
    });

    test('browser zoom enlarges the window, the page scrolls where it no longer fits', async () => {
        const page = await freshPage({ viewport: { width: 1280, height: 1024 } });
        // The caption's height on the screen, in device pixels, and whether
        // the page can scroll to every part of the window.
        const seen = () => page.evaluate(() => {
            const root = document.documentElement;
            const window_ = document.getElementById('phy3').getBoundingClientRect();
            return {
                text: document.getElementById('L82').getBoundingClientRect().height * devicePixelRatio,
                reaches: root.scrollWidth >= window_.right - 0.5 && root.scrollHeight >= window_.bottom - 0.5,
                scrolls: getComputedStyle(root).overflow !== 'hidden',
            };
        });
        const atFull = await seen();
        // Ctrl+Plus as the page sees it: more device pixels per CSS pixel,
        // fewer CSS pixels in the viewport.
        for (const zoom of [2, 4]) {
            await page.setViewport({ width: 1280 / zoom, height: 1024 / zoom, deviceScaleFactor: zoom });
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            const zoomed = await seen();
            assert.ok(zoomed.text >= 0.95 * zoom * atFull.text, `${zoom * 100} %: text ${zoomed.text} against ${atFull.text}`);
            assert.deepEqual([zoomed.reaches, zoomed.scrolls], [true, true], `${zoom * 100} %: the page scrolls to it`);
        }
        await page.close();
    });

    test('on a phone a tap picks the row or kind item nearest to it, up to 12 CSS pixels beyond it; a mouse stays exact', async () => {
        const phone = { width: 375, height: 667, deviceScaleFactor: 3 };
        let page = await freshPage({ viewport: { ...phone, hasTouch: true } });
        const box = (selector) => page.$eval(selector, (e) => {
            const r = e.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, middle: (r.top + r.bottom) / 2 };
        });
        const row = (list, index) => box(`#${list}-${index}`);
        const list = (id) => box(`#${id}`);
        const kindItem = (value) => box(`#RG10 label:nth-of-type(${value})`);
        const picked = () => page.evaluate(() => ({
            kind: window.lumidrom.state().kind,
            entry: window.lumidrom.state().entry,
            wavelength: document.getElementById('LB13').getAttribute('aria-activedescendant'),
        }));
        const rowHeight = (await row('LB6', 1)).top - (await row('LB6', 0)).top;
        assert.ok(rowHeight < 8, `the rows are drawn ${rowHeight} CSS pixels high`);
        // [what, where the finger lands, what it picks, where the focus goes]
        const taps = [
            ['9 px left of a row', async () => [(await list('LB6')).left - 9, (await row('LB6', 3)).middle],
                { entry: 3 }, 'LB6'],
            ['8 px right of a row, beyond the window', async () => [(await list('LB6')).right + 8, (await row('LB6', 5)).middle],
                { entry: 5 }, 'LB6'],
            ['beside the list, a little below the line between two rows', async () =>
                [(await list('LB6')).left - 8, (await row('LB6', 7)).top + 0.2 * rowHeight], { entry: 7 }, 'LB6'],
            ['beside the list, a little above the line between two rows', async () =>
                [(await list('LB6')).left - 8, (await row('LB6', 7)).top - 0.2 * rowHeight], { entry: 6 }, 'LB6'],
            ['in the list, 1 px below the line between two rows', async () =>
                [(await row('LB6', 4)).left + 20, (await row('LB6', 4)).top + 1], { entry: 4 }, 'LB6'],
            ['14 px left of a row: beyond its target', async () => [(await list('LB6')).left - 14, (await row('LB6', 2)).middle],
                { entry: 4 }, 'LB6'],
            ['9 px right of a kind item', async () => [(await kindItem(3)).right + 9, (await kindItem(3)).middle],
                { kind: 3 }, 'kind-3'],
            ['8 px above the first kind item', async () => [(await kindItem(1)).left + 20, (await kindItem(1)).top - 8],
                { kind: 1 }, 'kind-1'],
            ['9 px left of a wavelength', async () => [(await list('LB13')).left - 9, (await row('LB13', 2)).middle],
                { entry: 4, wavelength: 'LB13-2' }, 'LB13'],
        ];
        for (const [what, where, expected, focus] of taps) {
            const [x, y] = await where();
            await page.touchscreen.tap(x, y);
            const now = await picked();
            for (const [key, value] of Object.entries(expected))
                assert.equal(now[key], value, `${what}: ${key}`);
            assert.equal(await activeId(page), focus, `${what}: the focus`);
        }
        await page.close();

        // Without touch a mouse press picks what is under it, nothing beside it.
        page = await freshPage({ viewport: phone });
        await page.mouse.click((await list('LB6')).left - 3, (await row('LB6', 3)).middle);
        assert.equal((await picked()).entry, 0, 'a mouse press beside a row');
        await page.mouse.click((await row('LB6', 3)).left + 20, (await row('LB6', 3)).top + 1);
        assert.equal((await picked()).entry, 3, 'a mouse press on a row');
        await page.close();
    });

    for (const scheme of ['dark', 'light']) {
        test(`in forced colours (${scheme}) every focus mark and icon stands out by at least 3:1`, async () => {
            const page = await freshPage();
            await emulateMedia(page, [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: scheme }]);
            await page.click(`#LB6-${entryIndex('Natrium')}`);
            const away = () => page.evaluate(() => document.activeElement.blur());
            const on = (selector) => () => page.focus(selector);
            const marks = {
                'the kind item\'s focus frame': await focusMarkContrast(page, '#RG10 label:nth-of-type(1) span',
                    on('#RG10 input[value="1"]'), away),
                'the substance list\'s focus mark': await focusMarkContrast(page, `#LB6-${entryIndex('Natrium')}`,
                    on('#LB6'), away),
                'the wavelength list\'s focus mark': await focusMarkContrast(page, '#LB13-0', on('#LB13'), away),
                'the full-screen icon': await iconContrast(page, '#fullscreen'),
                'the save icon': await iconContrast(page, '#save'),
            };
            for (const [mark, ratio] of Object.entries(marks))
                assert.ok(ratio >= 3, `${scheme}: ${mark}: ${ratio.toFixed(2)}:1`);
            await page.close();
        });
    }
});
