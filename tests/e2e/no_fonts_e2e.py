"""The window where no font is installed (an empty fontconfig configuration):
it still opens, says on standard error which package is missing, and shows
the same notice inside the window, drawn without any font.
    no_fonts_e2e.py --binary build/default/app/lumidrom
"""
import argparse
import os
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from verdicts import Verdicts  # noqa: E402
from window_e2e import Window, scene_faults  # noqa: E402
from xsession import XSession  # noqa: E402

EMPTY_FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig></fontconfig>
"""
TITLE = "Lumidrom, Dispersion"
GROUND = (255, 244, 192)  # the notice's pale yellow
INK = (0, 0, 0)


def notice_in(shot, x0, y0):
    """The notice's box within the drawing area (703 x 563 at x0, y0): its
    ground pixels and the ink inside its bounds."""
    ground = [(x, y) for y in range(y0, y0 + 563) for x in range(x0, x0 + 703) if shot.pixel(x, y) == GROUND]
    if not ground:
        return 0, 0
    left, right = min(x for x, _ in ground), max(x for x, _ in ground)
    top, bottom = min(y for _, y in ground), max(y for _, y in ground)
    ink = sum(1 for y in range(top, bottom + 1) for x in range(left, right + 1) if shot.pixel(x, y) == INK)
    return len(ground), ink


def drawing_area_with_fonts(session, binary):
    """The drawing area's pixels of the first scene in a window with fonts."""
    app = session.start([binary])
    try:
        wid = session.find_window(TITLE)
        window = Window(session, wid)
        session.wait(lambda: not scene_faults(session.screenshot(), window, 1, " Festkörper"), "the first scene")
        x0, y0 = window.origin
        shot = session.screenshot()
        return {(x, y): shot.pixel(x0 + x, y0 + y) for y in range(563) for x in range(703)}
    finally:
        app.kill()
        app.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    binary = parser.parse_args().binary
    verdicts = Verdicts()
    with tempfile.TemporaryDirectory() as folder, XSession() as session:
        config = os.path.join(folder, "leer.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(EMPTY_FONTCONFIG)
        with_fonts = drawing_area_with_fonts(session, binary)
        errors = open(os.path.join(folder, "stderr"), "w+", encoding="utf-8")
        env = dict(session.env, FONTCONFIG_FILE=config)
        app = session.start([binary], env=env, stderr=errors)
        try:
            wid = session.find_window(TITLE)
            x0, y0 = session.geometry(wid)[:2]
            found = []

            def shown():
                found.append(notice_in(session.screenshot(), x0, y0))
                return found[-1][0] > 0 and found[-1][1] > 0
            try:
                session.wait(shown, "the notice in the window")
            except AssertionError:
                pass
            ground, ink = found[-1] if found else (0, 0)
            # Three lines of text: several hundred pixels of ink on the box.
            verdicts.check("the notice is drawn in the window", ground > 1000 and ink > 500,
                           f"{ground} pixels of the notice's ground, {ink} of ink")
            # The scene's captions come from the built-in runs: the drawing
            # area is the one a window with fonts shows, but for the notice.
            shot = session.screenshot()
            differing = [(x, y) for (x, y), colour in with_fonts.items()
                         if shot.pixel(x0 + x, y0 + y) != colour and shot.pixel(x0 + x, y0 + y) not in (GROUND, INK)]
            verdicts.check("the scene is drawn as with fonts", not differing,
                           f"{len(differing)} pixels differ, the first at {differing[:1]}")
            time.sleep(0.2)
            verdicts.check("the window stays open", app.poll() is None, f"exit status {app.poll()}")
        finally:
            app.kill()
            app.wait()
        errors.seek(0)
        said = errors.read()
        verdicts.check("standard error names the missing package",
                       any(line.startswith("lumidrom:") and "fonts-dejavu-core" in line for line in said.splitlines()),
                       repr(said[-300:]))
    return verdicts.summary()


if __name__ == "__main__":
    sys.exit(main())
