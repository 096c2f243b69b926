"""What a blind student hears: Orca, Debian's screen reader, speaking German
through speech-dispatcher and espeak-ng, follows the window and the browser
page through the same walk of keys; what Orca's debug record says it spoke at
each step is compared with a table of German phrases. Then the page in
English, for a student whose Orca speaks English: the page must tell Orca
its language (<html lang="en">, which Orca reads as the texts' language),
and Orca must speak its texts and the scene description with espeak-ng's
English voice, no German among them. (Orca 43 keeps the voice of its own
language whatever the page's language, so the English student's Orca is
started in English.)

Everything runs apart from the machine's own session: an Xvfb display with
openbox, a D-Bus session and accessibility bus, its own HOME and XDG folders,
its own speech-dispatcher socket and Orca settings folder. Orca writes its
debug record to a pseudo-terminal, so each line arrives as it is written.
Every process started here is stopped by its id.

  orca_e2e.py --binary build/default/app/lumidrom [--page build/web/web/index.html]
              [--only desktop|page] [--show]
"""
import argparse
import functools
import http.server
import json
import os
import pty
import re
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import tty

from xsession import WAIT, XSession
from a11y_e2e import Failures, start_buses, stop_registry

TITLE = "Lumidrom, Dispersion"

# The walk, with what each step must make Orca say: every phrase of a row
# must be among the lines spoken for that step, and the phrases marked as
# once must be spoken only once. The phrases are what the student must hear
# (entry, kind, scene), not Orca's punctuation. Where the page differs from
# the window, its phrases follow (None: the same as the window's). Both name
# the wavelength list and its entries with the unit written out.
KONTINUUM = "Kontinuierliches Spektrum eines glühenden Festkörpers: alle Farben von Rot bei 700 Nanometern"
WALK = [
    # (step, keys, phrases that must be heard, phrases heard at most once, phrases on the page)
    ("start", [], ["Spektralart", "Kontinuum", KONTINUUM], ["Spektralart"], None),
    ("Tab into the substance list", ["Tab"], ["Stoffart", "Festkörper", KONTINUUM], [], None),
    ("Down", ["Down"], ["Aluminium", KONTINUUM], [KONTINUUM], None),
    ("type Ne", ["N", "e"], ["Neon", KONTINUUM], [], None),
    ("Shift+Tab back to the kind selector", ["shift+Tab"], ["Spektralart", "Kontinuum", KONTINUUM], ["Spektralart"],
     None),
    ("Down in the kind selector", ["Down"],
     ["Absorption", "Absorptionsspektrum von Neon: 33 dunkle Strahlen, 33 Striche im kontinuierlichen Spektrum, "
                    "darunter 703, 640 und 585 Nanometer"], ["Absorptionsspektrum von Neon"],
     ["Absorption", "Absorptionsspektrum von Neon"]),
    ("Tab, Tab into the wavelength list", ["Tab", "Tab"], ["Wellenlänge in Nanometer", "703,24 Nanometer"], [],
     None),
    ("Down in the wavelength list", ["Down"], ["702,41 Nanometer"], [], None),
]
# The English page's start: the kind selector and its item, and the scene
# description, each with the English voice; never the German description.
KONTINUUM_EN = ("Continuous spectrum of a glowing solid: all colours from red at 700 nanometres to violet at "
                "400 nanometres")
ENGLISH_START = ["Kind of spectrum", "Continuum", KONTINUUM_EN]
GERMAN_START = ["Spektralart", "Kontinuum", "Nanometer"]
# Phrases that must never be heard at the step: the kind selector's name on an
# arrow key, the list's name alone without its entry.
NEVER = {
    "Down in the kind selector": ["Spektralart"],
}


class DebugRecord:
    """Orca's debug output through a pseudo-terminal: Orca opens it as a
    terminal and so writes line by line; a thread keeps reading, so Orca never
    waits for the reader."""

    def __init__(self):
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.lock:
                self.lines.extend(line.decode("utf-8", "replace").rstrip("\r") for line in complete)

    def mark(self):
        with self.lock:
            return len(self.lines)

    def since(self, mark):
        with self.lock:
            return list(self.lines[mark:])

    def close(self):
        for fd in (self.slave, self.master):
            try:
                os.close(fd)
            except OSError:
                pass


def spoken(lines):
    """The texts of the SPEECH OUTPUT lines."""
    result = []
    for line in lines:
        m = re.search(r"SPEECH OUTPUT: '(.*?)' ?(\{'.*)?$", line)
        if m:
            result.append(m.group(1))
    return result


def voiced(lines):
    """The texts speech-dispatcher was given, each with the language of the
    voice it was spoken in (the "SD ... language" line after it): a list of
    (text, language)."""
    result = []
    for i, line in enumerate(lines):
        m = re.search(r"SPEECH DISPATCHER: Speaking '(.*)' ?$", line)
        if not m:
            continue
        text = re.sub(r"<[^>]*>", "", m.group(1))
        language = ""
        for after in lines[i + 1:i + 4]:
            sd = re.search(r"^\s*SD .*language (\S+)", after)
            if sd:
                language = sd.group(1)
                break
        result.append((text, language))
    return result


