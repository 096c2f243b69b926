#!/usr/bin/env python3
"""The real window on displays of every kind: the same pixels at 96 and
192 dpi and whatever the command line says, its place on large and small
screens with and without a window manager, its icon name, and the message
when no display can be opened.

    display_e2e.py --binary build/default/app/lumidrom
"""
import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from window_e2e import TITLE, Window, scene_faults  # noqa: E402
from verdicts import Verdicts  # noqa: E402
from xsession import WAIT, XSession  # noqa: E402

CLIENT = (888, 563)
COLUMN = (703, 0, 185, 563)  # the control column within the client area


def settled_client(session, app, wid):
    """The client area's pixels once the first scene is complete and two
    screenshots in a row agree."""
    window = Window(session, wid)
    session.wait(lambda: app.poll() is None and not scene_faults(session.screenshot(), window, 1, " Festkörper"),
                 "the first scene")
    x, y = session.geometry(wid)[:2]
    previous = None
    deadline = time.time() + WAIT
    while True:
        shot = session.screenshot()
        pixels = [shot.data[3 * ((y + j) * shot.width + x):3 * ((y + j) * shot.width + x + CLIENT[0])]
                  for j in range(CLIENT[1])]
        if pixels == previous or time.time() > deadline:
            return pixels
        previous = pixels
        time.sleep(0.2)


def differences(a, b, area):
    """The pixels of area (left, top, width, height) where two clients differ."""
    left, top, width, height = area
    return [(i, j) for j in range(top, top + height) if a[j] != b[j]
            for i in range(left, left + width) if a[j][3 * i:3 * i + 3] != b[j][3 * i:3 * i + 3]]


def start_window(session, env=None, args=()):
    app = session.start([BINARY, *args], env=env)
    try:
        return app, session.find_window(TITLE)
    except AssertionError:
        stop(app)
        raise


def stop(app):
    if app.poll() is None:
        app.terminate()
        app.wait()


def same_look(verdicts):
    """96 dpi against 192 dpi (QT_FONT_DPI, Xft.dpi) and against Qt's own
    command-line options, which the program does not pass on."""
    rows = [
        # name, extra environment, arguments, area compared
        ("QT_FONT_DPI=192: the same control column", {"QT_FONT_DPI": "192"}, [], COLUMN),
        ("-reverse -style Windows -platform offscreen: the same window", {},
         ["-reverse", "-style", "Windows", "-platform", "offscreen"], (0, 0) + CLIENT),
        ("Xft.dpi 192: the same control column", None, [], COLUMN),  # last: it changes the server
    ]
    with XSession() as session:
        app, wid = start_window(session)
        try:
            reference = settled_client(session, app, wid)
            names = session.run(["xprop", "-id", str(wid), "_NET_WM_ICON_NAME", "WM_NAME"])
            verdicts.check("icon name Lumidrom", '_NET_WM_ICON_NAME(UTF8_STRING) = "Lumidrom"' in names, names)
        finally:
            stop(app)
        for name, extra, args, area in rows:
            if extra is None:
                subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: 192\n", text=True,
                               env=session.env, check=True, timeout=WAIT)
                extra = {}
            app = None
            try:
                app, wid = start_window(session, dict(session.env, **extra), args)
                pixels = settled_client(session, app, wid)
            except AssertionError as failure:
                verdicts.check(name, False, str(failure))
                continue
            finally:
                if app:
                    stop(app)
            wrong = differences(reference, pixels, area)
            verdicts.check(name, not wrong, f"{len(wrong)} pixels differ, the first at {wrong[:3]}")


def placement(verdicts):
    """Where the frame lands: centred, or at the top left when the screen is
    smaller than the window."""
    rows = [
        # name, screen, window manager, expected frame position (None: centred)
        ("bare, 1280 x 1024: centred", (1280, 1024), None, None),
        ("openbox, 1280 x 1024: centred with its frame", (1280, 1024), "openbox", None),
        ("bare, 888 x 600: fits exactly across, centred", (888, 600), None, None),
        ("bare, 887 x 1024: one pixel too narrow, top left", (887, 1024), None, (0, 0)),
        ("bare, 800 x 600: top left", (800, 600), None, (0, 0)),
        ("openbox, 800 x 600: frame at the top left", (800, 600), "openbox", (0, 0)),
    ]
    for name, (width, height), wm, expected in rows:
        with XSession(width, height, wm=wm) as session:
            app, wid = start_window(session)
            try:
                def position():
                    x, y, w, h = session.frame(wid)
                    if expected is not None:
                        return (x, y), expected
                    return (x, y), ((width - w) // 2, (height - h) // 2)
                try:
                    session.wait(lambda: position()[0] == position()[1], "the window placed")
                except AssertionError:
                    pass
                got, wanted = position()
                verdicts.check(name, got == wanted, f"frame at {got}, expected {wanted}")
            finally:
                stop(app)


def no_display(verdicts):
    free = next(n for n in range(190, 290) if not Path(f"/tmp/.X11-unix/X{n}").exists())
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    german = dict(base, LANGUAGE="de")
    # name, environment, the message's words in the desktop's language
    rows = [
        ("no display: DISPLAY unset", german, "keine Anzeige"),
        ("no display: DISPLAY names no server", dict(german, DISPLAY=f":{free}"), "keine Anzeige"),
        ("no display: QT_QPA_PLATFORM=xcb, DISPLAY unset", dict(german, QT_QPA_PLATFORM="xcb"), "keine Anzeige"),
        ("no display, in English", dict(base, LANGUAGE="en"), "no display could be opened (DISPLAY is not set)"),
    ]
    for name, env, words in rows:
        result = subprocess.run([BINARY], env=dict(env, LC_ALL="C.UTF-8"), capture_output=True, text=True,
                                timeout=WAIT)
        # The program's own message last, naming what is missing, instead of
        # Qt's advice to reinstall and its abort.
        said = result.stderr.strip()
        last = said.splitlines()[-1] if said else ""
        ok = (result.returncode == 1 and last.startswith("Lumidrom") and "DISPLAY" in last and words in last
              and "Reinstalling" not in said)
        verdicts.check(name, ok, f"exit status {result.returncode}, messages {result.stderr.strip()!r}")


def main():
    global BINARY
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    BINARY = parser.parse_args().binary
    verdicts = Verdicts()
    no_display(verdicts)
    placement(verdicts)
    same_look(verdicts)
    return verdicts.summary()


if __name__ == "__main__":
    sys.exit(main())
