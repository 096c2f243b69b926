// Benchmark of the browser page, each figure beside a floor that does the
// same work a user's path cannot do without, dispatched the same way (not a
// test: it reports, it judges nothing):
//   - a key press in the substance list, sent as a key event through
//     Chromium's input path, to the frame on screen (Chromium's own
//     EventLatency), and the page's handler of it (the keydown's
//     EventDispatch), against a page whose handler of the same event puts one
//     prepared picture of the drawing area on a canvas and flushes it;
//   - one redraw through the page's drawing path (the WebAssembly core draws
//     the whole drawing area afresh, the picture goes onto the canvas),
//     against putting one prepared picture on the canvas;
//   - from the navigation to the first complete frame, against the page's
//     window alone (its controls without its scripts) and a blank page that
//     puts one picture of the drawing area on a canvas;
//   - the size of lumidrom.html;
//   - the spectrometer's page (spektrometer.html, served) with four strips: a
//     cursor move (ArrowRight and ArrowLeft, 40 and 40) and a zoom step (+ and
//     − of the keypad, 4 and 4), each to the frame on screen (EventLatency)
//     and the page's handler of it, against a page whose handler puts one
//     prepared picture of the view's canvas's size on a canvas and flushes it.
//
//   LUMIDROM_WEB_DIR=build/web/web/test-page LUMIDROM_WEB_RELEASE_DIR=build/web/web \
//       node web/tests/bench.mjs [rounds] [--table] [--only window|spectrometer]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

import { kHeight, kWidth, launch, serve, webDir } from './support.mjs';

const rounds = Math.max(3, Number(process.argv[2] || 11));
// --table: the figures as rows of the README's table, for tests/benchmarks/run.py.
const asTable = process.argv.includes('--table');
// --only window: the prism's page alone; --only spectrometer: the spectrometer's.
const only = process.argv.includes('--only') ? process.argv[process.argv.indexOf('--only') + 1] : '';
if (only && only !== 'window' && only !== 'spectrometer')
    throw new Error(`--only window or --only spectrometer, not ${only}`);
const windowPart = only !== 'spectrometer';
const spectrometerPart = only !== 'window';
// The page the tests drive (with their hook, which the redraws need) and the
// page as it is shipped, whose first frame and size are measured.
const dir = webDir();
const releaseDir = process.env.LUMIDROM_WEB_RELEASE_DIR || dir;
// Key presses per page and round: 40 down, 40 up, and so on.
const kPresses = 80;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

