"""What a blind student hears at the spectrometer: Orca, speaking German
through speech-dispatcher and espeak-ng, follows the spectrometer's page in
Chromium and the desktop program lumidrom-spektrometer through a walk of
keys. The measuring cursor's read-out, with the lines it names, must be
spoken: on the page and in the window once the cursor stops, in the window
also with the view as it gets the focus; the exercise's answer must be spoken
when a substance is chosen, wrong and right. What Orca's debug record says it spoke at each step is
compared with a table of German phrases, as orca_e2e.py does for the prism.

The session is orca_e2e.py's: Xvfb with openbox, a D-Bus session and
accessibility bus of its own, its own HOME, speech-dispatcher socket and Orca
settings; every process started here is stopped by its id.

  orca_spectrometer_e2e.py --page build/strict/web-page/web/site/spektrometer.html
  orca_spectrometer_e2e.py --binary build/strict/spektrometer/lumidrom-spektrometer
                           [--show] [--record FILE]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from xsession import WAIT, XSession
from a11y_e2e import Failures, start_buses, stop_registry
from orca_e2e import DebugRecord, Screenreader, chromium_profile, open_browser, serve, wait_for_speech, walk

TITLE = "Lumidrom-Spektrometer"
# The page enables its buttons once its core has loaded.
PAGE_READY = "object:state-changed:sensitive for [push button | Ganzer Bereich]"

# The read-out as the core writes it (spectrometer.reading*): the cursor's
# wavelength to a tenth, then every line it names with its strip's name and
# the catalogue's wavelength. The view starts with the Fraunhofer lines
# above the sodium emission.
NATRIUM_D = "589,0 nm: Fraunhofer D2 589,0 nm; Natrium 588,9965 nm"
# The read-out for the ear (spectrometer.spoken-reading*), the unit written
# out: espeak-ng spells "nm".
SPOKEN_MIDDLE = "580,0 Nanometer"
SPOKEN_D = "589,0 Nanometer: Fraunhofer D2 589,0 Nanometer; Natrium 588,9965 Nanometer"
SPOKEN_D1 = "589,6 Nanometer: Fraunhofer D1 589,5 Nanometer; Natrium 589,5932 Nanometer"

# The exercise's answers as the core writes them (spectrometer.exercise.wrong
# and .right): the first unknown spectrum of round 4711 (emission, the
# menu's first choice) is Helium I's (quizSpectra, SplitMix64 seeded with the
# round's number), and the answer's menu offers Aluminium first.
WRONG = "Leider nicht. Es war Helium I."
RIGHT = "Richtig: Helium I."

# The page's walk, rows as orca_e2e.WALK's: (step, keys, phrases that must be
# heard, phrases heard at most once, None). The view is a slider whose value
# is the stopped cursor's read-out, and Orca goes into focus mode on it by
# itself: the arrow keys reach the view. The first arrow key gives the view
# its cursor in the middle of the range (580 nm); nine more steps of 1 nm
# bring it onto the sodium line, whose read-out is spoken once. (That the
# steps on the way are not read out rests on keys coming faster than the
# pause, which a loaded machine does not promise; it is not checked.) Then
# round 4711 of the exercise, answered wrongly with the menu's first
# substance, and the same round again, answered rightly.
PAGE_TO_VIEW = [
    ("Tab to the view", ["Tab"] * 4, ["Spektren auf einer gemeinsamen Wellenlängenachse"], [], None),
]
PAGE_WALK = [
    ("Right: the cursor in the middle", ["Right"], [SPOKEN_MIDDLE], [SPOKEN_MIDDLE], None),
    ("Right nine times onto the sodium line", ["Right"] * 9, [SPOKEN_D], [SPOKEN_D], None),
    ("Tab to the round's number", ["Tab"] * 7, ["Rundennummer"], [], None),
    ("round 4711, Return", ["ctrl+a", "4", "7", "1", "1", "Return"],
     ["Stoff des unbekannten Spektrums", "Aluminium"], [], None),
    ("Tab to the answer, Return", ["Tab", "Return"], [WRONG], [WRONG], None),
    ("Shift+Tab twice to the start, Return", ["shift+Tab", "shift+Tab", "Return"],
     ["Stoff des unbekannten Spektrums"], [], None),
    ("type He", ["H", "e"], ["Helium I"], [], None),
    ("Tab to the answer, Return again", ["Tab", "Return"], [RIGHT], [RIGHT], None),
]
PAGE_NEVER = {}

# The window's walk: the view has the focus and its cursor on the sodium
# line from the start, and Orca reads the read-out with the view's name. The
# moved cursor's read-out is spoken once the cursor stops, as a notification
# (Qt 6.4 tells of the view's new description without its text, which Orca
# 43 cannot speak). Then the same round of the exercise: Tab from the view
# through the strips' controls to the round's number, start, answer with the
# menu's first substance, start the round again and answer rightly; the
# answer is a notification. (Orca 43 does not say a Qt menu's choice as the
# focus reaches it.)
DESKTOP_WALK = [
    ("start", [], [TITLE, NATRIUM_D], [], None),
    ("Right", ["Right"], [SPOKEN_D1], [SPOKEN_D1], None),
    ("Left", ["Left"], [SPOKEN_D], [SPOKEN_D], None),
    ("Tab to the round's number", ["Tab"] * 9, ["Rundennummer"], [], None),
    ("round 4711, Tab to the start, Space", ["ctrl+a", "4", "7", "1", "1", "Tab", "space"], ["Runde beginnen"], [],
     None),
    ("Tab to the answer's menu", ["Tab"], ["Stoff des unbekannten Spektrums"], [], None),
    ("Tab to the answer, Space", ["Tab", "space"], [WRONG], [WRONG], None),
    ("Shift+Tab twice to the start, Space", ["shift+Tab", "shift+Tab", "space"], ["Runde beginnen"], [], None),
    ("Tab to the answer's menu, type He", ["Tab", "H", "e"], ["Helium I"], [], None),
    ("Tab to the answer, Space again", ["Tab", "space"], [RIGHT], [RIGHT], None),
]
DESKTOP_NEVER = {}


def check_focus_mode(record, mark, failures):
    """The view must put Orca into focus mode by itself: in browse mode the
    arrow keys would move Orca's caret, not the measuring cursor."""
    modes = re.findall(r"_inFocusMode: (True|False)", "\n".join(record.since(mark)))
    failures.check("page, on the view: Orca is in focus mode", bool(modes) and modes[-1] == "True",
                   f"Orca's record says focus mode {modes[-1] if modes else 'nowhere'}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", help="lumidrom-spektrometer; without it only the page is walked")
    parser.add_argument("--page", help="spektrometer.html; without it only the window is walked")
    parser.add_argument("--browser", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--show", action="store_true", help="print what Orca spoke at each step")
    parser.add_argument("--record", help="write Orca's whole debug record to this file")
    args = parser.parse_args()
    if not args.binary and not args.page:
        parser.error("--binary or --page")
    failures = Failures()

    others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True).stdout
    if others.strip():
        print("FAIL: another Orca runs for this user; Orca refuses to start beside it", flush=True)
        return 1

    home = tempfile.mkdtemp(prefix="lumidrom-orca-spectrometer-")
    record = DebugRecord()
    try:
        with XSession(wm="openbox") as session:
            address = start_buses(session)
            reader = None
            try:
                reader = Screenreader(session, home, record)
                env = dict(session.env, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", QT_ACCESSIBILITY="1",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
                if args.binary:
                    start = record.mark()
                    window = session.start([args.binary], env=env)
                    wid = session.find_window(TITLE)
                    walk(session, record, start, wid, failures, "window", args.show, DESKTOP_WALK, DESKTOP_NEVER)
                    window.terminate()
                    window.wait(timeout=WAIT)
                if args.page:
                    server = serve(os.path.dirname(os.path.abspath(args.page)))
                    url = f"http://127.0.0.1:{server.server_address[1]}/{os.path.basename(args.page)}"
                    start = record.mark()
                    browser, wid = open_browser(session, args.browser, chromium_profile(home), env, url)
                    # The walk starts once the page has its core (it then
                    # enables its buttons, as Orca's record shows) and Orca
                    # has finished what it says as the page appears.
                    # Orca records that change only if it followed the page
                    # before the buttons were enabled; where it came later,
                    # the walk goes on, and its own steps show whether the
                    # view answers.
                    try:
                        session.wait(lambda: any(PAGE_READY in line for line in record.since(start)),
                                     "the page to load its core")
                    except AssertionError:
                        print("NOTE: Orca's record shows no enabled button; the walk goes on", flush=True)
                    wait_for_speech(record, start, [])
                    walk(session, record, start, wid, failures, "page", args.show, PAGE_TO_VIEW, PAGE_NEVER)
                    check_focus_mode(record, start, failures)
                    walk(session, record, start, wid, failures, "page", args.show, PAGE_WALK, PAGE_NEVER)
                    browser.terminate()
                    browser.wait(timeout=WAIT)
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
