// The spectrometer's page in one engine (LUMIDROM_ENGINE: chromium, firefox
// or webkit): its picture against the one the desktop's core draws of the
// same view at the same size (LUMIDROM_SPECTROMETER_PICTURE names the
// program that writes it), zoom and the cursor by keys, the strips, the
// read-out a screen reader hears, the exercise by keys, the solution by the
// mouse, a pinch on the touch screen, the language menu, and axe-core's
// rules. Needs LUMIDROM_WEB_DIR, as the page's other tests.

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

// The page, in German unless the query asks for another language: the
// browser keeps the language chosen last, in an earlier test too.
async function spectrometerPage(query = '') {
    const page = await openPage(browser, `${server.url}spektrometer.html${query.includes('lang=') ? query : '?lang=de'}`);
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

// The view is a slider whose value is the stopped cursor's read-out for the ear.
const readout = (page) => page.evaluate(() => document.getElementById('view').getAttribute('aria-valuetext'));

async function expectReadout(page, expected, what) {
    try {
        await page.waitForFunction(
            `document.getElementById('view').getAttribute('aria-valuetext') === ${JSON.stringify(expected)}`,
            { timeout: kWaitMs });
    } catch (error) {
        assert.fail(`${kEngine}, ${what}: the read-out is "${await readout(page)}", not "${expected}"`);
    }
    const [now, cursor] = await page.evaluate(() => {
        const view = document.getElementById('view');
        return [view.getAttribute('aria-valuenow'), view.dataset.cursor];
    });
    assert.equal(now, cursor, `${kEngine}, ${what}: the slider's value is the cursor's wavelength`);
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

// What a core of its own, fresh in the page, answers: fn(core, ...args).
function inCore(page, fn, ...args) {
    return page.evaluate((source, rest) => createSpectrometerCore({ print: () => {}, printErr: () => {} })
        .then((core) => (0, eval)(`(${source})`)(core, ...rest)), fn.toString(), args);
}

async function typeKeys(page, text) {
    for (const character of text)
        await page.keyboard.press(character);
}

// Moves a menu's choice to the value by the arrow keys.
async function chooseByKeys(page, selector, value) {
    await page.focus(selector);
    const [wanted, current] = await page.$eval(selector, (menu, v) =>
        [[...menu.options].findIndex((option) => option.value === v), menu.selectedIndex], value);
    assert.ok(wanted >= 0, `${kEngine}: ${selector} offers ${value}`);
    for (let i = 0; i < Math.abs(wanted - current); ++i)
        await page.keyboard.press(wanted > current ? 'ArrowDown' : 'ArrowUp');
    assert.equal(await page.$eval(selector, (menu) => menu.value), value, `${kEngine}: ${selector} by the arrow keys`);
}

const textOf = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);

async function expectText(page, id, expected, what) {
    try {
        await page.waitForFunction(`document.getElementById('${id}').textContent === ${JSON.stringify(expected)}`,
            { timeout: kWaitMs });
    } catch (error) {
        assert.fail(`${kEngine}, ${what}: #${id} says "${await textOf(page, id)}", not "${expected}"`);
    }
}

// Types the round's number over the one offered and starts it with Enter.
async function startRoundByKeys(page, round) {
    await page.focus('#round-number');
    await page.evaluate(() => document.getElementById('round-number').select());
    await typeKeys(page, round);
    const drawn = await page.evaluate(() => document.getElementById('view').dataset.drawn);
    await page.keyboard.press('Enter');
    await page.waitForFunction(`document.getElementById('view').dataset.drawn !== '${drawn}' || ` +
        `!document.getElementById('message').hidden`, { timeout: kWaitMs });
}

// The unknown spectrum's item in the strips' list: its description and
// whether it may be removed.
const unknownStrip = (page) => page.$$eval('#strips li', (items) => items
    .map((item) => ({ text: item.querySelector('.description').textContent, removable: !item.querySelector('button').disabled }))
    .filter((item) => item.text.startsWith('Unbekannter Stoff')));

const kRound = '4711';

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
        ['', Array(10).fill('ArrowRight'), '589,0 Nanometer: Fraunhofer D2 589,0 Nanometer; Natrium 588,9965 Nanometer'],
        ['?lang=en', Array(10).fill('ArrowRight'), '589.0 nanometres: Fraunhofer D2 589.0 nanometres; Sodium 588.9965 nanometres'],
        ['', [...Array(10).fill('ArrowRight'), ...Array(6).fill('Shift+ArrowRight')], '589,6 Nanometer: Fraunhofer D1 589,5 Nanometer; Natrium 589,5932 Nanometer'],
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

    test('a round by keys: a number that is none, answers right and wrong, the score; the same number again', async () => {
        const page = await spectrometerPage();
        const spectra = await inCore(page, (core, round) => core.spectrometerQuizSpectra(round, 0), kRound);
        const badRound = await inCore(page, (core) => (core.spectrometerStartRound('47x', 0), core.lastSpectrometerError()));
        await startRoundByKeys(page, '47x');
        await expectText(page, 'message', badRound, 'a round number with a letter');
        assert.equal(await textOf(page, 'progress'), '');

        await startRoundByKeys(page, kRound);
        const names = new Map(await page.$$eval('#answer-substance option', (all) => all.map((o) => [o.value, o.textContent])));
        const [first] = await unknownStrip(page);
        assert.ok(first && first.text.startsWith('Unbekannter Stoff, Emission: '), JSON.stringify(first));
        assert.ok(!first.text.includes(names.get(String(spectra[0].substance))), first.text);
        assert.equal(first.removable, false, `${kEngine}: the unknown spectrum cannot be removed`);
        // Every spectrum right but the second.
        for (const [index, spectrum] of spectra.entries()) {
            const it = String(spectrum.substance);
            const right = index !== 1;
            const chosen = right ? it : [...names.keys()].find((value) => value !== it);
            await expectText(page, 'progress', `Runde ${kRound}, Spektrum ${index + 1} von ${spectra.length}`, 'the progress');
            await chooseByKeys(page, '#answer-substance', chosen);
            await page.keyboard.press('Tab');
            await page.keyboard.press('Enter');
            await expectText(page, 'answer', right ? `Richtig: ${names.get(it)}.` : `Leider nicht. Es war ${names.get(it)}.`,
                `answer ${index + 1}`);
        }
        await expectText(page, 'score', `Runde ${kRound}: ${spectra.length - 1} von ${spectra.length} richtig`, 'the score');
        assert.equal(await page.evaluate(() => document.getElementById('answer-form').hidden), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'start-round');

        await page.goto(`${server.url}spektrometer.html?lang=de`);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: kWaitMs });
        await startRoundByKeys(page, kRound);
        assert.deepEqual(await unknownStrip(page), [first], `${kEngine}: the same number, the same first spectrum`);
        await page.close();
    });

    test('"Auflösung" by the mouse: the table of lines in common follows the zoom; axe-core finds nothing', async () => {
        const page = await spectrometerPage();
        const natrium = () => page.$$eval('#matches-rows tr', (rows) => rows
            .map((row) => [...row.children].map((cell) => cell.textContent))
            .filter(([name]) => name === 'Natrium')
            .map(([, count, lines]) => ({ count: Number(count), lines })));
        const expected = (table) => ({ caption: table.caption, natrium: table.rows.filter((row) => row.name === 'Natrium')
            .map(({ count, lines }) => ({ count, lines })) });
        const shownTable = async () => ({ caption: await textOf(page, 'matches-caption'), natrium: await natrium() });
        assert.equal(await page.evaluate(() => document.getElementById('solution').hidden), true);
        await page.click('#solution-toggle');
        await page.waitForFunction(() => document.querySelectorAll('#matches-rows tr').length > 0, { timeout: kWaitMs });
        assert.equal(await page.$eval('#solution-toggle', (button) => button.getAttribute('aria-expanded')), 'true');
        // The Fraunhofer strip, the first, is the reference at first.
        const whole = expected(await inCore(page, (core) => core.spectrometerMatches(0)));
        assert.ok(whole.natrium.length === 1 && whole.natrium[0].count > 0, JSON.stringify(whole));
        assert.deepEqual(await shownTable(), whole);
        await page.focus('#view');
        await press(page, ['+']);
        const zoomed = expected(await inCore(page, (core) => (core.spectrometerZoom(2, NaN), core.spectrometerMatches(0))));
        assert.notEqual(zoomed.caption, whole.caption);
        assert.deepEqual(await shownTable(), zoomed);

        await page.click('#start-round');
        await page.waitForFunction(() => document.getElementById('progress').textContent !== '', { timeout: kWaitMs });
        assert.deepEqual(await axeViolations(page), []);
        await page.click('#solution-toggle');
        assert.equal(await page.evaluate(() => document.getElementById('solution').hidden), true);
        await page.close();
    });

    // WebKit's WebDriver has no touch actions: there the pinch is pointer
    // events dispatched on the canvas, as a touch screen sends them.
    test('a pinch narrows the range about its centre, a tap puts the cursor', async () => {
        const page = await spectrometerPage();
        const box = await page.evaluate(() => {
            const r = document.getElementById('view').getBoundingClientRect();
            return { x: r.x, y: r.y, width: r.width, height: r.height };
        });
        const [cx, cy] = [box.x + box.width / 2, box.y + box.height / 2];
        const drawn = await page.evaluate(() => document.getElementById('view').dataset.drawn);
        if (page.touchscreen?.touchStart) {
            const left = await page.touchscreen.touchStart(cx - 40, cy);
            const right = await page.touchscreen.touchStart(cx + 40, cy);
            for (const step of [1, 2, 3]) {
                await left.move(cx - 40 - 40 * step, cy);
                await right.move(cx + 40 + 40 * step, cy);
            }
            await left.end();
            await right.end();
        } else {
            await page.evaluate((x, y) => {
                const view = document.getElementById('view');
                const send = (type, pointerId, clientX) => view.dispatchEvent(new PointerEvent(type, {
                    pointerId, pointerType: 'touch', isPrimary: pointerId === 1, clientX, clientY: y, bubbles: true, buttons: 1,
                }));
                send('pointerdown', 1, x - 40);
                send('pointerdown', 2, x + 40);
                for (const step of [1, 2, 3]) {
                    send('pointermove', 1, x - 40 - 40 * step);
                    send('pointermove', 2, x + 40 + 40 * step);
                }
                send('pointerup', 1, x - 160);
                send('pointerup', 2, x + 160);
            }, cx, cy);
        }
        await page.waitForFunction(`document.getElementById('view').dataset.drawn !== '${drawn}'`, { timeout: kWaitMs });
        const pinched = await shown(page);
        const [from, to] = [Number(pinched.from), Number(pinched.to)];
        const middle = await page.evaluate(() => {
            const view = document.getElementById('view');
            return (Number(view.dataset.from) + Number(view.dataset.to)) / 2;
        });
        assert.ok(to - from < 400 / 2 && from < 580 && to > 580, `${kEngine}: pinched to ${from} to ${to} nm`);
        assert.ok(Math.abs(middle - 580) < (to - from) / 4, `${kEngine}: about the centre, ${middle} nm`);
        assert.equal(pinched.cursor, '', `${kEngine}: a pinch puts no cursor`);
        if (page.touchscreen?.tap) {
            await page.touchscreen.tap(cx, cy);
            await page.waitForFunction(() => document.getElementById('view').dataset.cursor !== '', { timeout: kWaitMs });
            assert.ok(Math.abs(Number((await shown(page)).cursor) - middle) < 2);
        }
        await page.close();
    });

    test('the language menu speaks English, and the choice outlasts a reload', async () => {
        const page = await spectrometerPage();
        const texts = () => page.evaluate(() => ({
            lang: document.documentElement.lang,
            tag: document.getElementById('view-language-tag').textContent,
            heading: document.querySelector('#exercise h2').textContent,
            strip: document.querySelector('#strips .description').textContent.split(':')[0],
        }));
        const english = { lang: 'en', tag: 'EN', heading: 'Which substance is this?', strip: 'Fraunhofer lines, Absorption' };
        await chooseByKeys(page, '#view-language', 'en');
        await page.waitForFunction(() => document.documentElement.lang === 'en', { timeout: kWaitMs });
        assert.deepEqual(await texts(), english);
        await page.goto(`${server.url}spektrometer.html`);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: kWaitMs });
        assert.deepEqual(await texts(), english, `${kEngine}: after a reload`);
        await chooseByKeys(page, '#view-language', 'de');
        await page.waitForFunction(() => document.documentElement.lang === 'de', { timeout: kWaitMs });
        assert.equal(await page.evaluate(() => localStorage.getItem('lumidrom-language')), 'de');
        await page.close();
    });

    // Every control the Tab key reaches shows its focus: a frame at 3:1 at
    // least against the page.
    test('Tab reaches every control of the exercise and the solution, each with a focus frame one sees', async () => {
        const page = await spectrometerPage();
        await page.click('#solution-toggle');
        await page.click('#start-round');
        await page.waitForFunction(() => !document.getElementById('answer-form').hidden, { timeout: kWaitMs });
        await page.focus('#prism');
        const reached = new Map();
        for (let i = 0; i < 40; ++i) {
            const focus = await page.evaluate(() => {
                const element = document.activeElement;
                const framed = element.closest('.language') || element;
                const style = getComputedStyle(framed);
                const channels = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
                const luminance = (colour) => {
                    const [r, g, b] = channels(colour).map((c) => c / 255)
                        .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
                    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
                };
                const [a, b] = [luminance(style.outlineColor), luminance(getComputedStyle(document.body).backgroundColor)];
                return { id: element.id, width: parseFloat(style.outlineWidth), style: style.outlineStyle,
                    contrast: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05) };
            });
            // The first visit: past the page's end the focus leaves for the browser's own controls.
            if (focus.id && !reached.has(focus.id))
                reached.set(focus.id, focus);
            await page.keyboard.press('Tab');
        }
        for (const id of ['view-language', 'view', 'kind', 'substance', 'add-strip', 'quiz-kinds', 'round-number',
            'start-round', 'answer-substance', 'answer-button', 'solution-toggle', 'reference']) {
            const focus = reached.get(id);
            assert.ok(focus, `${kEngine}: Tab never reached #${id} (reached ${[...reached.keys()].join(', ')})`);
            assert.ok(focus.style !== 'none' && focus.width >= 2 && focus.contrast >= 3,
                `${kEngine}: the focus frame of #${id}: ${JSON.stringify(focus)}`);
        }
        await page.close();
    });
});
