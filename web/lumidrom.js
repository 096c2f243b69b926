// Lumidrom in the browser. The core (WebAssembly) draws the scene and
// resamples it to its size on the screen, lists the wavelengths, describes
// the scene, and decides how the substance list, the wavelength list and the
// kind selector answer their keys and presses. This script turns the page's
// events into calls of the core and the core's pixels into the drawing area,
// and owns what is the browser's side of the window: its place and scale in
// the viewport (the fit to small screens, the full-screen factor, browser
// zoom), the tab ring of the three controls, dragging the selection with the
// button held in the substance list, scrolling the lists by whole rows, the
// page's keys (full screen, saving), what the live region says, printing and
// saving the picture, and the page's language: its texts come from the core's
// message table, those the page shows before the core is there written into
// this script when the page is built.
(function () {
    'use strict';

    // The window's size, kWindowWidth and kWindowHeight: the core's, written
    // here when the page is built (assemble.cmake).
    /* @LUMIDROM_WINDOW_SIZE@ */
    const kFrame = 1;        // the window's frame, outside it
    const kToolsRoom = 34;   // room for the tool buttons beside or below the window
    const kToolsGap = 4;

    // The page's texts in every language, by message id, from the core's
    // table: { de: { 'page.save': ... }, en: { ... } }.
    const kTexts = {/* @LUMIDROM_TEXTS:page.,kind.,language.,wavelength-list.,spectrometer.page.open@ */};
    const kDefaultLanguage = 'de';
    // The language chosen last, kept in the browser for the next visit.
    const kLanguageKey = 'lumidrom-language';
    const speaks = (tag) => typeof tag === 'string' && Object.prototype.hasOwnProperty.call(kTexts, tag);
    let language = startLanguage();

    function keepLanguage(tag) {
        try {
            localStorage.setItem(kLanguageKey, tag);
        } catch (error) {
            // No storage: the choice holds for this visit.
        }
    }

    // The language a link asks for ("index.html?lang=en", chosen as in the
    // menu), else the one chosen last, else German.
    function startLanguage() {
        let asked = null;
        try {
            asked = new URLSearchParams(location.search).get('lang');
        } catch (error) {
            asked = null;
        }
        if (speaks(asked)) {
            keepLanguage(asked);
            return asked;
        }
        try {
            const stored = localStorage.getItem(kLanguageKey);
            if (speaks(stored))
                return stored;
        } catch (error) {
            // No storage (a private window, say): the page starts in German.
        }
        return kDefaultLanguage;
    }

    // A text of the page in its language, its places {1} to {9} filled by the
    // arguments in order (a place without one stays empty).
    function tr(id, ...args) {
        const pattern = (kTexts[language] && kTexts[language][id]) || kTexts[kDefaultLanguage][id] || id;
        return pattern.replace(/\{([1-9])\}/g, (place, n) => (n <= args.length ? String(args[n - 1]) : ''));
    }

    // The smallest module with a try block: the core handles its failures
    // with WebAssembly's own exceptions, which older browsers cannot run.
    const kExceptionsProbe = new Uint8Array([
        0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,    // magic, version
        0x01, 0x04, 0x01, 0x60, 0x00, 0x00,                // types: () -> ()
        0x03, 0x02, 0x01, 0x00,                            // one function of that type
        0x0a, 0x07, 0x01, 0x05, 0x00, 0x06, 0x40, 0x0b, 0x0b, // its body: try, end, end
    ]);
    // The page comes in two forms: one file (lumidrom.html, from a stick or a
    // folder) and a served site; each gets the advice that fits it.
    const kServed = document.querySelector('link[rel="manifest"]') !== null;
    const kCoreNotLoaded = kServed ? 'page.core-not-loaded-site' : 'page.core-not-loaded-file';
    const kCoreStillLoading = kServed ? 'page.core-loading-site' : 'page.core-loading-file';
    // What the page needs besides its core: its styles (a file cut short on
    // the way lacks their last rule) and whatever a server's security policy
    // might refuse.
    const kStylesMissing = 'page.styles-missing';
    const kBlocked = 'page.blocked';
    // How long the page waits for its core before it says that it still waits.
    const kStillLoadingMs = 15000;
    // How long the scene must stay the same before the live region announces
    // it: after quick keys only the scene finally shown is spoken.
    const kAnnouncementQuietMs = 700;

    const phy3 = document.getElementById('phy3');
    const PB5 = document.getElementById('PB5');
    const LB6 = document.getElementById('LB6');
    const LB13 = document.getElementById('LB13');
    const message = document.getElementById('message');
    const announcement = document.getElementById('announcement');
    // Two holders of the scene description, used in turn: a new description
    // goes into the other one and the described items point to it, so that
    // the change of the reference tells the screen reader that the
    // description changed (a change of the text alone is not passed on).
    const sceneDescriptions = (() => {
        const first = document.getElementById('scenedescription');
        const second = first.cloneNode(false);
        second.id = first.id + '-2';
        first.after(second);
        return [first, second];
    })();
    let sceneDescription = sceneDescriptions[0];
    const RG10Items = Array.from(document.querySelectorAll('#RG10 input[type="radio"]'));
    const tools = document.getElementById('tools');

    let core = null;
    let kind = 1;                 // 1 Kontinuum, 2 Absorption, 3 Emission
    let description = '';
    let clock = null;             // a clock set from outside (tests), else the events' time
    let announcementTimer = 0;
    // What failed, as texts; a failure the page knows by its message id is
    // kept so, and said in the language the page speaks now.
    const failures = [];
    // What the page lacks, said for as long as it is open: message ids.
    const lacks = [];

    // A failure the core reports, with its message in the page's language.
    class CoreFailure extends Error {}

    // The core's functions, with failures turned into exceptions: the core
    // answers every call, tells in failed() whether it failed and names what
    // failed in lastError().
    function bindCore(m) {
        let drawn = null;
        const checked = (value) => {
            if (m.failed())
                throw new CoreFailure(m.lastError());
            return value;
        };
        return {
            rowHeight: m.listRowHeight,
            substanceListRows: m.substanceListRows,
            wavelengthListRows: m.wavelengthListRows,
            areaWidth: m.drawingAreaWidth,
            areaHeight: m.drawingAreaHeight,
            markTop: m.markTop,
            markBottom: m.markBottom,
            setLanguage: (tag) => checked(m.setLanguage(tag)),
            entryCount: () => checked(m.entryCount()),
            entryText: (entry) => checked(m.entryText(entry)),
            kindName: (ofKind) => checked(m.kindName(ofKind)),
            sceneFileName: (ofKind, entry) => checked(m.sceneFileName(ofKind, entry)),
            spokenWavelength: (listed) => checked(m.spokenWavelength(listed)),
            // The core draws the whole drawing area afresh and keeps it until
            // the next draw: the picture, an ImageData of the whole area, is a
            // view of that memory, made anew only when the memory it views
            // (moved, or after the memory grew) changes.
            draw(drawKind, entry) {
                const pixels = checked(m.draw(drawKind, entry));
                if (!drawn || drawn.data.buffer !== pixels.buffer || drawn.data.byteOffset !== pixels.byteOffset) {
                    drawn = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length),
                        m.drawingAreaWidth, m.drawingAreaHeight);
                }
                return drawn;
            },
            // The whole drawing area with the scene, resampled by the core to
            // width x height pixels, as an ImageData; absent from a core
            // without a resampler.
            resampled: typeof m.drawResampled === 'function' ? (drawKind, entry, width, height) => {
                const { pixels } = checked(m.drawResampled(drawKind, entry, width, height));
                return new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length), width, height);
            } : null,
            description: (drawKind, entry, separator) => checked(m.sceneDescription(drawKind, entry, separator)),
            // The wavelength list: { listed, spoken }, each an array of
            // texts, what a row shows and what a screen reader says for it.
            wavelengths(entry, separator) {
                const { listed, spoken } = checked(m.wavelengths(entry, separator));
                const lines = (text) => (text === '' ? [] : text.split('\n'));
                return { listed: lines(listed), spoken: lines(spoken) };
            },
            // The kind selector's keys: { handled, kind }.
            kindKey: (fromKind, key) => checked(m.kindKey(fromKind, key)),
            // The substance list: { handled, entry, fires }.
            selected: () => checked(m.substanceSelected()),
            select: (entry) => checked(m.substanceSelect(entry)),
            press: (entry) => checked(m.substancePress(entry)),
            key: (key, now) => checked(m.substanceKey(key, now)),
            searchText: () => checked(m.substanceSearchText()),
            // The wavelength list: { handled, entry }.
            wavelengthsShown: (count) => checked(m.wavelengthsShown(count)),
            wavelengthPress: (entry) => checked(m.wavelengthPress(entry)),
            wavelengthKey: (key) => checked(m.wavelengthKey(key)),
        };
    }

    // --- failures: shown on the page in its language; the page carries on ---

    function failureText(error) {
        if (error instanceof CoreFailure)
            return error.message;
        const detail = error && error.message ? error.message : String(error);
        return tr('page.internal-error', detail);
    }

    // Only what changes is set: a handler that failed in nothing, as most
    // do, leaves the message alone.
    function showFailures() {
        if (lacks.length === 0 && failures.length === 0 && message.hidden && message.firstChild === null)
            return;
        const shown = [...lacks.map((id) => tr(id)), ...failures.map((failure) => failure.id ? tr(failure.id) : failure)];
        const text = shown.join(' ');
        if (message.textContent !== text)
            message.textContent = text;
        if (message.hidden !== (shown.length === 0))
            message.hidden = shown.length === 0;
    }

    function stylesWhole() {
        return getComputedStyle(document.documentElement).getPropertyValue('--lumidrom-styles').trim() === 'whole';
    }

    // Styles that came incomplete are asked for once more under a new
    // address, past the browser's caches (Firefox keeps a style sheet in
    // memory across reloads); the message goes when they come whole.
    function fetchStylesAnew() {
        const link = document.querySelector('link[rel="stylesheet"]');
        if (!link)
            return;
        const fresh = link.cloneNode();
        fresh.href = link.getAttribute('href').split('?')[0] + '?anew=' + Date.now();
        fresh.addEventListener('load', () => {
            if (!stylesWhole())
                return;
            link.remove();
            lacks.splice(lacks.indexOf(kStylesMissing), 1);
            if (lacks.length === 0 && core && document.documentElement.dataset.state === 'failed')
                document.documentElement.dataset.state = 'ready';
            showFailures();
            fitWindow();
        });
        link.after(fresh);
    }

    function lack(text) {
        if (!lacks.includes(text))
            lacks.push(text);
        if (document.documentElement.dataset.state === 'ready')
            document.documentElement.dataset.state = 'failed';
        showFailures();
    }
    document.addEventListener('securitypolicyviolation', () => lack(kBlocked));

    // Runs one step of a handler; a failure is kept for the message and the
    // next step still runs.
    function attempt(step) {
        try {
            return step();
        } catch (error) {
            failures.push(failureText(error));
            return undefined;
        }
    }

    // Runs a handler of a user's action and shows what failed in it.
    function handle(action) {
        failures.length = 0;
        attempt(action);
        showFailures();
    }

    // Asks the core how to answer an event; what fails in it is shown as a
    // handler's failure is, and the event is left alone (null).
    function ask(question) {
        try {
            return question();
        } catch (error) {
            handle(() => { throw error; });
            return null;
        }
    }

    // Shows only the page's message with the id.
    function showOnly(id) {
        failures.length = 0;
        failures.push({ id });
        showFailures();
    }

    // --- the drawing area ---------------------------------------------------

    // The window at its place, centred in the viewport. Where the viewport
    // is smaller than the window (a phone, a tablet held upright, a small
    // window) it is scaled down to fit, proportions and layout kept, with
    // room for the tool buttons beside or below it, whichever leaves the
    // window larger. Browser zoom is not undone: when the CSS pixel has grown
    // since the page was opened (Ctrl+Plus: more device pixels per CSS pixel,
    // fewer CSS pixels in the viewport), the window keeps that much more of
    // its size and the page scrolls where it no longer fits. For the
    // projector (the page's full screen or the browser's own) it fills the
    // screen's limiting side, by a fractional factor where no whole one fits
    // (1.92 on 1920 x 1080). Its corner lies on a whole CSS and device pixel,
    // and the scene is drawn for its size on the screen (showScene).
    const openedRatio = window.devicePixelRatio || 1;
    let windowScale = 1;
    function fitWindow() {
        // While the spectrometer's view stands in its place (the single
        // file), the window is placed when it comes back.
        if (!phy3.isConnected)
            return;
        const root = document.documentElement;
        const width = root.clientWidth, height = root.clientHeight;
        const ratio = window.devicePixelRatio || 1;
        const fitted = (spareX, spareY) => Math.min((width - 2 * spareX) / kWindowWidth,
            (height - 2 * spareY) / kWindowHeight);
        let scale, beside = false;
        if (projecting()) {
            scale = fitted(0, 0);
        } else {
            const zoom = Math.max(1, ratio / openedRatio);
            const besideScale = Math.min(1, zoom * fitted(kToolsRoom, kFrame));
            const belowScale = Math.min(1, zoom * fitted(kFrame, kToolsRoom));
            beside = besideScale > belowScale;
            scale = Math.max(besideScale, belowScale);
        }
        scale = Math.max(scale, 0.05);
        // The smallest step of CSS pixels that is also a whole number of
        // device pixels (4 at 125 %), so the browser need not round the corner.
        let step = 1;
        while (step < 8 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6)
            ++step;
        const snap = (value) => Math.round(value / step) * step;
        const left = snap(Math.max(0, (width - kWindowWidth * scale) / 2));
        const top = snap(Math.max(0, (height - kWindowHeight * scale) / 2));
        phy3.style.transform = 'translate(' + left + 'px, ' + top + 'px)' + (scale === 1 ? '' : ' scale(' + scale + ')');
        tools.classList.toggle('beside', beside);
        const toolsLeft = beside ? left + kWindowWidth * scale + kToolsGap : left + kWindowWidth * scale - tools.offsetWidth;
        const toolsTop = beside ? top : top + kWindowHeight * scale + kToolsGap;
        tools.style.transform = 'translate(' + toolsLeft + 'px, ' + toolsTop + 'px)';
        const right = Math.max(left + kWindowWidth * scale, toolsLeft + (beside ? kToolsRoom : 0));
        const bottom = Math.max(top + kWindowHeight * scale, toolsTop + (beside ? 0 : kToolsRoom));
        root.classList.toggle('scrolls', !projecting() && (right > width + 0.5 || bottom > height + 0.5));
        windowScale = scale;
        if (core)
            handle(showScene);
    }

    function watchPixelRatio() {
        const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        const changed = () => {
            query.removeEventListener('change', changed);
            fitWindow();
            watchPixelRatio();
        };
        query.addEventListener('change', changed);
    }

    // --- full screen, for the projector -------------------------------------

    function fullscreenElement() {
        return document.fullscreenElement || document.webkitFullscreenElement || null;
    }

    // The browser's own full screen (F11) counts as the page's.
    const browserFullscreen = window.matchMedia('(display-mode: fullscreen)');
    function projecting() {
        return fullscreenElement() !== null || browserFullscreen.matches;
    }

    // The page's full screen said, as the desktop window says it.
    let wasFullscreen = false;
    function fullscreenChanged() {
        const now = fullscreenElement() !== null;
        if (now !== wasFullscreen) {
            wasFullscreen = now;
            announce(tr(now ? 'page.fullscreen' : 'page.fullscreen-ended'));
        }
        fitWindow();
    }

    function toggleFullscreen() {
        const root = document.documentElement;
        const request = root.requestFullscreen || root.webkitRequestFullscreen;
        const exit = document.exitFullscreen || document.webkitExitFullscreen;
        if (!request)
            return;
        const done = fullscreenElement() ? exit.call(document) : request.call(root);
        if (done && typeof done.catch === 'function')
            done.catch(() => {});
    }

    // --- printing -------------------------------------------------------------

    // The printed page's heading ("Emission: Natrium") and the wavelength list
    // as a table, eight to a row.
    const kPrintColumns = 8;
    function preparePrint() {
        if (!core)
            return;
        const entry = core.selected();
        drawPrintPicture(entry);
        document.getElementById('printheading').textContent =
            tr('page.print-heading', core.kindName(kind), core.entryText(entry).trim());
        const table = document.getElementById('printtable');
        table.replaceChildren();
        const texts = Array.from(LB13.children, (option) => option.textContent);
        if (texts.length === 0)
            return;
        table.createCaption().textContent = tr('wavelength-list.caption');
        for (let first = 0; first < texts.length; first += kPrintColumns) {
            const row = table.insertRow();
            texts.slice(first, first + kPrintColumns).forEach((text) => { row.insertCell().textContent = text; });
        }
    }
    window.addEventListener('beforeprint', () => handle(preparePrint));

    // The printed scene: the core's picture, with each pixel beside a mark
    // on the bar (black, in the marks' rows) made white, so that a mark at the
    // violet or the deep red end, black on nearly black in grey, stays a line.
    function drawPrintPicture(entry) {
        const canvas = document.getElementById('printpicture');
        const picture = core.draw(kind, entry);
        const areaWidth = picture.width;
        canvas.width = areaWidth;
        canvas.height = picture.height;
        const context = canvas.getContext('2d');
        context.putImageData(picture, 0, 0);
        const top = core.markTop, rows = core.markBottom - core.markTop;
        const marks = context.getImageData(0, top, areaWidth, rows);
        const data = marks.data;
        const black = (i) => data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0;
        const edges = [];
        for (let row = 0; row < rows; ++row) {
            for (let column = 0; column < areaWidth; ++column) {
                const at = (row * areaWidth + column) * 4;
                if (!black(at))
                    continue;
                for (const side of [column - 1, column + 1]) {
                    const beside = (row * areaWidth + side) * 4;
                    if (side >= 0 && side < areaWidth && !black(beside))
                        edges.push(beside);
                }
            }
        }
        for (const at of edges)
            data.fill(255, at, at + 3);
        context.putImageData(marks, 0, top);
    }

    // --- saving the picture ---------------------------------------------------

    // Saves the scene as a PNG file, exactly as the core draws it, whatever
    // size it has on the screen, and says so.
    function savePicture() {
        if (!core)
            return;
        // The name lumidrom-render --all gives the scene: "emission-natrium.png".
        const name = core.sceneFileName(kind, core.selected());
        const picture = core.draw(kind, core.selected());
        const canvas = document.createElement('canvas');
        canvas.width = picture.width;
        canvas.height = picture.height;
        canvas.getContext('2d').putImageData(picture, 0, 0);
        canvas.toBlob((blob) => {
            if (!blob) {
                showOnly('page.save-failed');
                return;
            }
            const link = document.createElement('a');
            link.href = URL.createObjectURL(blob);
            link.download = name;
            link.hidden = true;
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(link.href), 60000);
            announce(tr('page.saved', name));
        }, 'image/png');
    }

    // The browser language's decimal separator, asked once: the browser's
    // number formats are slow to ask.
    let separator = null;
    function decimalSeparator() {
        if (separator === null) {
            try {
                const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
                const decimal = parts.find((part) => part.type === 'decimal');
                separator = decimal ? decimal.value : '.';
            } catch (error) {
                separator = '.';
            }
        }
        return separator;
    }

    // The renderer: draws the whole scene for the selected kind and entry,
    // and describes it (or leaves that to the caller: describe false).
    function PB5P(describe = true) {
        const entry = core.selected();
        drawScene(kind, entry);
        if (describe)
            attempt(() => describeScene(entry));
    }

    // How the scene reaches the screen: the canvas holds one pixel for each
    // device pixel of its place, so that the browser does not scale the
    // picture again. At a whole number of device pixels per scene pixel (1
    // at 100 %, 2 or 3 on dense screens) it holds the core's scene as drawn,
    // and the browser enlarges it pixel for pixel; at any other number the
    // core resamples the scene to the place's size: pixel squares smoothed
    // down to the size where it is enlarged (crisp edges, even lines on a
    // projector), area averages where it is reduced (readable texts on a
    // tablet). Null for the first case.
    function resampledSize() {
        const factor = windowScale * (window.devicePixelRatio || 1);
        if (Math.abs(factor - Math.round(factor)) < 1e-6 || !core.resampled)
            return null;
        return {
            width: Math.round(core.areaWidth * factor), height: Math.round(core.areaHeight * factor), factor,
        };
    }

    // The canvas at width x height pixels, shown at its place in the window
    // (the window's scale and the device pixels make them one to one). Only
    // what differs is set: the canvas's size, set, clears it, and a style
    // set has the browser look at the canvas's style again.
    let canvasStyleSize = '';
    function sizeCanvas(width, height, factor) {
        if (PB5.width !== width || PB5.height !== height) {
            PB5.width = width;
            PB5.height = height;
        }
        const styleSize = factor ? width / factor + 'px ' + height / factor + 'px' : '';
        if (styleSize !== canvasStyleSize) {
            PB5.style.width = factor ? width / factor + 'px' : '';
            PB5.style.height = factor ? height / factor + 'px' : '';
            canvasStyleSize = styleSize;
        }
    }

    // The picture, the whole drawing area, goes onto the canvas as the core
    // drew it: every pixel of the canvas is replaced.
    let shown = null;
    let drawingContext = null;
    const drawing = () => drawingContext || (drawingContext = PB5.getContext('2d'));
    function drawScene(drawKind, entry) {
        shown = { kind: drawKind, entry };
        const size = resampledSize();
        if (size) {
            const picture = core.resampled(drawKind, entry, size.width, size.height);
            sizeCanvas(size.width, size.height, size.factor);
            drawing().putImageData(picture, 0, 0);
            return;
        }
        const picture = core.draw(drawKind, entry);
        sizeCanvas(picture.width, picture.height, null);
        drawing().putImageData(picture, 0, 0);
    }

    // The scene drawn anew for its place, after the window's size on the
    // screen changed.
    function showScene() {
        if (shown)
            drawScene(shown.kind, shown.entry);
    }

    // The scene description is the drawing's label and the description of
    // the selected kind item, so that a screen reader speaks it with the
    // item; the items that lost their selection lose it. It is asked of the
    // core only when the scene changed, and put on before the focus moves to
    // the item, so that the screen reader hears one change, with the item.
    // Each substance entry carries the description of its own scene under
    // the selected kind at all times (describeEntries), so that moving the
    // list's current entry changes nothing but the current entry: told of a
    // new current entry and of a change of its description together,
    // Chromium reports both and Orca speaks the description twice.
    let describedScene = '';
    function describeScene(entry) {
        const scene = kind + ':' + entry;
        if (scene !== describedScene) {
            // Where the entries carry the kind's descriptions, the entry
            // carries this one already.
            const option = entriesDescribed === entriesScene() && entry >= 0 && entry < LB6.children.length
                ? LB6.children[entry] : null;
            const text = option ? option.getAttribute('aria-description')
                : core.description(kind, entry, decimalSeparator());
            describedScene = scene;
            if (text !== description) {
                description = text;
                PB5.setAttribute('aria-label', text);
                sceneDescription = sceneDescriptions[sceneDescription === sceneDescriptions[0] ? 1 : 0];
                sceneDescription.textContent = text;
                announceLater();
            }
        }
        describeEntries();
        markDescribed();
    }

    // The substance entries' descriptions, for the kind selected; asked of
    // the core again only when the kind or the list changed.
    let entriesDescribed = '';
    const entriesScene = () => kind + ':' + LB6.children.length;
    function describeEntries() {
        const described = entriesScene();
        if (described === entriesDescribed)
            return;
        Array.prototype.forEach.call(LB6.children, (option, entry) => {
            option.setAttribute('aria-description', core.description(kind, entry, decimalSeparator()));
        });
        entriesDescribed = described;
    }

    let describedItem = null;
    function markDescribed() {
        const item = RG10Items[kind - 1];
        if (describedItem && describedItem !== item)
            describedItem.removeAttribute('aria-describedby');
        if (item.getAttribute('aria-describedby') !== sceneDescription.id)
            item.setAttribute('aria-describedby', sceneDescription.id);
        describedItem = item;
    }

    // Says a short message through the live region at once ("Vollbild"),
    // also the same message again.
    function announce(text) {
        if (announcement.textContent !== text) {
            announcement.textContent = text;
            return;
        }
        announcement.textContent = '';
        requestAnimationFrame(() => { announcement.textContent = text; });
    }

    // The live region speaks the scene once it has stayed the same for a
    // moment, and not while the focus is on a control that carries the
    // description: there the screen reader speaks it with the entry or kind
    // the focus reaches.
    function announceLater() {
        if (announcement.textContent !== '')
            announcement.textContent = '';
        clearTimeout(announcementTimer);
        announcementTimer = setTimeout(() => {
            announcementTimer = 0;
            const focus = document.activeElement;
            if (focus !== LB6 && !RG10Items.includes(focus))
                announcement.textContent = description;
        }, kAnnouncementQuietMs);
    }

    // The focus reaches the kind item only once the new description it
    // carries has reached the browser's accessibility tree, a frame after it
    // was put on: told in the same update, Chromium reports the focus and
    // then a change of the item's description, and Orca speaks the
    // description twice. The latest move wins.
    const pendingMoves = new Map();
    function afterDescribed(control, move) {
        cancelAnimationFrame(pendingMoves.get(control));
        pendingMoves.set(control, requestAnimationFrame(() => {
            pendingMoves.set(control, requestAnimationFrame(() => {
                pendingMoves.delete(control);
                move();
            }));
        }));
    }

    // --- the kind selector --------------------------------------------------

    // The user makes another item the selected one: the scene is redrawn. The
    // tab stop is the selected item.
    function chooseKind(index, focus) {
        if (index + 1 !== kind) {
            kind = index + 1;
            if (core)
                handle(PB5P);
            else
                markDescribed();
        }
        RG10Items.forEach((item, i) => {
            item.checked = i === index;
            item.tabIndex = i === index ? 0 : -1;
        });
        // The focus follows unless it has left the kind selector meanwhile.
        if (focus) {
            afterDescribed('kind', () => {
                if (RG10Items.includes(document.activeElement))
                    RG10Items[index].focus({ preventScroll: true });
            });
        }
    }

    RG10Items.forEach((item, index) => {
        item.addEventListener('change', () => {
            if (item.checked)
                chooseKind(index, false);
        });
        item.addEventListener('keydown', (event) => {
            if (!core || event.altKey || event.ctrlKey || event.metaKey)
                return;
            const outcome = ask(() => core.kindKey(kind, event.key));
            if (!outcome || !outcome.handled)
                return;
            event.preventDefault();
            chooseKind(outcome.kind - 1, true);
        });
    });

    // --- list boxes -----------------------------------------------------------

    // What a screen reader says for a wavelength the list shows: the core's
    // number text with its unit written out, "589,5932 Nanometer" (the
    // list shows "589,5932" under its caption "Wellenlänge in nm").
    function spokenWavelength(number) {
        return core.spokenWavelength(number);
    }

    // A row of a list, made as a copy of one made once.
    const optionModel = document.createElement('div');
    optionModel.className = 'option';
    optionModel.setAttribute('role', 'option');
    optionModel.setAttribute('aria-selected', 'false');
    function addOption(list, id, text) {
        const option = optionModel.cloneNode(false);
        option.id = id;
        option.textContent = text;
        list.appendChild(option);
        return option;
    }

    // The list's rows anew: each shows its text and is named by its label
    // (rows are ids prefix + index). The rows there are kept and take the new
    // texts, what is the same is not set again, and only the difference in
    // number is added (put in at once, one change of the list) or removed.
    function showRows(list, prefix, texts, labels) {
        const rows = list.children;
        while (rows.length > texts.length)
            list.lastElementChild.remove();
        const kept = rows.length;
        const added = texts.length > kept ? document.createDocumentFragment() : null;
        texts.forEach((text, i) => {
            const option = i < kept ? rows[i] : addOption(added, prefix + i, text);
            // A row's text is its one text node, changed in place.
            const shown = option.firstChild;
            if (shown && shown.nodeType === Node.TEXT_NODE && !shown.nextSibling) {
                if (shown.data !== text)
                    shown.data = text;
            } else {
                option.textContent = text;
            }
            if (option.getAttribute('aria-label') !== labels[i])
                option.setAttribute('aria-label', labels[i]);
        });
        if (added)
            list.appendChild(added);
    }

    function optionIndex(list, target) {
        const option = target instanceof Element ? target.closest('.option') : null;
        return option && option.parentElement === list ? Array.prototype.indexOf.call(list.children, option) : -1;
    }

    // The first row each list shows, kept here as the list scrolls, so that
    // showing an entry reads nothing back from the layout.
    const firstShown = new Map();
    function followScrolling(list) {
        firstShown.set(list, 0);
        list.addEventListener('scroll', () => firstShown.set(list, list.scrollTop), { passive: true });
    }
    followScrolling(LB6);
    followScrolling(LB13);

    // The row each list marks as selected and current, kept here, so that
    // moving the mark looks for nothing in the list.
    const marked = new Map();

    // Marks the entry as selected and current and scrolls it into view by
    // whole rows.
    function showSelected(list, index) {
        scrollToRow(list, index);
        markSelected(list, index);
    }

    // Scrolls the list by whole rows so that the entry is in view. Setting
    // the scrolling makes the browser bring its layout up to date first, so
    // it is done before the handler changes anything else on the page: then
    // the layout the browser last made still holds, and nothing is laid out
    // inside the handler.
    const shownRows = (list) => (list === LB6 ? core.substanceListRows : core.wavelengthListRows);
    function scrollToRow(list, index) {
        if (index < 0 || index >= list.children.length)
            return;
        const row = core.rowHeight;
        const top = index * row;
        const view = shownRows(list) * row;
        const scrolled = firstShown.get(list);
        const to = top < scrolled ? top : top + row > scrolled + view ? top + row - view : scrolled;
        if (to !== scrolled)
            scrollListTo(list, to);
    }

    function scrollListTo(list, to) {
        list.scrollTop = to;
        firstShown.set(list, to);
    }

    // The entry selected and current, the row marked before no longer (none
    // for an index outside the list).
    function markSelected(list, index) {
        // (Only indexes in the list are looked up: the collection takes any
        // other as an id to look for.)
        const option = index >= 0 && index < list.children.length ? list.children[index] : null;
        const before = marked.get(list) || null;
        if (option === before)
            return;
        if (before) {
            before.setAttribute('aria-selected', 'false');
            before.classList.remove('current');
        }
        if (!option) {
            marked.delete(list);
            list.removeAttribute('aria-activedescendant');
            return;
        }
        marked.set(list, option);
        option.setAttribute('aria-selected', 'true');
        option.classList.add('current');
        list.setAttribute('aria-activedescendant', option.id);
    }

    // --- the substance list -------------------------------------------------

    function now(event) {
        if (clock)
            return clock();
        return event && event.timeStamp ? event.timeStamp : performance.now();
    }

    // What the core's selection decided: show the selected entry, and run the
    // substance handler when the choice fires. Both lists are scrolled first
    // (the wavelength list, about to be refilled, to its top): scrolling needs
    // the lists' layout, which is then still the one the browser last made,
    // while after any change of the page it would have to be made anew at
    // once, inside the key's handler, instead of with the next frame.
    function follow(outcome) {
        scrollToRow(LB6, outcome.entry);
        if (outcome.fires && firstShown.get(LB13) !== 0)
            scrollListTo(LB13, 0);
        markSelected(LB6, outcome.entry);
        if (outcome.fires)
            LB6Click();
    }

    // The entries' wavelength lists as the core wrote them, by entry, kept
    // for the language: the same entry always lists the same texts.
    const wavelengthLists = new Map();
    function wavelengthList(entry) {
        let texts = wavelengthLists.get(entry);
        if (!texts) {
            texts = core.wavelengths(entry, decimalSeparator());
            wavelengthLists.set(entry, texts);
        }
        return texts;
    }

    // The substance handler: refills the wavelength list, then redraws.
    function LB6Click() {
        const entry = core.selected();
        if (entry >= 0) {
            attempt(() => {
                if (firstShown.get(LB13) !== 0)
                    scrollListTo(LB13, 0);
                markSelected(LB13, -1);
                let texts = { listed: [], spoken: [] };
                try {
                    texts = wavelengthList(entry);
                } finally {
                    showRows(LB13, 'LB13-', texts.listed, texts.spoken);
                }
                core.wavelengthsShown(texts.listed.length);
            });
        }
        attempt(PB5P);
    }

    // The core tells which keys are the list's: its navigation keys and the
    // characters typed into the search.
    LB6.addEventListener('keydown', (event) => {
        if (!core || event.isComposing || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const outcome = ask(() => core.key(event.key, now(event)));
        if (!outcome || !outcome.handled)
            return;
        event.preventDefault();
        handle(() => follow(outcome));
    });

    // A press of the left button chooses the entry, also the selected one;
    // moving with the button held chooses the entries passed over.
    LB6.addEventListener('mousedown', (event) => {
        const index = optionIndex(LB6, event.target);
        if (!core || event.button !== 0 || index < 0)
            return;
        handle(() => follow(core.press(index)));
    });
    LB6.addEventListener('mousemove', (event) => {
        const index = optionIndex(LB6, event.target);
        if (!core || (event.buttons & 1) === 0 || index < 0)
            return;
        handle(() => {
            if (index !== core.selected())
                follow(core.press(index));
        });
    });

    // --- the wavelength list: a plain list, selectable, with no handler -----

    function followWavelength(outcome) {
        if (outcome.entry >= 0)
            showSelected(LB13, outcome.entry);
    }

    LB13.addEventListener('keydown', (event) => {
        if (!core || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const outcome = ask(() => core.wavelengthKey(event.key));
        if (!outcome || !outcome.handled)
            return;
        event.preventDefault();
        followWavelength(outcome);
    });
    // Entering the list selects its first entry when none is, so that the
    // screen reader names it with the list and Down goes on to the second,
    // as in the desktop window.
    function enterWavelengths() {
        if (core && !LB13.hasAttribute('aria-activedescendant') && LB13.children.length > 0)
            followWavelength(core.wavelengthPress(0));
    }
    LB13.addEventListener('focus', enterWavelengths);
    LB13.addEventListener('mousedown', (event) => {
        const index = optionIndex(LB13, event.target);
        if (core && event.button === 0 && index >= 0)
            followWavelength(core.wavelengthPress(index));
    });

    // --- taps ---------------------------------------------------------------

    // Where the window is shrunk (a phone: rows and items about 6 CSS pixels
    // high) a finger cannot hit a row. A tap therefore answers the row or kind
    // item nearest to it: each one answers taps up to half a touch target
    // (kTouchTarget / 2 CSS pixels on the screen) beyond its drawn rectangle,
    // so that its target is at least kTouchTarget pixels high and wide however
    // small it is drawn; where targets overlap, the nearest control wins, and
    // between two rows the nearer row. A tap is a touch, or any pointer on a
    // device whose main pointer is coarse; mouse presses stay exact.
    const kTouchTarget = 24;
    const kTouchReach = kTouchTarget / 2;

    // How far the point (x, y) lies from the rectangle, 0 inside it.
    function distanceToRect(x, y, left, top, right, bottom) {
        const dx = Math.max(left - x, 0, x - right);
        const dy = Math.max(top - y, 0, y - bottom);
        return Math.hypot(dx, dy);
    }

    // The row of a list a tap picks: { row, distance } or null. Everything in
    // CSS pixels as shown on the screen (the window's scale applied): x, y,
    // the tap from the top left corner of the list's inside (within its
    // border); width, height, the inside; rowHeight, a row; scrolled, how far
    // the rows are scrolled up; count, the list's entries. Only rows at least
    // partly in view answer: the row under the tap, else the first or last
    // one in view, nearest to it, if the tap is within kTouchReach of the
    // part of it in view.
    function tappedRow({ x, y, width, height, rowHeight, scrolled, count }) {
        if (count <= 0 || rowHeight <= 0)
            return null;
        const first = Math.floor(scrolled / rowHeight + 1e-6);
        const last = Math.min(count, Math.ceil((scrolled + height) / rowHeight - 1e-6)) - 1;
        if (last < first)
            return null;
        const row = Math.min(last, Math.max(first, Math.floor((y + scrolled) / rowHeight)));
        const top = Math.max(0, row * rowHeight - scrolled);
        const bottom = Math.min(height, (row + 1) * rowHeight - scrolled);
        const distance = distanceToRect(x, y, 0, top, width, bottom);
        return distance <= kTouchReach ? { row, distance } : null;
    }

    // The list's row a tap at the point on the screen picks, measured from
    // the list's place on the screen.
    function listTap(list, x, y) {
        const box = list.getBoundingClientRect();
        const left = box.left + list.clientLeft * windowScale;
        const top = box.top + list.clientTop * windowScale;
        return tappedRow({
            x: x - left,
            y: y - top,
            width: list.clientWidth * windowScale,
            height: list.clientHeight * windowScale,
            rowHeight: core.rowHeight * windowScale,
            scrolled: firstShown.get(list) * windowScale,
            count: list.children.length,
        });
    }

    // What a tap at the point does: the nearest control's press, or null
    // where no control is within reach.
    function tapAction(x, y) {
        const candidates = RG10Items.map((item, index) => {
            const box = item.closest('label').getBoundingClientRect();
            return {
                distance: distanceToRect(x, y, box.left, box.top, box.right, box.bottom),
                action: () => {
                    chooseKind(index, false);
                    afterDescribed('kind', () => RG10Items[index].focus({ preventScroll: true }));
                },
            };
        });
        if (core) {
            const substance = listTap(LB6, x, y);
            if (substance) {
                candidates.push({ distance: substance.distance, action: () => {
                    follow(core.press(substance.row));
                    LB6.focus({ preventScroll: true });
                } });
            }
            const wavelength = listTap(LB13, x, y);
            if (wavelength) {
                candidates.push({ distance: wavelength.distance, action: () => {
                    followWavelength(core.wavelengthPress(wavelength.row));
                    LB13.focus({ preventScroll: true });
                } });
            }
        }
        let nearest = null;
        for (const candidate of candidates) {
            if (candidate.distance <= kTouchReach && (!nearest || candidate.distance < nearest.distance))
                nearest = candidate;
        }
        return nearest ? nearest.action : null;
    }

    // The tap is answered when the finger is lifted (a finger that moves to
    // scroll a list cancels it), and the mouse events the browser makes of it
    // are held back, so that the control under it is not pressed as well.
    const coarsePointer = window.matchMedia('(pointer: coarse)');
    let tap = null;
    document.addEventListener('pointerdown', (event) => {
        tap = null;
        if (spectrometerShown() || !event.isPrimary || event.button !== 0 || (event.pointerType !== 'touch' && !coarsePointer.matches))
            return;
        if (!(event.target instanceof Element) || event.target.closest('#tools'))
            return;
        const action = ask(() => tapAction(event.clientX, event.clientY));
        if (!action)
            return;
        event.preventDefault();
        tap = { pointer: event.pointerId, action };
    });
    document.addEventListener('pointercancel', () => { tap = null; });
    document.addEventListener('pointerup', (event) => {
        if (!tap || event.pointerId !== tap.pointer)
            return;
        const action = tap.action;
        tap = null;
        handle(action);
    });

    // --- focus --------------------------------------------------------------

    // Tab goes round the window's three controls: the kind selector, the
    // substance list, the wavelength list and back. The page moves the focus
    // itself, since engines differ in where they start (WebKit from the row
    // last clicked inside a list, so Shift+Tab would land on the list again),
    // and WebKitGTK may name Shift+Tab "Unidentified" (its key code stays Tab).
    document.addEventListener('keydown', (event) => {
        const tab = event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
        if (!tab || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const active = document.activeElement;
        const at = RG10Items.includes(active) ? 0 : active === LB6 ? 1 : active === LB13 ? 2 : -1;
        if (at < 0)
            return;
        event.preventDefault();
        const order = [RG10Items[kind - 1], LB6, LB13];
        const next = order[(at + (event.shiftKey ? 2 : 1)) % 3];
        if (next === LB13)
            enterWavelengths();
        next.focus({ preventScroll: true });
    });

    // The page's keys, wherever the focus is on the page:
    //   F                full screen on and off, except in the substance list,
    //                    where letters are its search;
    //   Ctrl+Shift+F     full screen on and off, also in the substance list;
    //   Esc              leaves full screen (the browser's own key too);
    //   Ctrl+S           saves the picture.
    // A double click on the scene switches full screen as well. The buttons'
    // tooltips and aria-keyshortcuts name the same keys.
    document.addEventListener('keydown', (event) => {
        if (spectrometerShown())
            return;
        const key = event.key.toLowerCase();
        if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && key === 's') {
            event.preventDefault();
            handle(savePicture);
            return;
        }
        if (event.key === 'Escape' && fullscreenElement()) {
            toggleFullscreen();
            return;
        }
        if (key !== 'f' || event.altKey || event.metaKey)
            return;
        const everywhere = event.ctrlKey && event.shiftKey;
        const plain = !event.ctrlKey && event.target !== LB6;
        if (!everywhere && !plain)
            return;
        event.preventDefault();
        toggleFullscreen();
    });
    PB5.addEventListener('dblclick', toggleFullscreen);
    // The buttons leave the keyboard focus in the window; the language menu
    // takes it, to open.
    tools.addEventListener('mousedown', (event) => {
        if (!(event.target instanceof Element) || !event.target.closest('select'))
            event.preventDefault();
    });
    document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
    document.getElementById('save').addEventListener('click', () => handle(savePicture));
    document.addEventListener('fullscreenchange', fullscreenChanged);
    document.addEventListener('webkitfullscreenchange', fullscreenChanged);
    browserFullscreen.addEventListener('change', fitWindow);
    window.addEventListener('resize', fitWindow);

    // A click beside the controls leaves the focus where it is.
    phy3.addEventListener('mousedown', (event) => {
        if (!(event.target instanceof Element) || !event.target.closest('label, input, .listbox'))
            event.preventDefault();
    });

    // --- the page's language -------------------------------------------------

    // The menu offers every language of the table, each by its own name.
    const languageMenu = document.getElementById('language');
    for (const tag of Object.keys(kTexts)) {
        const option = document.createElement('option');
        option.value = tag;
        option.lang = tag;
        option.textContent = kTexts[tag]['language.name'];
        languageMenu.append(option);
    }

    // The page's own texts in its language: the captions, names and tooltips
    // marked with their message ids, and <html lang>, by which a screen
    // reader picks its voice.
    function showTexts() {
        document.documentElement.lang = language;
        document.title = tr('page.title');
        for (const [attribute, name] of [['text', null], ['textLabel', 'aria-label'], ['textTitle', 'title'],
            ['textContent', 'content']]) {
            const selector = '[data-' + attribute.replace(/[A-Z]/g, (letter) => '-' + letter.toLowerCase()) + ']';
            // Only what differs: the page comes with its German texts.
            for (const element of document.querySelectorAll(selector)) {
                const shownText = tr(element.dataset[attribute]);
                if (name === null) {
                    if (element.textContent !== shownText)
                        element.textContent = shownText;
                } else if (element.getAttribute(name) !== shownText) {
                    element.setAttribute(name, shownText);
                }
            }
        }
        if (!description)
            PB5.setAttribute('aria-label', tr('page.drawing'));
        languageMenu.value = language;
        document.getElementById('languagetag').textContent = language.toUpperCase();
    }

    // Another language chosen: the page's texts, the substance list (its
    // names in the language's order, the selected substance still selected),
    // the wavelengths' spoken names, the scene and its description.
    function chooseLanguage(tag) {
        if (!speaks(tag) || tag === language)
            return;
        language = tag;
        keepLanguage(tag);
        showTexts();
        showFailures();
        if (!core)
            return;
        core.setLanguage(tag);
        wavelengthLists.clear();
        const entry = core.selected();
        LB6.replaceChildren();
        fillSubstanceList();
        entriesDescribed = '';
        describedScene = '';
        showSelected(LB6, entry);
        for (const option of LB13.children)
            option.setAttribute('aria-label', spokenWavelength(option.textContent));
        PB5P();
        // The holder no control points to any more keeps no text of the
        // language left.
        for (const holder of sceneDescriptions) {
            if (holder !== sceneDescription)
                holder.textContent = '';
        }
    }
    languageMenu.addEventListener('change', () => handle(() => chooseLanguage(languageMenu.value)));
    showTexts();

    // --- the spectrometer, inside the single file ----------------------------

    // The served site has a page of its own for the spectrometer
    // (spektrometer.html). The single file carries that page's markup in a
    // template, its styles switched off and its script as a function, and
    // its core is this page's core: the link "#spektrometer" puts the view in
    // the place of the window (the browser's Back and "Prisma" bring the
    // window back), with the styles of whichever is shown.
    const kSpectrometerHash = '#spektrometer';
    const spectrometerLink = document.getElementById('spectrometer');
    const pageMain = phy3.closest('main');
    // The view's <main> once made, the language it was made in, and whether
    // this visit's history holds the window before it (so that "Prisma" goes
    // back there rather than adding an entry).
    let spectrometerView = null;
    let viewLanguage = '';
    let spectrometerEntered = false;
    let shownBeforeView = null;   // the window's title and state, kept while the view is shown
    let coreArrived = null;
    const spectrometerCore = new Promise((resolve, reject) => { coreArrived = { resolve, reject }; });
    spectrometerCore.catch(() => {});
    const spectrometerShown = () => spectrometerView !== null && spectrometerView.isConnected;

    function showStyles(spectrometer) {
        document.getElementById('spectrometer-styles').media = spectrometer ? 'all' : 'not all';
        document.getElementById('window-styles').media = spectrometer ? 'not all' : 'all';
    }

    function showSpectrometer() {
        if (spectrometerShown())
            return;
        const fresh = spectrometerView === null || viewLanguage !== language;
        // The template comes after this script in the file (only a whole file has it).
        const template = document.getElementById('spectrometer-template');
        if (fresh && !template)
            return;
        shownBeforeView = { title: document.title, state: document.documentElement.dataset.state };
        // The view's script reads the language from here, and the core from
        // createSpectrometerCore(), as on its own page.
        window.spectrometerLanguage = language;
        if (fresh) {
            spectrometerView = template.content.firstElementChild.cloneNode(true);
            viewLanguage = language;
            spectrometerView.querySelector('#prism').addEventListener('click', (event) => {
                event.preventDefault();
                leaveSpectrometer();
            });
        }
        showStyles(true);
        pageMain.replaceWith(spectrometerView);
        if (fresh)
            window.startSpectrometerView();  // writes the title too, once its core is there
        else
            document.title = spectrometerView.querySelector('h1').textContent;
        spectrometerView.querySelector('#view').focus({ preventScroll: true });
    }

    function showWindow() {
        if (!spectrometerShown())
            return;
        // The view's language, which its own menu may have changed: the
        // window follows it.
        const chosen = document.documentElement.lang;
        spectrometerView.replaceWith(pageMain);
        showStyles(false);
        document.documentElement.lang = language;
        document.title = shownBeforeView.title;
        // The window's state as it was, unless the view met a part of the
        // file the browser refused (lack() while the view was shown).
        if (shownBeforeView.state === undefined)
            delete document.documentElement.dataset.state;
        else
            document.documentElement.dataset.state = lacks.length !== 0 ? 'failed' : shownBeforeView.state;
        if (chosen !== language && speaks(chosen)) {
            handle(() => chooseLanguage(chosen));
            viewLanguage = language;
        }
        fitWindow();
        spectrometerLink.focus({ preventScroll: true });
    }

    function leaveSpectrometer() {
        if (spectrometerEntered)
            history.back();
        else
            location.replace('#');
    }

    function followAddress() {
        if (location.hash === kSpectrometerHash)
            showSpectrometer();
        else
            showWindow();
    }

    if (!kServed) {
        window.createSpectrometerCore = () => spectrometerCore;
        spectrometerLink.addEventListener('click', () => { spectrometerEntered = location.hash !== kSpectrometerHash; });
        window.addEventListener('hashchange', followAddress);
    }

    // --- start --------------------------------------------------------------

    // The window is shown: the first entry is selected without running the
    // substance handler, and the scene is drawn.
    function FormShow() {
        core.select(0);
        showSelected(LB6, 0);
    }

    function fillSubstanceList() {
        const count = core.entryCount();
        for (let entry = 0; entry < count; ++entry)
            addOption(LB6, 'LB6-' + entry, core.entryText(entry));
    }

    // The first frame with the scene: an animation frame callback runs before
    // the browser produces that frame, a message posted from it is handled
    // after it, so the mark stands where the picture reached the screen.
    // Then `after` runs, and the page is ready.
    function firstFrameShown(after) {
        requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
                performance.mark('lumidrom-first-frame');
                after();
                document.documentElement.dataset.state = lacks.length === 0 ? 'ready' : 'failed';
            };
            channel.port2.postMessage(null);
        });
    }

    // The single file carries the core's WebAssembly deflated (a zlib
    // stream) and in base64, with its size, in an element of its own before
    // this script; the served page has none and the core's script fetches it.
    // The single file ends with a mark holding the core's SHA-256: a file
    // cut short in copying lacks the mark, and a core damaged in it has
    // another hash (or does not inflate). The core is inflated and compiled
    // while the browser reads the rest of the file; `checked` fails once the
    // file is read (`fileRead`) where the mark is missing or the hash differs.
    async function embeddedCore(fileRead) {
        const element = document.getElementById('lumidrom-core-wasm');
        if (!element)
            throw new Error('lumidrom.html ist unvollständig');
        let packed;
        if (typeof Uint8Array.fromBase64 === 'function') {
            packed = Uint8Array.fromBase64(element.textContent);
        } else {
            const text = atob(element.textContent);
            packed = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i)
                packed[i] = text.charCodeAt(i);
        }
        const bytes = await inflated(packed, Number(element.dataset.size));
        const compiled = WebAssembly.compile(bytes);
        compiled.catch(() => {});
        const digest = typeof crypto === 'object' && crypto.subtle ? crypto.subtle.digest('SHA-256', bytes) : null;
        if (digest)
            digest.catch(() => {});
        const checked = (async () => {
            await fileRead;
            const end = document.getElementById('lumidrom-end');
            if (!end)
                throw new Error('lumidrom.html ist unvollständig');
            if (!digest)
                return;
            const hash = Array.from(new Uint8Array(await digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
            if (hash !== end.dataset.coreSha256)
                throw new Error('der Rechenkern in lumidrom.html ist beschädigt');
        })();
        checked.catch(() => {});
        return { compiled, checked };
    }

    // What the core's script is started with: in the single file, the
    // embedded core, instantiated once its hash is checked; `failed` is
    // called where it cannot be.
    async function coreOptions(failed) {
        const options = { print: () => {}, printErr: () => {}, locateFile: coreFile };
        if (kServed)
            return options;
        const { compiled, checked } = await embedded;
        options.instantiateWasm = (imports, receive) => {
            Promise.all([compiled, checked])
                .then(([wasm]) => WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)))
                .catch(failed);
            return {};
        };
        return options;
    }

    // The zlib stream's data inflated to its size, by the browser where it
    // can: fed to a DecompressionStream whole and read from it chunk by chunk
    // (through a Response or a Blob it takes several times longer).
    async function inflated(packed, size) {
        if (typeof DecompressionStream !== 'function')
            return inflate(packed, size);
        const stream = new DecompressionStream('deflate');
        const writer = stream.writable.getWriter();
        // Damaged data fails the reading below; these fail with it.
        writer.write(packed).catch(() => {});
        writer.close().catch(() => {});
        const reader = stream.readable.getReader();
        const bytes = new Uint8Array(size);
        for (let at = 0; ;) {
            const { done, value } = await reader.read();
            if (done) {
                if (at !== size)
                    throw new Error('inflate: less data than announced');
                return bytes;
            }
            if (at + value.length > size)
                throw new Error('inflate: more data than announced');
            bytes.set(value, at);
            at += value.length;
        }
    }

    // The zlib stream's data (RFC 1950, 1951) inflated to its size, for
    // browsers without DecompressionStream (Chromium before 80, Firefox
    // before 113, Safari before 16.4); its checksum is left to the caller.
    function inflate(input, size) {
        const output = new Uint8Array(size);
        let at = 2, bitBuffer = 0, bitCount = 0, written = 0;
        const bits = (count) => {
            while (bitCount < count) {
                if (at >= input.length)
                    throw new Error('inflate: the data ends early');
                bitBuffer |= input[at++] << bitCount;
                bitCount += 8;
            }
            const value = bitBuffer & ((1 << count) - 1);
            bitBuffer >>>= count;
            bitCount -= count;
            return value;
        };
        // A canonical Huffman code from its code lengths: the number of codes
        // of each length and the symbols in code order.
        const code = (lengths) => {
            const counts = new Uint16Array(16), offsets = new Uint16Array(16);
            const symbols = new Uint16Array(lengths.length);
            for (const length of lengths)
                ++counts[length];
            counts[0] = 0;
            for (let length = 1; length < 15; ++length)
                offsets[length + 1] = offsets[length] + counts[length];
            lengths.forEach((length, symbol) => {
                if (length !== 0)
                    symbols[offsets[length]++] = symbol;
            });
            return { counts, symbols };
        };
        const decode = ({ counts, symbols }) => {
            let value = 0, first = 0, index = 0;
            for (let length = 1; length < 16; ++length) {
                value |= bits(1);
                const count = counts[length];
                if (value - first < count)
                    return symbols[index + value - first];
                index += count;
                first = (first + count) << 1;
                value <<= 1;
            }
            throw new Error('inflate: no such code');
        };
        // The lengths' and the distances' bases and extra bits.
        const lengthBase = [], lengthExtra = [], distanceBase = [], distanceExtra = [];
        for (let i = 0, base = 3; i < 28; ++i) {
            lengthExtra.push(i < 8 ? 0 : (i >> 2) - 1);
            lengthBase.push(base);
            base += 1 << lengthExtra[i];
        }
        lengthBase.push(258);
        lengthExtra.push(0);
        for (let i = 0, base = 1; i < 30; ++i) {
            distanceExtra.push(i < 4 ? 0 : (i >> 1) - 1);
            distanceBase.push(base);
            base += 1 << distanceExtra[i];
        }
        const kOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
        const fixedLengths = new Uint8Array(288).fill(8, 0, 144).fill(9, 144, 256).fill(7, 256, 280).fill(8, 280);
        let last = 0;
        while (!last) {
            last = bits(1);
            const type = bits(2);
            if (type === 0) {
                bitBuffer = bitCount = 0;
                if (at + 4 > input.length)
                    throw new Error('inflate: the data ends early');
                const length = input[at] | (input[at + 1] << 8);
                if ((length ^ (input[at + 2] | (input[at + 3] << 8))) !== 0xffff || written + length > size ||
                    at + 4 + length > input.length)
                    throw new Error('inflate: a broken stored block');
                output.set(input.subarray(at + 4, at + 4 + length), written);
                at += 4 + length;
                written += length;
                continue;
            }
            let literals, distances;
            if (type === 1) {
                literals = code(fixedLengths);
                distances = code(new Uint8Array(30).fill(5));
            } else if (type === 2) {
                const literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
                const lengthLengths = new Uint8Array(19);
                for (let i = 0; i < lengthCount; ++i)
                    lengthLengths[kOrder[i]] = bits(3);
                const lengthCode = code(lengthLengths);
                const lengths = new Uint8Array(literalCount + distanceCount);
                for (let i = 0; i < lengths.length;) {
                    const symbol = decode(lengthCode);
                    if (symbol < 16) {
                        lengths[i++] = symbol;
                        continue;
                    }
                    if (symbol === 16 && i === 0)
                        throw new Error('inflate: a repeat with nothing before it');
                    const repeated = symbol === 16 ? lengths[i - 1] : 0;
                    let times = symbol === 16 ? 3 + bits(2) : symbol === 17 ? 3 + bits(3) : 11 + bits(7);
                    if (i + times > lengths.length)
                        throw new Error('inflate: too many code lengths');
                    while (times-- > 0)
                        lengths[i++] = repeated;
                }
                literals = code(lengths.subarray(0, literalCount));
                distances = code(lengths.subarray(literalCount));
            } else {
                throw new Error('inflate: no such block type');
            }
            for (;;) {
                const symbol = decode(literals);
                if (symbol === 256)
                    break;
                if (symbol < 256) {
                    if (written >= size)
                        throw new Error('inflate: more data than announced');
                    output[written++] = symbol;
                    continue;
                }
                const index = symbol - 257;
                if (index >= 29)
                    throw new Error('inflate: no such length');
                const length = lengthBase[index] + bits(lengthExtra[index]);
                const distanceSymbol = decode(distances);
                if (distanceSymbol >= 30)
                    throw new Error('inflate: no such distance');
                const distance = distanceBase[distanceSymbol] + bits(distanceExtra[distanceSymbol]);
                if (distance > written || written + length > size)
                    throw new Error('inflate: a copy outside the data');
                for (let i = 0; i < length; ++i, ++written)
                    output[written] = output[written - distance];
            }
        }
        if (written !== size)
            throw new Error('inflate: less data than announced');
        return output;
    }

    async function start() {
        performance.mark('lumidrom-script');
        if (!stylesWhole()) {
            lack(kStylesMissing);
            dropStoredFiles();
            fetchStylesAnew();
        }
        fitWindow();
        watchPixelRatio();
        RG10Items[0].focus({ preventScroll: true });
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
            showOnly('page.no-webassembly');
            document.documentElement.dataset.state = 'failed';
            return;
        }
        if (!WebAssembly.validate(kExceptionsProbe)) {
            showOnly('page.too-old');
            document.documentElement.dataset.state = 'failed';
            return;
        }
        let module;
        const stillLoading = setTimeout(() => showOnly(kCoreStillLoading), kStillLoadingMs);
        try {
            if (typeof createLumidromCore !== 'function')
                throw new Error('lumidrom-core.js fehlt');
            let failed = null;
            const failure = new Promise((resolve, reject) => { failed = reject; });
            const options = await coreOptions(failed);
            module = await Promise.race([createLumidromCore(options), failure]);
        } catch (error) {
            clearTimeout(stillLoading);
            coreArrived.reject(error);
            dropStoredFiles();
            showOnly(kCoreNotLoaded);
            document.documentElement.dataset.state = 'failed';
            return;
        }
        clearTimeout(stillLoading);
        coreArrived.resolve(module);
        rememberCoreFailed(false);
        performance.mark('lumidrom-core-ready');
        core = bindCore(module);
        if (language !== kDefaultLanguage)
            handle(() => core.setLanguage(language));
        // The picture first, its description right after the frame that
        // shows it: the first use of the browser's number formats (for the
        // regional decimal separator) costs tens of milliseconds, which the
        // picture need not wait for.
        let drawn = false;
        handle(() => {
            fillSubstanceList();
            FormShow();
            PB5P(false);
            drawn = true;
        });
        firstFrameShown(() => {
            if (drawn)
                handle(() => describeScene(core.selected()));
            // The single file opened at its spectrometer (reloaded there, say).
            if (!kServed)
                setTimeout(followAddress, 0);
        });
    }

    // After a core that did not start, the next visit asks the server for
    // it under a new address: the browser's own cache may hold the damaged
    // copy and, from a server with an old Last-Modified and no
    // Cache-Control, would serve it again for weeks.
    const kCoreFailedKey = 'lumidrom-core-failed';
    function rememberCoreFailed(failed) {
        if (!kServed)
            return;
        try {
            if (failed)
                localStorage.setItem(kCoreFailedKey, '1');
            else
                localStorage.removeItem(kCoreFailedKey);
        } catch (error) {
            // No storage (a private window, say): the next visit tries the cache.
        }
    }
    function coreFile(name, directory) {
        let anew = false;
        try {
            anew = kServed && localStorage.getItem(kCoreFailedKey) === '1';
        } catch (error) {
            anew = false;
        }
        return directory + name + (anew && name.endsWith('.wasm') ? '?anew=' + Date.now() : '');
    }

    // A page that did not start is not served again from the site's store:
    // any of its files may be the damaged one, so every stored file is
    // dropped and the service worker fetches them all anew from the server.
    function dropStoredFiles() {
        rememberCoreFailed(true);
        if (!kServed || typeof caches !== 'object')
            return;
        caches.keys()
            .then((names) => Promise.all(names.filter((name) => name.startsWith('lumidrom-'))
                .map((name) => caches.delete(name))))
            .then(() => navigator.serviceWorker && navigator.serviceWorker.getRegistration())
            .then((registration) => {
                const worker = registration && (registration.active || registration.waiting);
                if (worker)
                    worker.postMessage('refetch');
            })
            .catch(() => {});
    }

    window.addEventListener('error', (event) => {
        failures.push(failureText(event.error || event.message));
        showFailures();
    });
    window.addEventListener('unhandledrejection', (event) => {
        failures.push(failureText(event.reason));
        showFailures();
    });

    // Served as a site: works offline after the first visit. When a new
    // build's worker takes over from the one that served this visit, the
    // page loads once more, into the new build, unless the user has begun
    // to use it (then the new build comes with the next visit).
    if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) &&
        document.querySelector('link[rel="manifest"]')) {
        const servedByWorker = navigator.serviceWorker.controller !== null;
        let used = false;
        for (const type of ['keydown', 'pointerdown'])
            document.addEventListener(type, (event) => { used = used || event.isTrusted; }, true);
        navigator.serviceWorker.addEventListener('controllerchange', () => {
            if (servedByWorker && !used)
                location.reload();
        });
        window.addEventListener('load', () => {
            navigator.serviceWorker.register('sw.js').catch(() => {});
        });
    }

    // The test build puts its window onto the page here.
    /* @LUMIDROM_TEST_HOOK@ */

    // The single file's core comes before this script, and is inflated and
    // compiled from here on; the rest of the file comes after it: the page
    // starts once the whole file is read (or what there is of it).
    const fileRead = new Promise((resolve) => {
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', resolve, { once: true });
        else
            resolve();
    });
    const embedded = kServed ? null : embeddedCore(fileRead);
    if (embedded)
        embedded.catch(() => {});
    fileRead.then(start);
})();
