#!/usr/bin/env python3
"""Drives the real lumidrom window on an X display as a person would: keys,
clicks and the mouse wheel through xdotool, then checks the screen's pixels
against the colour scale and the catalogue.

    window_e2e.py --binary build/default/app/lumidrom [--wm openbox] [--keep DIR]
"""
import argparse
import re
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from oracle import ROOT, SORTED_ENTRIES, expected_scene  # noqa: E402
from verdicts import Verdicts  # noqa: E402
from xsession import WAIT, TopLevelMoves, XSession, parse_ppm  # noqa: E402

TITLE = "Lumidrom, Dispersion"
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def cloud_word_pixels():
    ppm = subprocess.run(["convert", str(ROOT / "assets" / "cloud.bmp"), "ppm:-"],
                         capture_output=True, check=True).stdout
    cloud = parse_ppm(ppm)
    return [(x, y) for y in range(8, 18) for x in range(8, 70) if cloud.pixel(x, y) == BLACK]


CLOUD_WORD = cloud_word_pixels()


class Window:
    def __init__(self, session, wid):
        self.session, self.wid = session, wid
        self.origin = session.geometry(wid)[:2]

    def client(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def click(self, x, y, button=1):
        self.session.click(*self.client(x, y), button=button)

    def kind_item(self, kind):  # the radio items of the kind selector
        return 703 + 16 + 8 + 20, 16 + 18 + 20 * (kind - 1) + 9

    def list_row(self, visible_row):  # a visible row of the substance list
        return 703 + 16 + 2 + 30, 128 + 2 + 14 * visible_row + 7


def scene_faults(shot, window, kind, entry):
    ox, oy = window.origin[0] + 40, window.origin[1] + 10
    px = lambda x, y: shot.pixel(ox + x, oy + y)
    stubs, upper, lower = expected_scene(kind, entry)
    faults = []
    for c, colour in stubs.items():
        if px(570, 130 + c) != colour:
            faults.append(f"stub of step {c}: {px(570, 130 + c)} instead of {colour}")
        if px(600, 130 + c) != BLACK:
            faults.append(f"screen column 600, row {130 + c} not black")
    for x in range(18, 606):
        if px(x, 390) != upper[x]:
            faults.append(f"bar column {x}, row 390: {px(x, 390)} instead of {upper[x]}")
        if px(x, 430) != lower[x]:
            faults.append(f"bar column {x}, row 430: {px(x, 430)} instead of {lower[x]}")
    bulb = px(25, 177) == (255, 255, 0)
    tube = px(22, 174) == (255, 0, 255)
    cloud = all(px(33 + x, 105 + y) == BLACK for x, y in CLOUD_WORD)
    if (bulb, cloud, tube) != (kind in (1, 2), kind == 2, kind == 3):
        faults.append(f"light source: bulb {bulb}, cloud {cloud}, tube {tube} in kind {kind}")
    # The strips of the drawing area outside the scene stay white.
    for x, y in ((0, 0), (39, 300), (300, 9), (702, 0)):
        if shot.pixel(window.origin[0] + x, window.origin[1] + y) != WHITE:
            faults.append(f"drawing area pixel ({x}, {y}) not white")
    return faults


class Run(Verdicts):
    def __init__(self, session, window, keep):
        super().__init__()
        self.session, self.window, self.keep = session, window, keep

    def failed_with(self, name):
        if self.keep:
            self.session.save_screenshot(str(Path(self.keep) / (name.replace(" ", "_") + ".png")))

    def scene(self, name, kind, entry, timeout=WAIT):
        """Waits for the scene of kind and entry, then records the verdict."""
        deadline = time.time() + timeout
        while True:
            faults = scene_faults(self.session.screenshot(), self.window, kind, entry)
            if not faults or time.time() > deadline:
                break
            time.sleep(0.1)
        self.check(name, not faults, "; ".join(faults[:4]) + (f" (+{len(faults) - 4})" if len(faults) > 4 else ""))

    def which_entry(self, kind):
        shot = self.session.screenshot()
        return [e for e in SORTED_ENTRIES if not scene_faults(shot, self.window, kind, e)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--wm", default=None, help="window manager to run, e.g. openbox")
    parser.add_argument("--keep", default=None, help="folder for screenshots of failures")
    args = parser.parse_args()

    with XSession(wm=args.wm) as session:
        env = dict(session.env, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8")
        moves = TopLevelMoves(session)
        app = session.start([args.binary], env=env)
        try:
            wid = session.find_window(TITLE)
            window = Window(session, wid)
            run = Run(session, window, args.keep)
            width, height = session.geometry(wid)[2:]
            run.check("title", session.title(wid) == TITLE, session.title(wid))
            run.check("client size 888 x 563", (width, height) == (888, 563), f"{width} x {height}")
            # Centred as the user sees it, with the window manager's frame.
            screen_w, screen_h = session.size

            def off_centre():
                x, y, w, h = session.frame(wid)
                return (x + w / 2 - screen_w / 2, y + h / 2 - screen_h / 2)
            try:
                session.wait(lambda: all(abs(d) <= 1 for d in off_centre()), "the window centred")
            except AssertionError:
                pass
            run.check("centred on the screen", all(abs(d) <= 1 for d in off_centre()), f"off by {off_centre()}")
            # Placed before it is shown: the user never sees it elsewhere.
            places = moves.places_once_shown(wid)
            run.check("shown in its place at once", len(set(places)) == 1, f"places once shown: {places}")
            window.origin = session.geometry(wid)[:2]

            hints = session.run(["xprop", "-id", str(wid), "_MOTIF_WM_HINTS", "WM_NORMAL_HINTS"])
            # Motif hints: functions close 0x20, minimise 0x08, maximise 0x10;
            # decorations minimise 0x20, maximise 0x40. (openbox draws its
            # buttons whatever the decorations say; other window managers
            # follow them.)
            functions, decorations = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", hints)][1:3]
            run.check("title bar: close, no minimise or maximise",
                      functions & 0x20 and not functions & 0x18 and not decorations & 0x60,
                      f"motif functions {functions:#x}, decorations {decorations:#x}")
            run.check("fixed size hints", "minimum size: 888 by 563" in hints and "maximum size: 888 by 563" in hints,
                      hints)
            if args.wm:
                actions = session.run(["xprop", "-id", str(wid), "_NET_WM_ALLOWED_ACTIONS"])
                run.check("window manager allows no resize or maximise",
                          "CLOSE" in actions and "RESIZE" not in actions and "MAXIMIZE" not in actions, actions)

            run.scene("start: Kontinuum, glowing solid", 1, " Festkörper")

            session.xdotool("mousemove", "--sync", *window.client(350, 520))
            session.xdotool("windowfocus", "--sync", wid)
            time.sleep(0.2)
            session.key("Down")
            run.scene("arrow down: Absorption", 2, " Festkörper")
            session.key("Down")
            run.scene("arrow down: Emission", 3, " Festkörper")
            session.key("Up", "Up")
            run.scene("arrow up twice: Kontinuum", 1, " Festkörper")

            for kind, name in ((3, "Emission"), (2, "Absorption"), (1, "Kontinuum"), (3, "Emission")):
                window.click(*window.kind_item(kind))
                run.scene(f"click: {name}", kind, " Festkörper")

            window.click(*window.list_row(0))
            run.scene("click on the glowing solid", 3, " Festkörper")
            session.key("N")
            run.scene("typed N: Natrium in Emission", 3, "Natrium")
            time.sleep(0.7)
            session.key("N", "e")
            run.scene("typed Ne: Neon in Emission", 3, "Neon")
            window.click(*window.kind_item(2))
            run.scene("click: Neon in Absorption", 2, "Neon")

            session.key("Tab", "Home")  # the focus is on the kind selector after the click
            run.scene("Home: glowing solid", 2, " Festkörper")
            session.xdotool("mousemove", "--sync", *window.client(*window.list_row(5)))
            session.xdotool("click", "5")
            session.xdotool("click", "5")
            time.sleep(0.3)
            run.scene("wheel scrolls without choosing", 2, " Festkörper")
            window.click(*window.list_row(1))
            entries = []
            try:
                session.wait(lambda: entries.append(run.which_entry(2)) or entries[-1] == ["Chrom"], "Chrom")
            except AssertionError:
                pass
            run.check("wheel and click: Chrom in Absorption", entries[-1] == ["Chrom"], f"scene shows {entries[-1]}")

            session.xdotool("windowsize", wid, 500, 300)
            time.sleep(0.5)
            try:
                session.wait(lambda: session.geometry(wid)[2:] == (888, 563), "the size turned back")
            except AssertionError:
                pass
            size = session.geometry(wid)[2:]
            run.check("keeps its size when asked to resize", size == (888, 563), f"{size}")

            session.request_close(wid)
            try:
                code = app.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                code = None
            run.check("closes cleanly on a close request", code == 0, f"exit status {code}")
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
    return run.summary()


if __name__ == "__main__":
    sys.exit(main())
