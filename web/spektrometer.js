// The spectrometer's page: turns keys, the wheel and the pointer into calls
// of the core (SpectrometerApi.cpp) and puts the core's picture of the view
// onto the canvas, one canvas pixel per device pixel, drawn whole after
// every change. Every text comes from the core's message table.
'use strict';

(() => {
    // How far one step goes: + and − halve and double the range, a notch of
    // the wheel a little less, Ctrl+arrows move it by a tenth; the arrows
    // move the cursor by 1 nm, with Shift by 0.1 nm.
    const kZoomStep = 2;
    const kWheelStep = 1.25;
    const kPanShare = 0.1;
    const kCursorStep = 1;
    const kFineCursorStep = 0.1;
    // The read-out is spoken once the cursor has stood still this long.
    const kSpeakAfterMs = 400;
    // A press that moves less than this (device pixels) puts the cursor; more drags.
    const kDragThreshold = 3;

    const canvas = document.getElementById('view');
    const readout = document.getElementById('readout');
    const stripList = document.getElementById('strips');
    const kindSelect = document.getElementById('kind');
    const substanceSelect = document.getElementById('substance');
    const addButton = document.getElementById('add-strip');
    const wholeButton = document.getElementById('whole');
    const message = document.getElementById('message');

    let core = null;
    let speakTimer = 0;

    // The language a link asks for (?lang=en); inside the single file, the window's.
    const language = (window.spectrometerLanguage || new URLSearchParams(location.search).get('lang')) === 'en'
        ? 'en' : 'de';

    // A core call; a failure the core reports is shown, and answered with null.
    function call(name, ...args) {
        const result = core[name](...args);
        const error = core.lastSpectrometerError();
        if (error) {
            showMessage(error);
            return null;
        }
        return result;
    }

    function showMessage(text) {
        message.textContent = text;
        message.hidden = text === '';
    }

    function size() {
        return [Math.max(1, canvas.width), Math.max(1, canvas.height)];
    }

    // The canvas takes its size on the screen in device pixels.
    function fitCanvas(devicePixels) {
        const box = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const width = devicePixels ? devicePixels.inlineSize : Math.round(box.width * ratio);
        const height = devicePixels ? devicePixels.blockSize : Math.round(box.height * ratio);
        if (width < 1 || height < 1 || (width === canvas.width && height === canvas.height))
            return false;
        canvas.width = width;
        canvas.height = height;
        return true;
    }

    // Draws the whole view afresh and writes what depends on it.
    function redraw() {
        const [width, height] = size();
        const picture = call('spectrometerDraw', width, height);
        if (!picture)
            return;
        const pixels = new Uint8ClampedArray(picture.pixels);  // a copy out of the core's memory
        canvas.getContext('2d').putImageData(new ImageData(pixels, picture.width, picture.height), 0, 0);
        const state = call('spectrometerState');
        if (!state)
            return;
        canvas.dataset.from = String(state.from);
        canvas.dataset.to = String(state.to);
        canvas.dataset.cursor = state.cursor === null ? '' : String(state.cursor);
        const descriptions = call('spectrometerDescriptions', width, height) || [];
        showStrips(state, descriptions);
        canvas.dataset.drawn = String(Number(canvas.dataset.drawn || 0) + 1);
    }

    // The strips' list: each strip's description and its button to remove
    // it. The items are made anew only when the strips change, so that the
    // focus stays on its button while the view zooms.
    function showStrips(state, descriptions) {
        const key = state.strips.map((strip) => `${strip.kind}:${strip.substance}`).join(',');
        if (stripList.dataset.strips !== key) {
            stripList.dataset.strips = key;
            stripList.replaceChildren(...state.strips.map((strip, index) => {
                const item = document.createElement('li');
                const text = document.createElement('span');
                text.className = 'description';
                const remove = document.createElement('button');
                remove.type = 'button';
                remove.className = 'button';
                remove.textContent = format('spectrometer.page.remove', `${strip.name}, ${strip.kindName}`);
                remove.disabled = state.strips.length <= 1;
                remove.addEventListener('click', () => removeStrip(index));
                item.append(text, remove);
                return item;
            }));
        }
        stripList.querySelectorAll('.description').forEach((text, index) => {
            text.textContent = descriptions[index] || '';
        });
        addButton.disabled = state.strips.length >= state.mostStrips;
    }

    function removeStrip(index) {
        if (call('spectrometerRemoveStrip', index)) {
            showMessage('');
            changed();
            canvas.focus();
        }
    }

    // A text of the table with its place {1} filled.
    function format(id, argument) {
        return text(id).replace('{1}', argument);
    }

    function text(id) {
        return call('spectrometerText', id) || '';
    }

    // After every change: the view drawn anew, and the read-out spoken once
    // the cursor stops.
    function changed({ cursorMoved = false } = {}) {
        redraw();
        if (cursorMoved) {
            clearTimeout(speakTimer);
            speakTimer = setTimeout(() => {
                const [width, height] = size();
                readout.textContent = call('spectrometerReadout', width, height) || '';
            }, kSpeakAfterMs);
        }
    }

    function cursorOrMiddle() {
        const state = call('spectrometerState');
        if (!state)
            return NaN;
        return state.cursor === null ? (state.from + state.to) / 2 : state.cursor;
    }

    // The wavelength under a pointer event's place.
    function wavelengthAt(event) {
        const box = canvas.getBoundingClientRect();
        const [width, height] = size();
        const x = (event.clientX - box.left) * (width / Math.max(1, box.width));
        return call('spectrometerWavelengthAt', x, width, height);
    }

    function onKey(event) {
        if (event.key === '+' || event.key === 'Add') {
            call('spectrometerZoom', kZoomStep, cursorOrMiddle());
        } else if (event.key === '-' || event.key === '−' || event.key === 'Subtract') {
            call('spectrometerZoom', 1 / kZoomStep, cursorOrMiddle());
        } else if (event.key === 'Home') {
            call('spectrometerShowWhole');
        } else if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
            const direction = event.key === 'ArrowLeft' ? -1 : 1;
            if (event.ctrlKey || event.metaKey) {
                const state = call('spectrometerState');
                if (state)
                    call('spectrometerPan', direction * kPanShare * (state.to - state.from));
            } else {
                call('spectrometerMoveCursor', direction * (event.shiftKey ? kFineCursorStep : kCursorStep));
                event.preventDefault();
                changed({ cursorMoved: true });
                return;
            }
        } else {
            return;
        }
        event.preventDefault();
        changed();
    }

    function onWheel(event) {
        if (event.deltaY === 0)
            return;
        event.preventDefault();
        call('spectrometerZoom', event.deltaY < 0 ? kWheelStep : 1 / kWheelStep, wavelengthAt(event));
        changed();
    }

    // The pointer moves the cursor; pressed and moved, it pans the view.
    let drag = null;
    function onPointerDown(event) {
        canvas.focus();
        canvas.setPointerCapture?.(event.pointerId);
        drag = { x: event.clientX, moved: false };
    }
    function onPointerMove(event) {
        if (drag) {
            const box = canvas.getBoundingClientRect();
            const [width, height] = size();
            const dx = (event.clientX - drag.x) * (width / Math.max(1, box.width));
            if (!drag.moved && Math.abs(dx) < kDragThreshold)
                return;
            drag.moved = true;
            drag.x = event.clientX;
            const perColumn = call('spectrometerNanometresPerColumn', width, height);
            if (perColumn)
                call('spectrometerPan', -dx * perColumn);
            changed();
            return;
        }
        if (event.pointerType === 'mouse') {
            call('spectrometerSetCursor', wavelengthAt(event));
            changed({ cursorMoved: true });
        }
    }
    function onPointerUp(event) {
        if (drag && !drag.moved) {
            call('spectrometerSetCursor', wavelengthAt(event));
            changed({ cursorMoved: true });
        }
        drag = null;
    }

    function addStrip(event) {
        event.preventDefault();
        if (call('spectrometerAddStrip', Number(kindSelect.value), Number(substanceSelect.value))) {
            showMessage('');
            changed();
        }
    }

    // Every text of the page from the table, in the page's language.
    function writeTexts() {
        document.documentElement.lang = language;
        document.title = text('spectrometer.title');
        document.querySelectorAll('[data-text]').forEach((element) => {
            element.textContent = text(element.dataset.text);
        });
        document.querySelectorAll('[data-label]').forEach((element) => {
            element.setAttribute('aria-label', text(element.dataset.label));
        });
        if (language !== 'de')
            document.getElementById('prism').href = `index.html?lang=${language}`;
        const option = (value, name) => {
            const element = document.createElement('option');
            element.value = String(value);
            element.textContent = name;
            return element;
        };
        kindSelect.replaceChildren(...(call('spectrometerKinds') || []).map((kind) => option(kind.kind, kind.name)));
        substanceSelect.replaceChildren(...(call('spectrometerSubstances') || [])
            .map((substance) => option(substance.substance, substance.name)));
    }

    async function start() {
        try {
            if (typeof createSpectrometerCore !== 'function')
                throw new Error('lumidrom-spektrometer-core.js');
            core = await createSpectrometerCore({ print: () => {}, printErr: () => {} });
        } catch (error) {
            document.getElementById('not-loaded').hidden = false;
            document.documentElement.dataset.state = 'failed';
            return;
        }
        call('spectrometerSetLanguage', language);
        writeTexts();
        fitCanvas(null);
        redraw();
        canvas.addEventListener('keydown', onKey);
        canvas.addEventListener('wheel', onWheel, { passive: false });
        canvas.addEventListener('pointerdown', onPointerDown);
        canvas.addEventListener('pointermove', onPointerMove);
        canvas.addEventListener('pointerup', onPointerUp);
        canvas.addEventListener('pointercancel', () => { drag = null; });
        wholeButton.addEventListener('click', () => {
            call('spectrometerShowWhole');
            changed();
        });
        document.getElementById('add').addEventListener('submit', addStrip);
        wholeButton.disabled = false;
        addButton.disabled = false;
        redraw();
        // A new size on the screen (the window, the browser's zoom) draws anew.
        new ResizeObserver((entries) => {
            const box = entries[0].devicePixelContentBoxSize?.[0];
            if (fitCanvas(box))
                redraw();
        }).observe(canvas);
        document.documentElement.dataset.state = 'ready';
    }

    if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))
        window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));

    start();
})();
