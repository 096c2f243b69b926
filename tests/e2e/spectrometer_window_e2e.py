"""lumidrom-spektrometer in a real window under Xvfb, with the accessibility
bus beside it: zoomed by keys to about 586 to 592 nm, the two lines of the
sodium doublet stand apart in the Natrium strip, and the measuring cursor,
moved by keys onto one of them, names it in the read-out that screen readers
get. Every process started here is stopped by its id.

  spectrometer_window_e2e.py --binary build/strict/spektrometer/lumidrom-spektrometer [--keep DIR]
"""
import argparse
import os
import sys
import time

from a11y_e2e import start_buses, stop_registry
from verdicts import Verdicts
from xsession import WAIT, XSession

TITLE = "Lumidrom-Spektrometer"
# Six steps of + from 380 to 780 nm about the cursor at 589 nm: 6.25 nm wide.
ZOOM_STEPS = 6


def is_black(pixel):
    return max(pixel) < 40


def is_sodium_yellow(pixel):
    r, g, b = pixel
    return r > 150 and g > 100 and b < 100


def emission_band(shot, x, y, width, height):
    """The rows of the tallest band of the window whose middle half is black:
    the body of the Emission strip (Natrium, below the Fraunhofer lines)."""
    columns = range(x + width // 4, x + 3 * width // 4, 4)
    best, start = (0, 0), None
    for row in range(y, y + height + 1):
        black = row < y + height and sum(is_black(shot.pixel(c, row)) for c in columns) >= 0.8 * len(columns)
        if black and start is None:
            start = row
        elif not black and start is not None:
            if row - start > best[1] - best[0]:
                best = (start, row)
            start = None
    return best


def yellow_runs(shot, x, width, row):
    """The runs of sodium-yellow columns along the row, as (first, last)."""
    runs = []
    for column in range(x, x + width):
        if is_sodium_yellow(shot.pixel(column, row)):
            if runs and runs[-1][1] == column - 1:
                runs[-1][1] = column
            else:
                runs.append([column, column])
    return [tuple(run) for run in runs]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--keep", default=None, help="folder for the screenshot of a failure")
    args = parser.parse_args()
    run = Verdicts()

    with XSession() as session:
        address = start_buses(session)
        app = None
        try:
            os.environ.update(DISPLAY=session.display, DBUS_SESSION_BUS_ADDRESS=session.env["DBUS_SESSION_BUS_ADDRESS"],
                              AT_SPI_BUS_ADDRESS=address)
            import pyatspi
            from gi.repository import GLib

            def pump():
                while GLib.MainContext.default().iteration(False):
                    pass

            env = dict(session.env, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", LANGUAGE="de")
            app = session.start([args.binary], env=env)
            wid = session.find_window(TITLE)
            session.xdotool("windowfocus", "--sync", wid)
            time.sleep(0.3)

            # The view is the window's first control and has the focus. The
            # cursor starts at 589,0 nm, where at this zoom it may cover the
            # shorter sodium line: a nanometre to the right it covers neither.
            session.key(*["plus"] * ZOOM_STEPS, "Right")
            x, y, width, height = session.geometry(wid)
            found = {}

            def doublet_apart():
                shot = session.screenshot()
                top, bottom = emission_band(shot, x, y, width, height)
                if bottom - top < 10:
                    return False
                found["band"] = (top, bottom)
                found["runs"] = yellow_runs(shot, x, width, (top + bottom) // 2)
                return len(found["runs"]) == 2

            try:
                session.wait(doublet_apart, "the doublet in two columns")
            except AssertionError:
                pass
            runs = found.get("runs", [])
            apart = len(runs) == 2 and runs[1][0] - runs[0][1] > 20
            run.check("zoomed in: the Natrium strip shows the two lines apart", apart,
                      f"yellow runs {runs} in the rows {found.get('band')}")
            if not apart and args.keep:
                session.save_screenshot(os.path.join(args.keep, "spectrometer-doublet.png"))

            # The read-out, as screen readers get it: the view's description.
            desktop = pyatspi.Registry.getDesktop(0)
            views = []

            def find_view():
                pump()
                for candidate in desktop:
                    if candidate is None or candidate.get_process_id() != app.pid:
                        continue
                    # The window, a frame named by its title, holds the view
                    # of the same name first.
                    for frame in candidate:
                        if frame is None or frame.getRole() != pyatspi.ROLE_FRAME or frame.name != TITLE:
                            continue
                        views.extend(child for child in frame if child is not None and child.name == TITLE)
                        return bool(views)
                return False

            session.wait(find_view, "the view on the accessibility bus")
            view = views[0]

            def readout_holds(text):
                pump()
                return text in view.description

            # The cursor a nanometre to the right, then by tenths back onto
            # the longer line.
            try:
                session.wait(lambda: readout_holds("590,0 nm"), "the cursor at 590 nm")
            except AssertionError:
                pass
            run.check("Right: the cursor at 590,0 nm names no line",
                      view.description == "590,0 nm", view.description)
            session.key(*["shift+Left"] * 4)
            try:
                session.wait(lambda: readout_holds("Natrium 589,5932 nm"), "the read-out naming the line")
            except AssertionError:
                pass
            run.check("Shift+Left four times: the read-out names Natrium 589,5932 nm",
                      "Natrium 589,5932 nm" in view.description, view.description)
            session.key(*["shift+Left"] * 6)
            try:
                session.wait(lambda: readout_holds("Natrium 588,9965 nm"), "the read-out naming the shorter line")
            except AssertionError:
                pass
            run.check("six more: the read-out names Natrium 588,9965 nm",
                      "Natrium 588,9965 nm" in view.description, view.description)

            session.request_close(wid)
            try:
                code = app.wait(timeout=WAIT)
            except Exception:
                code = None
            run.check("closes cleanly on a close request", code == 0, f"exit status {code}")
        finally:
            if app is not None and app.poll() is None:
                app.kill()
                app.wait()
            stop_registry(session.env, address)
    return run.summary()


if __name__ == "__main__":
    sys.exit(main())
