// The single file's first script. A copy of lumidrom.html cut short ends
// before its last element; where the cut took the page's own script with
// it, nothing else would say so, and the window would stay empty.
'use strict';
window.addEventListener('load', () => {
    const root = document.documentElement;
    if (document.getElementById('lumidrom-end') || root.dataset.state !== undefined)
        return;
    let message = document.getElementById('message');
    if (!message) {
        message = document.createElement('div');
        message.className = 'message';
        message.setAttribute('role', 'alert');
        (document.body || root).append(message);
    }
    // In the language the page was last shown in, German unless another was chosen.
    const texts = {/* @LUMIDROM_TEXTS:page.file-incomplete@ */};
    let language = 'de';
    try {
        language = localStorage.getItem('lumidrom-language') || language;
    } catch (error) {
        // No storage: German.
    }
    const shown = texts[language] || texts.de;
    message.textContent = shown['page.file-incomplete'];
    root.lang = shown === texts.de ? 'de' : language;
    message.hidden = false;
    root.dataset.state = 'failed';
});