def times_heard(phrase, text):
    """How often a phrase (a text, or a compiled pattern) is in the text."""
    return len(phrase.findall(text)) if isinstance(phrase, re.Pattern) else text.count(phrase)


def wait_for_speech(record, mark, phrases, quiet=1.5):
    """Waits until every phrase has been spoken since the mark and Orca has then
    said nothing for a moment (the rest of the step's speech), or until the
    time budget is spent; returns what was spoken."""
    deadline = time.time() + WAIT
    last_count, last_change = -1, time.time()
    while time.time() < deadline:
        said = spoken(record.since(mark))
        if len(said) != last_count:
            last_count, last_change = len(said), time.time()
        text = "\n".join(said)
        if all(times_heard(p, text) for p in phrases) and time.time() - last_change >= quiet and said:
            return said
        time.sleep(0.1)
    return spoken(record.since(mark))


class Screenreader:
    """speech-dispatcher on its own socket and Orca with its own settings, on
    the session's buses."""

    def __init__(self, session, home, record, locale="de_DE.UTF-8"):
        self.session = session
        self.record = record
        os.makedirs(home, exist_ok=True)
        socket = os.path.join(home, "speechd.sock")
        self.env = dict(session.env, HOME=home, LANG=locale, LC_ALL=locale, LANGUAGE=locale.split("_")[0],
                        XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_CACHE_HOME=os.path.join(home, "cache"),
                        SPEECHD_ADDRESS="unix_socket:" + socket, PYTHONUNBUFFERED="1")
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(self.env[key], exist_ok=True)
        session.env.update({k: self.env[k] for k in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME")})
        # Debian's configuration, with the sound going to ALSA's null device:
        # the machine may have no sound card, and a speech server that cannot
        # play never reports the end of an utterance, which stops Orca.
        config = os.path.join(home, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a", encoding="utf-8") as f:
            f.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        self.speechd = session.start(["speech-dispatcher", "--run-single", "--communication-method", "unix_socket",
                                      "--socket-path", socket, "--timeout", "0", "--config-dir", config,
                                      "--pid-file", os.path.join(home, "speechd.pid"),
                                      "--log-dir", os.path.join(home, "speechd-log")],
                                     quiet=True, env=self.env)
        session.wait(lambda: os.path.exists(socket), "speech-dispatcher's socket")
        prefs = os.path.join(home, "orca")
        os.makedirs(prefs, exist_ok=True)
        # Orca's defaults but one: a page is not read aloud from the focus on
        # when it has loaded ("sayAllOnLoad", on by default). A key pressed
        # while Orca is still reading stops the reading and gives the focus
        # back to the control it was reading (Orca's caret follows its
        # reading), and that arrives in the browser after the page has moved
        # the focus for the key: the first Tab of the walk would land on the
        # kind selector again or not, depending on whether Orca had finished
        # reading the start's long scene description. What the page must say
        # is the same with or without that reading.
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump({"general": {"sayAllOnLoad": False}, "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": {"profile": ["Default", "default"]}}}, f)
        mark = record.mark()
        self.orca = session.start(["orca", "-u", prefs, "--disable", "braille", "--disable", "braille-monitor", "--debug-file", record.path], quiet=True, env=self.env)
        session.wait(lambda: any("ORCA: Starting registry" in line for line in record.since(mark))
                     or self.orca.poll() is not None, "Orca to start")
        if self.orca.poll() is not None:
            raise RuntimeError("Orca stopped at start")

    def close(self):
        # The processes are the session's; it stops them by id. The speech
        # server goes first, so that no later run meets it.
        for process in (self.orca, self.speechd):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=WAIT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def walk(session, record, start, wid, failures, label, show, table=WALK, never_heard=NEVER):
    """Plays the walk of the table (rows as WALK's; a phrase may be a
    compiled pattern); start is the record's mark taken before the window
    was started, so that what Orca says as it appears belongs to the start."""
    session.xdotool("windowactivate", "--sync", wid)
    for step, keys, phrases, once, on_page in table:
        if label == "page" and on_page is not None:
            phrases = on_page
        mark = record.mark() if keys else start
        if keys:
            session.key(*keys)
        said = wait_for_speech(record, mark, phrases)
        text = "\n".join(said)
        if show:
            print(f"--- {label}: {step}", flush=True)
            for line in said:
                print("    " + line, flush=True)
        missing = [p for p in phrases if not times_heard(p, text)]
        failures.check(f"{label}, {step}: heard {phrases}", not missing, f"missing {missing}; heard {said}")
        repeated = [p for p in once if times_heard(p, text) > 1]
        failures.check(f"{label}, {step}: heard once {once}", not repeated, f"repeated {repeated}; heard {said}")
        never = [p for p in never_heard.get(step, []) if times_heard(p, text)]
        failures.check(f"{label}, {step}: not heard {never_heard.get(step, [])}", not never, f"heard {said}")


def listen_english(session, record, start, wid, failures, show):
    """The start of the page in English: the page's texts reach Orca as
    English (their language attribute), every phrase of ENGLISH_START is
    heard, each in an utterance spoken with an English voice (espeak-ng's
    through speech-dispatcher: language en...), and no German phrase."""
    session.xdotool("windowactivate", "--sync", wid)
    said = wait_for_speech(record, start, ENGLISH_START)
    lines = record.since(start)
    utterances = voiced(lines)
    attributes = [line for line in lines if "INFO: Attributes at" in line]
    failures.check("page in English: Orca reads the texts' language as English",
                   any("'language:en'" in line for line in attributes)
                   and not any("'language:de'" in line for line in attributes),
                   f"text attributes: {attributes[:3]}")
    if show:
        print("--- page in English: start", flush=True)
        for text, language in utterances:
            print(f"    [{language}] {text}", flush=True)
    text = "\n".join(said)
    missing = [p for p in ENGLISH_START if p not in text]
    failures.check(f"page in English, start: heard {ENGLISH_START}", not missing, f"missing {missing}; heard {said}")
    not_english = [p for p in ENGLISH_START
                   if not any(p in spoken_text and language.lower().startswith("en") for spoken_text, language in utterances)]
    failures.check(f"page in English, start: {ENGLISH_START} spoken with an English voice", not not_english,
                   f"not with an English voice: {not_english}; heard {utterances}")
    german = [p for p in GERMAN_START if p in text]
    failures.check(f"page in English, start: not heard {GERMAN_START}", not german, f"heard {said}")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    handler.extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm",
                                                                                          ".js": "text/javascript"})
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def chromium_profile(home):
    """Chromium's settings folder under home, without the offer to translate
    the German page: its bubble takes the focus from the page and gives it
    back elsewhere."""
    profile = os.path.join(home, "chromium")
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as f:
        json.dump({"translate": {"enabled": False}, "intl": {"accept_languages": "de"},
                   "translate_blocked_languages": ["de"]}, f)
    return profile


