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
    // The read-out is spoken once the cursor has stood still this long
    // (the core's kReadoutPauseMs, as the window waits).
    const kSpeakAfterMs = 400;
    // A press that moves less than this (device pixels) puts the cursor; more drags.
    const kDragThreshold = 3;

    const canvas = document.getElementById('view');
    const stripList = document.getElementById('strips');
    const kindSelect = document.getElementById('kind');
    const substanceSelect = document.getElementById('substance');
    const addButton = document.getElementById('add-strip');
    const wholeButton = document.getElementById('whole');
    const message = document.getElementById('message');
    const languageMenu = document.getElementById('view-language');
    const languageTag = document.getElementById('view-language-tag');
    const quizKindsSelect = document.getElementById('quiz-kinds');
    const roundInput = document.getElementById('round-number');
    const startButton = document.getElementById('start-round');
    const progress = document.getElementById('progress');
    const answerForm = document.getElementById('answer-form');
    const answerSelect = document.getElementById('answer-substance');
    const answerRegion = document.getElementById('answer');
    const score = document.getElementById('score');
    const solutionToggle = document.getElementById('solution-toggle');
    const solution = document.getElementById('solution');
    const referenceSelect = document.getElementById('reference');
    const matchesCaption = document.getElementById('matches-caption');
    const matchesRows = document.getElementById('matches-rows');

    // A round's number offered at first: short, to be read out and typed
    // again on another device (the round's spectra follow from it alone).
    const kFirstRound = 1000;
    const kRoundChoices = 9000;

    let core = null;
    let speakTimer = 0;

    // The language chosen last, kept in the browser under the key the
    // window's page uses, so that both speak the same.
    const kLanguageKey = 'lumidrom-language';
    const kDefaultLanguage = 'de';
    let language = kDefaultLanguage;

    function keepLanguage(tag) {
        try {
            localStorage.setItem(kLanguageKey, tag);
        } catch (error) {
            // No storage: the choice holds for this visit.
        }
    }

    // The language a link asks for ("spektrometer.html?lang=en"), else the
    // one chosen last, else German; among the languages the core speaks.
    // Inside the single file, the window's (lumidrom.js).
    function startLanguage(tags) {
        if (tags.includes(window.spectrometerLanguage))
            return window.spectrometerLanguage;
        const asked = new URLSearchParams(location.search).get('lang');
        if (tags.includes(asked)) {
            keepLanguage(asked);
            return asked;
        }
        try {
            const stored = localStorage.getItem(kLanguageKey);
            if (tags.includes(stored))
                return stored;
        } catch (error) {
            // No storage (a private window, say): German.
        }
        return kDefaultLanguage;
    }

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
        // A view of the core's memory, not a copy: putImageData copies at
        // once, and the core keeps the picture until the next draw.
        const pixels = new Uint8ClampedArray(picture.pixels.buffer, picture.pixels.byteOffset, picture.pixels.length);
        canvas.getContext('2d').putImageData(new ImageData(pixels, picture.width, picture.height), 0, 0);
        const state = call('spectrometerState');
        if (!state)
            return;
        canvas.dataset.from = String(state.from);
        canvas.dataset.to = String(state.to);
        canvas.dataset.cursor = state.cursor === null ? '' : String(state.cursor);
        canvas.setAttribute('aria-valuemin', String(state.from));
        canvas.setAttribute('aria-valuemax', String(state.to));
        // Until the first key the slider stands where that key puts the
        // cursor; from then on its value follows the stopped cursor.
        if (!canvas.hasAttribute('aria-valuetext'))
            canvas.setAttribute('aria-valuenow', String((state.from + state.to) / 2));
        const descriptions = call('spectrometerDescriptions', width, height) || [];
        showStrips(state, descriptions);
        showSolution(state);
        canvas.dataset.drawn = String(Number(canvas.dataset.drawn || 0) + 1);
    }

    // The strips' list: each strip's description and its button to remove
    // it. The items are made anew only when the strips change, so that the
    // focus stays on its button while the view zooms.
    function showStrips(state, descriptions) {
        const key = state.strips.map((strip) => `${strip.kind}:${strip.substance}:${strip.name}`).join(',');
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
                remove.disabled = state.strips.length <= 1 || strip.hidden;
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

    // The view's value: the cursor's wavelength and its read-out for the
    // ear, which screen readers speak as the value changes.
    function writeValue() {
        const state = call('spectrometerState');
        if (!state || state.cursor === null)
            return;
        const [width, height] = size();
        canvas.setAttribute('aria-valuenow', String(state.cursor));
        canvas.setAttribute('aria-valuetext', call('spectrometerSpokenReadout', width, height) || '');
    }

    // After every change: the view drawn anew, and the read-out spoken once
    // the cursor stops.
    function changed({ cursorMoved = false } = {}) {
        redraw();
        if (cursorMoved) {
            clearTimeout(speakTimer);
            speakTimer = setTimeout(writeValue, kSpeakAfterMs);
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

    // The pointer moves the cursor; pressed and moved, it pans the view; a
    // tap puts the cursor. Two fingers pinch: the range narrows or widens
    // about the point between them as they come together or part.
    let drag = null;
    const pointers = new Map();
    let pinch = null;

    function pinchSpan() {
        const [a, b] = [...pointers.values()];
        return { distance: Math.hypot(b.x - a.x, b.y - a.y), centre: { clientX: (a.x + b.x) / 2 } };
    }

    function onPointerDown(event) {
        canvas.focus();
        try {
            canvas.setPointerCapture?.(event.pointerId);
        } catch (error) {
            // A pointer the browser no longer knows: the view follows it anyway.
        }
        pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
        if (pointers.size === 2) {
            pinch = pinchSpan();
            drag = null;
        } else if (pointers.size === 1) {
            drag = { x: event.clientX, moved: false };
        }
    }
    function onPointerMove(event) {
        if (pointers.has(event.pointerId))
            pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
        if (pinch) {
            if (pointers.size < 2)
                return;
            const now = pinchSpan();
            if (now.distance > 0 && pinch.distance > 0 && now.distance !== pinch.distance) {
                call('spectrometerZoom', now.distance / pinch.distance, wavelengthAt(now.centre));
                pinch = now;
                changed();
            }
            return;
        }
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
        pointers.delete(event.pointerId);
        if (drag && !drag.moved && !pinch) {
            call('spectrometerSetCursor', wavelengthAt(event));
            changed({ cursorMoved: true });
        }
        drag = null;
        // The pinch ends with its last finger, which neither pans nor taps.
        if (pointers.size === 0)
            pinch = null;
    }
    function onPointerCancel(event) {
        pointers.delete(event.pointerId);
        drag = null;
        if (pointers.size === 0)
            pinch = null;
    }

    // A text set only when it changed, so that a live region does not say
    // it again.
    function setText(element, shown) {
        if (element.textContent !== shown)
            element.textContent = shown;
    }

    // --- the exercise ---------------------------------------------------------

    // The round as the core has it: where it stands, the answer given last,
    // and at its end the score with the round's number.
    function showRound() {
        const round = call('spectrometerRound');
        setText(progress, round ? round.progress : '');
        setText(answerRegion, round ? round.answer : '');
        setText(score, round ? round.result : '');
        answerForm.hidden = !round || round.finished;
    }

    function startRound(event) {
        event.preventDefault();
        if (!call('spectrometerStartRound', roundInput.value, Number(quizKindsSelect.value)))
            return;
        showMessage('');
        changed();
        showRound();
        answerSelect.focus();
    }

    function answer(event) {
        event.preventDefault();
        if (!call('spectrometerAnswer', Number(answerSelect.value)))
            return;
        showMessage('');
        changed();
        showRound();
        // The answer's form leaves with the round's last spectrum.
        if (answerForm.hidden)
            startButton.focus();
    }

    // --- the solution -----------------------------------------------------------

    // The reference chosen, by its strip's kind and substance, kept while
    // strips come and go.
    let referenceKey = '';

    function showSolution(state) {
        if (solution.hidden)
            return;
        const choices = state.strips.map((strip, index) => ({ strip, index, key: `${strip.kind}:${strip.substance}` }))
            .filter((choice) => !choice.strip.hidden);
        const chosen = choices.find((choice) => choice.key === referenceKey) || choices[0];
        if (!chosen)
            return;
        referenceKey = chosen.key;
        const listed = choices.map((choice) => `${choice.index}:${choice.key}:${choice.strip.name}`).join(',');
        if (referenceSelect.dataset.choices !== listed) {
            referenceSelect.dataset.choices = listed;
            referenceSelect.replaceChildren(...choices.map((choice) =>
                option(choice.index, `${choice.strip.name}, ${choice.strip.kindName}`)));
        }
        referenceSelect.value = String(chosen.index);
        const table = call('spectrometerMatches', chosen.index);
        if (!table)
            return;
        setText(matchesCaption, table.caption);
        matchesRows.replaceChildren(...table.rows.map((row) => {
            const item = document.createElement('tr');
            item.dataset.substance = String(row.substance);
            const name = document.createElement('th');
            name.scope = 'row';
            name.textContent = row.name;
            const count = document.createElement('td');
            count.textContent = String(row.count);
            const lines = document.createElement('td');
            lines.textContent = row.lines;
            item.append(name, count, lines);
            return item;
        }));
    }

    function toggleSolution() {
        solution.hidden = !solution.hidden;
        solutionToggle.setAttribute('aria-expanded', String(!solution.hidden));
        const state = call('spectrometerState');
        if (state)
            showSolution(state);
    }

    function chooseReference() {
        const state = call('spectrometerState');
        const strip = state && state.strips[Number(referenceSelect.value)];
        if (!strip)
            return;
        referenceKey = `${strip.kind}:${strip.substance}`;
        showSolution(state);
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
        document.querySelectorAll('[data-title]').forEach((element) => {
            element.setAttribute('title', text(element.dataset.title));
        });
        document.getElementById('prism').href = language === kDefaultLanguage ? 'index.html' : `index.html?lang=${language}`;
        languageTag.textContent = language.toUpperCase();
        languageMenu.value = language;
        // The menus in the language's words and order, each still on its choice.
        const fill = (select, entries) => {
            const kept = select.value;
            select.replaceChildren(...entries);
            if (kept !== '' && entries.some((entry) => entry.value === kept))
                select.value = kept;
        };
        fill(kindSelect, (call('spectrometerKinds') || []).map((kind) => option(kind.kind, kind.name)));
        fill(substanceSelect, (call('spectrometerSubstances') || [])
            .map((substance) => option(substance.substance, substance.name)));
        fill(quizKindsSelect, (call('spectrometerQuizKinds') || []).map((kinds) => option(kinds.kinds, kinds.name)));
        fill(answerSelect, (call('spectrometerQuizSubstances') || [])
            .map((substance) => option(substance.substance, substance.name)));
        delete referenceSelect.dataset.choices;
    }

    function option(value, name) {
        const element = document.createElement('option');
        element.value = String(value);
        element.textContent = name;
        return element;
    }

    // Another language chosen: every text anew from the core, the view drawn
    // in it, and the read-out, the round and the solution said in it.
    function chooseLanguage(tag) {
        if (tag === language || !call('spectrometerSetLanguage', tag))
            return;
        language = tag;
        keepLanguage(tag);
        writeTexts();
        showMessage('');
        redraw();
        showRound();
        if (canvas.hasAttribute('aria-valuetext'))
            writeValue();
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
        const languages = call('spectrometerLanguages') || [];
        const tags = languages.map((entry) => entry.tag);
        languageMenu.replaceChildren(...languages.map((entry) => {
            const element = option(entry.tag, entry.name);
            element.lang = entry.tag;
            return element;
        }));
        language = startLanguage(tags);
        call('spectrometerSetLanguage', language);
        writeTexts();
        if (roundInput.value === '')
            roundInput.value = String(kFirstRound + Math.floor(Math.random() * kRoundChoices));
        fitCanvas(null);
        redraw();
        canvas.addEventListener('keydown', onKey);
        canvas.addEventListener('wheel', onWheel, { passive: false });
        canvas.addEventListener('pointerdown', onPointerDown);
        canvas.addEventListener('pointermove', onPointerMove);
        canvas.addEventListener('pointerup', onPointerUp);
        canvas.addEventListener('pointercancel', onPointerCancel);
        wholeButton.addEventListener('click', () => {
            call('spectrometerShowWhole');
            changed();
        });
        document.getElementById('add').addEventListener('submit', addStrip);
        document.getElementById('round-form').addEventListener('submit', startRound);
        answerForm.addEventListener('submit', answer);
        solutionToggle.addEventListener('click', toggleSolution);
        referenceSelect.addEventListener('change', chooseReference);
        languageMenu.addEventListener('change', () => chooseLanguage(languageMenu.value));
        wholeButton.disabled = false;
        addButton.disabled = false;
        startButton.disabled = false;
        solutionToggle.disabled = false;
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
