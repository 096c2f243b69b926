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
    message.textContent = 'Die Datei lumidrom.html ist unvollständig. Bitte die Datei lumidrom.html erneut kopieren.';
    message.hidden = false;
    root.dataset.state = 'failed';
});