def open_browser(session, browser, profile, env, address):
    """Chromium (not headless, its accessibility on) showing the address as
    an application window; returns the process and the window's id."""
    process = session.start([browser, "--force-renderer-accessibility", "--no-first-run",
                             "--no-default-browser-check", "--disable-gpu", "--no-sandbox",
                             "--disable-features=Translate", "--user-data-dir=" + profile,
                             "--lang=de", "--window-size=1200,900", "--app=" + address],
                            quiet=True, env=env)
    session.wait(lambda: bool(session.run(["xdotool", "search", "--name", "Lumidrom"], check=False).split()),
                 "the page's window")
    return process, int(session.run(["xdotool", "search", "--name", "Lumidrom"]).split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--page", help="the page's index.html; without it only the window is walked")
    parser.add_argument("--browser", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--only", choices=["desktop", "page"])
    parser.add_argument("--show", action="store_true", help="print what Orca spoke at each step")
    parser.add_argument("--record", help="write Orca's whole debug record to this file")
    args = parser.parse_args()
    failures = Failures()

    others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True).stdout
    if others.strip():
        print("FAIL: another Orca runs for this user; Orca refuses to start beside it", flush=True)
        return 1

    home = tempfile.mkdtemp(prefix="lumidrom-orca-")
    record = DebugRecord()
    try:
        with XSession(wm="openbox") as session:
            address = start_buses(session)
            reader = None
            try:
                reader = Screenreader(session, home, record)
                env = dict(session.env, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", QT_ACCESSIBILITY="1",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
                if args.only != "page":
                    start = record.mark()
                    window = session.start([args.binary], env=env)
                    wid = session.find_window(TITLE)
                    walk(session, record, start, wid, failures, "window", args.show)
                    window.terminate()
                    window.wait(timeout=WAIT)
                if args.page and args.only != "desktop":
                    server = serve(os.path.dirname(os.path.abspath(args.page)))
                    url = f"http://127.0.0.1:{server.server_address[1]}/{os.path.basename(args.page)}"
                    profile = chromium_profile(home)

                    def open_page(address):
                        return open_browser(session, args.browser, profile, env, address)

                    start = record.mark()
                    browser, wid = open_page(url)
                    walk(session, record, start, wid, failures, "page", args.show)
                    # The page again, by the link that opens it in English,
                    # for a student whose Orca speaks English.
                    browser.terminate()
                    browser.wait(timeout=WAIT)
                    session.wait(lambda: not session.run(["xdotool", "search", "--name", "Lumidrom"], check=False)
                                 .split(), "the German page's window to close")
                    reader.close()
                    reader = None
                    reader = Screenreader(session, os.path.join(home, "english"), record, locale="en_US.UTF-8")
                    start = record.mark()
                    browser, wid = open_page(url + "?lang=en")
                    listen_english(session, record, start, wid, failures, args.show)
                    server.shutdown()
            finally:
                if reader:
                    reader.close()
                stop_registry(session.env, address)
    finally:
        if args.record:
            with open(args.record, "w", encoding="utf-8") as f:
                f.write("\n".join(record.since(0)) + "\n")
        record.close()
        shutil.rmtree(home, ignore_errors=True)
    print(f"{failures.count} failures", flush=True)
    return 1 if failures.count else 0


if __name__ == "__main__":
    sys.exit(main())