// The blank page: one picture of the drawing area's size on a canvas.
const kBlank = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head>
<body style="margin:0"><canvas id="c" width="${kWidth}" height="${kHeight}"></canvas><script>
const picture = new ImageData(${kWidth}, ${kHeight});
picture.data.fill(255);
document.getElementById('c').getContext('2d').putImageData(picture, 0, 0);
requestAnimationFrame(() => {
    document.documentElement.dataset.state = 'ready';
    const channel = new MessageChannel();
    channel.port1.onmessage = () => performance.mark('lumidrom-first-frame');
    channel.port2.postMessage(null);
});
</script></body></html>`;

// The floor of a key press: a focused element whose keydown handler puts one
// prepared picture of the given size on a canvas and flushes it (for the
// spectrometer the canvas itself, as its view takes the keys).
const onePicture = (width, height, focus) => `<!DOCTYPE html><html><head><meta charset="utf-8"><title>one picture</title></head>
<body style="margin:0">${focus === 'c' ? '' : `<div id="${focus}" tabindex="0" style="width:10px;height:10px"></div>\n`}<canvas id="c" width="${width}" height="${height}"${focus === 'c' ? ' tabindex="0"' : ''}></canvas><script>
const context = document.getElementById('c').getContext('2d');
const pictures = [0, 1].map((i) => {
    const picture = new ImageData(${width}, ${height});
    picture.data.fill(i ? 255 : 200);
    return picture;
});
let shown = 0;
document.getElementById('${focus}').addEventListener('keydown', (event) => {
    shown = 1 - shown;
    context.putImageData(pictures[shown], 0, 0);
    context.getImageData(0, 0, 1, 1);
    event.preventDefault();
});
document.documentElement.dataset.state = 'ready';
</script></body></html>`;
const kOnePicture = onePicture(kWidth, kHeight, 'LB6');

// The same with one line of text in the window's font: what the first use of
// the font system costs a page (the blank page has no text).
const kBlankWithText = kBlank.replace('<canvas', '<p style="margin:0;font:12px Verdana, \'DejaVu Sans\', sans-serif">Spektralart</p><canvas');

// A class room laptop's browser: the window is shown at its own size, one
// canvas pixel per scene pixel, as on most desktops; a smaller window has
// the scene resampled by the core, which costs more (the README says how
// much).
const kViewport = { width: 1280, height: 800 };

// The page's window without its scripts and core: the shipped page as it
// stands once started (the controls, the substance list's entries, the
// styles), its scripts taken out, and a white picture put on the drawing
// area. What the browser pays for the window itself, before any of the
// page's own work.
async function controlsPage(browser, url) {
    const page = await browser.newPage();
    try {
        await page.goto(url);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
        const html = await page.evaluate(() => {
            const copy = document.documentElement.cloneNode(true);
            for (const script of copy.querySelectorAll('script'))
                script.remove();
            // The single file's own policy admits only its own scripts by
            // their hashes; the floor's one script is another.
            for (const policy of copy.querySelectorAll('meta[http-equiv="Content-Security-Policy"]'))
                policy.remove();
            delete copy.dataset.state;
            return '<!DOCTYPE html>\n' + copy.outerHTML;
        });
        const white = kBlank.slice(kBlank.indexOf('<script>'), kBlank.indexOf('</body>'))
            .replace("getElementById('c')", "getElementById('PB5')");
        return html.replace('</body>', `${white}</body>`);
    } finally {
        await page.close();
    }
}

// Milliseconds from the navigation's start to the first frame with the picture.
async function firstFrame(browser, url) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport(kViewport);
        await page.goto(url);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
        // The first paint from the Performance timeline, the frame the
        // browser produced; where the picture came later than that frame, the
        // frame that showed it (marked by the page once that frame was
        // produced: by a message posted from its animation frame callback).
        // Where the time goes: the page's marks for the script's start and
        // the core's readiness.
        await page.waitForFunction(() => performance.getEntriesByName('first-paint').length > 0,
            { timeout: 60000 });
        await page.waitForFunction(() => performance.getEntriesByName('lumidrom-first-frame').length > 0,
            { timeout: 60000 });
        return await page.evaluate(() => {
            const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? 0;
            const frame = Math.max(at('first-paint'), at('lumidrom-first-frame'));
            return { frame, script: at('lumidrom-script'), core: at('lumidrom-core-ready') };
        });
    } finally {
        await context.close();
    }
}

// Microseconds of one redraw through the page's drawing path for the six
// cases of bench_render (each the whole drawing area, drawn afresh), without
// the description; a batch alternates the case with the other substance of
// the same kind (the browser's clock is coarse) and the median over the
// batches is taken. The floor puts one prepared picture on the canvas.
async function pageRedraws(browser, url, batches, batch) {
    const page = await browser.newPage();
    await page.setViewport(kViewport);
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
    const result = await page.evaluate((batchCount, batchSize) => {
        const core = window.lumidrom.core;
        const context = document.getElementById('PB5').getContext('2d');
        const natrium = Array.from({ length: core.entryCount() }, (_, i) => core.entryText(i)).indexOf('Natrium');
        const cases = [];
        for (const entry of [natrium, 0])
            for (let kind = 1; kind <= 3; ++kind)
                cases.push({ kind, entry, times: [] });
        const floor = [];
        // The floor: one picture, prepared once, put onto the canvas.
        const white = new ImageData(context.canvas.width, context.canvas.height);
        white.data.fill(255);
        for (let round = 0; round < batchCount; ++round) {
            let start = performance.now();
            for (let i = 0; i < batchSize; ++i)
                context.putImageData(white, 0, 0);
            floor.push((performance.now() - start) * 1000 / batchSize);
            for (const c of cases) {
                const other = c.entry === natrium ? 0 : natrium;
                window.lumidrom.paint(c.kind, other);
                start = performance.now();
                for (let i = 0; i < batchSize; ++i) {
                    window.lumidrom.paint(c.kind, c.entry);
                    window.lumidrom.paint(c.kind, other);
                }
                c.times.push((performance.now() - start) * 1000 / (2 * batchSize));
            }
        }
        const middle = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
        return { floor: middle(floor), cases: cases.map((c) => ({ kind: c.kind, entry: c.entry, us: middle(c.times) })) };
    }, batches, batch);
    await page.close();
    return result;
}

// The substance list's keys: 40 down, 40 up.
const kListKeys = { focus: '#LB6', forward: 'ArrowDown', back: 'ArrowUp', run: 40 };
// The spectrometer's view: the cursor 40 nm right and back; the range zoomed
// four times in and out about the cursor (400 nm to 25 nm and back).
const kCursorKeys = { focus: '#view', forward: 'ArrowRight', back: 'ArrowLeft', run: 40 };
const kZoomKeys = { focus: '#view', forward: 'NumpadAdd', back: 'NumpadSubtract', run: 4 };
const kFloorCursorKeys = { ...kCursorKeys, focus: '#c' };
const kFloorZoomKeys = { ...kZoomKeys, focus: '#c' };

// The key presses' figures in one page, from Chromium's trace: for each key
// press the EventLatency from the key to the frame that showed its effect,
// and the time of the keydown's dispatch to the page's handlers; in
// microseconds, medians. prepare(page) brings the page into the state
// measured before the keys.
async function keyPresses(browser, url, keys = kListKeys, prepare = async () => {}) {
    const page = await browser.newPage();
    try {
        await page.setViewport(kViewport);
        await page.goto(url);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
        await prepare(page);
        await page.focus(keys.focus);
        const frame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
        // Warm: the first presses of a page learn its texts and layouts.
        for (let i = 0; i < 4; ++i) {
            await page.keyboard.press(i % 2 ? keys.back : keys.forward);
            await frame();
        }
        await page.tracing.start({ categories: ['devtools.timeline', 'cc', 'benchmark', 'input', 'latencyInfo'] });
        for (let i = 0; i < kPresses; ++i) {
            await page.keyboard.press(Math.floor(i / keys.run) % 2 === 0 ? keys.forward : keys.back);
            await frame();
            await frame();
        }
        const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
        if (process.env.LUMIDROM_BENCH_TRACE)
            fs.writeFileSync(process.env.LUMIDROM_BENCH_TRACE, JSON.stringify(trace));
        const events = trace.traceEvents || trace;
        const handlers = events.filter((e) => e.name === 'EventDispatch' && e.ph === 'X' && e.args?.data?.type === 'keydown')
            .map((e) => e.dur);
        const begun = new Map();
        const latencies = [];
        for (const e of events) {
            if (e.name !== 'EventLatency')
                continue;
            const id = `${e.pid}:${e.id ?? e.id2?.local ?? e.id2?.global}`;
            if (e.ph === 'b') {
                begun.set(id, e);
            } else if (e.ph === 'e' && begun.has(id)) {
                const start = begun.get(id);
                begun.delete(id);
                const type = start.args?.event_latency?.event_type ?? start.args?.data?.event_type ?? '';
                if (!type || /KEY_PRESSED|RAW_KEY_DOWN|KEY_DOWN/.test(type))
                    latencies.push(e.ts - start.ts);
            } else if (e.ph === 'X' && e.dur !== undefined) {
                const type = e.args?.event_latency?.event_type ?? '';
                if (!type || /KEY_PRESSED|RAW_KEY_DOWN|KEY_DOWN/.test(type))
                    latencies.push(e.dur);
            }
        }
        return { latency: latencies.length ? median(latencies) : NaN, latencies: latencies.length,
            handler: handlers.length ? median(handlers) : NaN, handlers: handlers.length };
    } finally {
        await page.close();
    }
}

// The spectrometer's four strips: to the Fraunhofer lines (Absorption) and
// Natrium (Emission) it starts with, Wasserstoff and Quecksilber in Emission,
// added through the page's own form.
async function fourStrips(page) {
    for (const name of ['Wasserstoff', 'Quecksilber']) {
        const drawn = await page.evaluate(() => document.getElementById('view').dataset.drawn);
        await page.evaluate((substance) => {
            const pick = (select, text) => {
                const option = [...select.options].find((o) => o.textContent === text);
                if (!option)
                    throw new Error(`no ${text} in #${select.id}`);
                select.value = option.value;
            };
            pick(document.getElementById('kind'), 'Emission');
            pick(document.getElementById('substance'), substance);
        }, name);
        await page.click('#add-strip');
        await page.waitForFunction(`document.getElementById('view').dataset.drawn !== '${drawn}'`, { timeout: 60000 });
    }
    const strips = await page.evaluate(() => document.querySelectorAll('#strips li').length);
    if (strips !== 4)
        throw new Error(`the spectrometer shows ${strips} strips, not 4`);
}

