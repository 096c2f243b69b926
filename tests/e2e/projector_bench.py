"""How long F11 takes to show a change: the window under Xvfb and openbox,
F11, then the key Down in the substance list a number of times (real X
input through xdotool); with LUMIDROM_TRACE set the window tells on standard
error how many milliseconds after the key each repaint of the enlarged
picture ended. Per key press the last repaint counts. A benchmark, no test:

  projector_bench.py --binary build/strict/app/lumidrom [--size 1920x1080 ...] [--presses 10]
"""
import argparse
import re
import statistics
import subprocess
import sys
import tempfile
import time

from xsession import XSession

TITLE = "Lumidrom, Dispersion"
SUBSTANCE_ROW = (703 + 16 + 2 + 30, 128 + 2 + 7)  # the list's first visible row, in the window
SHOWN = re.compile(r"F11 picture shown ([0-9.,]+) ms after the input")


def run_size(binary, screen, presses):
    with XSession(*screen, wm="openbox") as session, tempfile.TemporaryFile("w+") as log:
        env = dict(session.env, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", LUMIDROM_TRACE="1")
        app = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=log)
        session.processes.append(app)
        wid = session.find_window(TITLE)
        session.xdotool("windowfocus", "--sync", wid)
        x, y, _, _ = session.geometry(wid)
        session.click(x + SUBSTANCE_ROW[0], y + SUBSTANCE_ROW[1])  # the list takes the focus
        time.sleep(1)
        session.xdotool("windowfocus", "--sync", wid)
        session.key("F11")
        session.wait(lambda: session.geometry(wid) == (0, 0, *screen), "the window full screen")
        time.sleep(2)
        times = []
        for _ in range(presses):
            log.seek(0, 2)
            start = log.tell()
            session.key("Down")
            time.sleep(1.5)
            log.seek(start)
            shown = [float(m.group(1).replace(",", ".")) for m in SHOWN.finditer(log.read())]
            if shown:
                times.append(shown[-1])
        app.kill()
        app.wait()
        if not times:
            log.seek(0)
            print(log.read()[-2000:], file=sys.stderr)
        return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--size", action="append", default=[])
    parser.add_argument("--presses", type=int, default=10)
    args = parser.parse_args()
    for size in args.size or ["1920x1080", "3840x2160"]:
        screen = tuple(int(v) for v in size.split("x"))
        times = run_size(args.binary, screen, args.presses)
        if not times:
            print(f"{size}: no repaint reported", file=sys.stderr)
            return 1
        print(f"{size}: Down to the picture shown, {len(times)} presses: median {statistics.median(times):.1f} ms,"
              f" min {min(times):.1f}, max {max(times):.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