// The size of the spectrometer's canvas with four strips, in the viewport.
async function spectrometerCanvas(browser, url) {
    const page = await browser.newPage();
    try {
        await page.setViewport(kViewport);
        await page.goto(url);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 60000 });
        await fourStrips(page);
        return await page.evaluate(() => {
            const view = document.getElementById('view');
            return { width: view.width, height: view.height };
        });
    } finally {
        await page.close();
    }
}

const kinds = ['Kontinuum', 'Absorption', 'Emission'];
const server = await serve(path.join(dir, 'site'), { '/blank.html': kBlank, '/blank-text.html': kBlankWithText });
const releaseServer = releaseDir === dir ? server : await serve(path.join(releaseDir, 'site'));
const browser = await launch();
try {
    const single = pathToFileURL(path.join(releaseDir, 'lumidrom.html')).href;
    // The blank pages from files too, like with like.
    const blankDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumidrom-bench-'));
    fs.writeFileSync(path.join(blankDir, 'blank.html'), kBlank);
    fs.writeFileSync(path.join(blankDir, 'blank-text.html'), kBlankWithText);
    const blankFile = pathToFileURL(path.join(blankDir, 'blank.html')).href;
    const blankTextFile = pathToFileURL(path.join(blankDir, 'blank-text.html')).href;
    fs.writeFileSync(path.join(blankDir, 'one-picture.html'), kOnePicture);
    const onePictureFile = pathToFileURL(path.join(blankDir, 'one-picture.html')).href;
    if (windowPart)
        fs.writeFileSync(path.join(blankDir, 'controls.html'), await controlsPage(browser, single));
    const controlsFile = pathToFileURL(path.join(blankDir, 'controls.html')).href;
    // The spectrometer's page as served, and its floor at its canvas's size.
    const spectrometerUrl = `${releaseServer.url}spektrometer.html`;
    const canvas = spectrometerPart ? await spectrometerCanvas(browser, spectrometerUrl) : null;
    if (canvas)
        fs.writeFileSync(path.join(blankDir, 'one-spectrometer-picture.html'), onePicture(canvas.width, canvas.height, 'c'));
    const spectrometerFloor = pathToFileURL(path.join(blankDir, 'one-spectrometer-picture.html')).href;
    const spectrometer = {};
    for (const name of ['cursor', 'zoom'])
        spectrometer[name] = { latency: [], handler: [], floorLatency: [], floorHandler: [] };
    const navigation = { blank: [], text: [], controls: [], site: [], single: [], script: [], core: [] };
    const page = { floor: [], cases: new Map() };
    const keys = { latency: [], handler: [], floorLatency: [], floorHandler: [] };
    // Rounds alternate between every measurement, so that a slow phase of the
    // machine affects them alike.
    for (let round = 0; round < rounds; ++round) {
        if (windowPart) {
            navigation.blank.push((await firstFrame(browser, blankFile)).frame);
            navigation.text.push((await firstFrame(browser, blankTextFile)).frame);
            navigation.controls.push((await firstFrame(browser, controlsFile)).frame);
            navigation.site.push((await firstFrame(browser, releaseServer.url)).frame);
            const shown = await firstFrame(browser, single);
            navigation.single.push(shown.frame);
            navigation.script.push(shown.script);
            navigation.core.push(shown.core);
            if (round % Math.ceil(rounds / 3) === 0) {
                const inPage = await pageRedraws(browser, server.url, 40, 10);
                page.floor.push(inPage.floor);
                for (const c of inPage.cases) {
                    const key = `${kinds[c.kind - 1]} ${c.entry === 0 ? 'Festkörper' : 'Natrium'}`;
                    page.cases.set(key, [...(page.cases.get(key) || []), c.us]);
                }
            }
            const pressed = await keyPresses(browser, single);
            const floorPressed = await keyPresses(browser, onePictureFile);
            console.error(`round ${round}: keys ${JSON.stringify(pressed)}, floor ${JSON.stringify(floorPressed)}`);
            keys.latency.push(pressed.latency);
            keys.handler.push(pressed.handler);
            keys.floorLatency.push(floorPressed.latency);
            keys.floorHandler.push(floorPressed.handler);
        }
        if (spectrometerPart) {
            for (const [name, viewKeys, floorKeys] of [['cursor', kCursorKeys, kFloorCursorKeys], ['zoom', kZoomKeys, kFloorZoomKeys]]) {
                const pressed = await keyPresses(browser, spectrometerUrl, viewKeys, fourStrips);
                const floorPressed = await keyPresses(browser, spectrometerFloor, floorKeys);
                console.error(`round ${round}: spectrometer ${name} ${JSON.stringify(pressed)}, floor ${JSON.stringify(floorPressed)}`);
                const figures = spectrometer[name];
                figures.latency.push(pressed.latency);
                figures.handler.push(pressed.handler);
                figures.floorLatency.push(floorPressed.latency);
                figures.floorHandler.push(floorPressed.handler);
            }
        }
    }

    const html = fs.readFileSync(path.join(releaseDir, 'lumidrom.html'));
    const wasm = fs.statSync(path.join(releaseDir, 'site', 'lumidrom-core.wasm')).size;
    const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
    const line = (label, value) => console.log(`${label.padEnd(58)} ${value}`);

    if (asTable) {
        const span = (values, unit, digits = 0) => `${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)} ${unit}`;
        const ratios = (values, by) => span(values.map((v) => v / by), '', 2).trim();
        const row = (...cells) => console.log(`| ${cells.join(' | ')} |`);
        const ms = (us) => `${(us / 1000).toFixed(2)} ms`;
        if (windowPart) {
            const inPage = [...page.cases.values()].map(median);
            const floor = median(page.floor);
            const latency = median(keys.latency), floorLatency = median(keys.floorLatency);
            const handler = median(keys.handler), floorHandler = median(keys.floorHandler);
            row('key press in the page\'s substance list to the frame on screen (Chromium\'s EventLatency), `lumidrom.html`', ms(latency), `${ms(floorLatency)} (a page whose handler puts one prepared picture on a canvas)`, (latency / floorLatency).toFixed(2), '≤ 1.5');
            row('the page\'s handler of that key (the keydown\'s dispatch)', ms(handler), `${ms(floorHandler)} (the same handler of the one-picture page)`, (handler / floorHandler).toFixed(2), '≤ 3');
            row('one redraw through the page\'s drawing path (six scenes, the whole drawing area afresh)', span(inPage, 'µs'), `${floor.toFixed(0)} µs (one prepared picture put on the canvas)`, ratios(inPage, floor), '');
            const controls = median(navigation.controls);
            row('first frame (first paint, Performance timeline), `lumidrom.html` from a file', `${median(navigation.single).toFixed(0)} ms`, `${controls.toFixed(0)} ms (the page's window alone: its controls and entries, no script, a white picture)`, (median(navigation.single) / controls).toFixed(2), '≤ 1.4');
            row('where the first frame of `lumidrom.html` goes: the script starts, the core is ready, the frame', `${median(navigation.script).toFixed(0)} / ${median(navigation.core).toFixed(0)} / ${median(navigation.single).toFixed(0)} ms`, '', '', '');
            const blank = median(navigation.blank);
            row('the same against a blank page with one picture, from a file', `${median(navigation.single).toFixed(0)} ms`, `${blank.toFixed(0)} ms`, (median(navigation.single) / blank).toFixed(2), '');
            row('the site from 127.0.0.1', `${median(navigation.site).toFixed(0)} ms`, `${controls.toFixed(0)} ms`, (median(navigation.site) / controls).toFixed(2), '');
            row('the page\'s window alone against the blank page', `${controls.toFixed(0)} ms`, `${blank.toFixed(0)} ms`, (controls / blank).toFixed(2), '');
            row('a blank page with one line of text, from a file', `${median(navigation.text).toFixed(0)} ms`, `${blank.toFixed(0)} ms`, (median(navigation.text) / blank).toFixed(2), '');
            row('`lumidrom.html`', `${kb(html.length)} (gzip ${kb(zlib.gzipSync(html).length)})`, '', '', '≤ 300 KiB');
            row('`lumidrom-core.wasm`', kb(wasm), '', '', '');
        }
        if (spectrometerPart) {
            // Medians over the rounds, and their spread.
            const spread = (values) => `${ms(median(values))} (${(Math.min(...values) / 1000).toFixed(2)}–${(Math.max(...values) / 1000).toFixed(2)})`;
            const ratio = (values, floors) => {
                const each = values.map((v, i) => v / floors[i]);
                return `${(median(values) / median(floors)).toFixed(2)} (${Math.min(...each).toFixed(2)}–${Math.max(...each).toFixed(2)})`;
            };
            const steps = { cursor: 'a cursor move (ArrowRight and ArrowLeft)', zoom: 'a zoom step (+ and − of the keypad)' };
            for (const [name, figures] of Object.entries(spectrometer)) {
                row(`spectrometer page, four strips: ${steps[name]} to the frame on screen (Chromium's EventLatency), \`spektrometer.html\` served (${rounds} rounds of ${kPresses} presses)`, spread(figures.latency), `${spread(figures.floorLatency)} (a page whose handler puts one prepared picture of the view's ${canvas.width} × ${canvas.height} on a canvas)`, ratio(figures.latency, figures.floorLatency), '≤ 2');
                row(`the spectrometer page's handler of that key (the keydown's dispatch)`, spread(figures.handler), `${spread(figures.floorHandler)} (the same handler of the one-picture page)`, ratio(figures.handler, figures.floorHandler), '');
            }
        }
    }
    console.log(`Lumidrom page benchmark, ${rounds} rounds, ${new Date().toISOString()}`);
    console.log(`Chromium ${await browser.version()}, headless, software drawing (--disable-gpu)\n`);
    if (windowPart) {
        console.log('A key press in the substance list, median:');
        line('  to the frame on screen (EventLatency)', `page ${median(keys.latency).toFixed(0)} us, one-picture page ${median(keys.floorLatency).toFixed(0)} us`);
        line('  the keydown\'s handler', `page ${median(keys.handler).toFixed(0)} us, one-picture page ${median(keys.floorHandler).toFixed(0)} us`);
        console.log('\nOne redraw (draw the scene, put it on the drawing area), median:');
        line(`  floor: white ${kWidth} x ${kHeight} picture onto the canvas`, `${median(page.floor).toFixed(1)} us`);
        for (const [key, times] of page.cases)
            line(`  ${key}`, `${median(times).toFixed(1)} us`);
        console.log('\nFrom the navigation to the first complete frame, median:');
        const blank = median(navigation.blank);
        line(`  blank page, one ${kWidth} x ${kHeight} picture on a canvas`, `${blank.toFixed(1)} ms`);
        line('  the same with one line of text', `${median(navigation.text).toFixed(1)} ms, ratio ${
            (median(navigation.text) / blank).toFixed(2)}`);
        line('  the page\'s window alone, no script, a white picture', `${median(navigation.controls).toFixed(1)} ms, ratio ${
            (median(navigation.controls) / blank).toFixed(2)}`);
        line('  the page served (index.html, script, .wasm)', `${median(navigation.site).toFixed(1)} ms, ratio ${
            (median(navigation.site) / blank).toFixed(2)}`);
        line('  lumidrom.html from a file', `${median(navigation.single).toFixed(1)} ms, ratio ${
            (median(navigation.single) / blank).toFixed(2)}`);
        console.log('\nSizes:');
        line('  lumidrom.html', `${kb(html.length)} (${html.length} bytes), gzip ${kb(zlib.gzipSync(html).length)}`);
        line('  lumidrom-core.wasm (served folder)', kb(wasm));
    }
    if (spectrometerPart) {
        console.log(`\nThe spectrometer's page with four strips, its canvas ${canvas.width} x ${canvas.height}, median:`);
        for (const [name, figures] of Object.entries(spectrometer)) {
            line(`  ${name}: to the frame on screen (EventLatency)`, `page ${median(figures.latency).toFixed(0)} us, one-picture page ${median(figures.floorLatency).toFixed(0)} us`);
            line(`  ${name}: the keydown's handler`, `page ${median(figures.handler).toFixed(0)} us, one-picture page ${median(figures.floorHandler).toFixed(0)} us`);
        }
    }
} finally {
    await browser.close();
    await server.close();
    if (releaseServer !== server)
        await releaseServer.close();
}
