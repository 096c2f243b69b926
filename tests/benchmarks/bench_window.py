#!/usr/bin/env python3
"""Start-up to the first complete frame on screen under Xvfb, for lumidrom
and for a minimal Qt window of the same size (alternating runs, medians and
peak resident memory), and the time from a key press in the substance list
to the new frame on screen.

    bench_window.py BUILD_DIR [RUNS]
"""
import ctypes
import os
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from oracle import spectral  # noqa: E402
from xsession import XSession  # noqa: E402

X11 = ctypes.cdll.LoadLibrary("libX11.so.6")
XTST = ctypes.cdll.LoadLibrary("libXtst.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XGetImage.restype = ctypes.c_void_p
X11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X11.XGetPixel.restype = ctypes.c_ulong
X11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
X11.XDestroyImage.argtypes = [ctypes.c_void_p]
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XFlush.argtypes = [ctypes.c_void_p]
XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
Z_PIXMAP, ALL_PLANES = 2, 0xFFFFFFFF


class Display:
    def __init__(self, name):
        self.d = X11.XOpenDisplay(name.encode())
        self.root = X11.XDefaultRootWindow(self.d)

    def pixels(self, x, y, width, height):
        image = X11.XGetImage(self.d, self.root, x, y, width, height, ALL_PLANES, Z_PIXMAP)
        values = [X11.XGetPixel(image, i, j) for j in range(height) for i in range(width)]
        X11.XDestroyImage(image)
        return [((v >> 16) & 255, (v >> 8) & 255, v & 255) for v in values]

    def wait_for(self, x, y, colour, timeout=30.0):
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            if self.pixels(x, y, 1, 1)[0] == colour:
                return time.perf_counter()
        raise AssertionError(f"no {colour} at ({x}, {y})")

    def key(self, keysym):
        code = X11.XKeysymToKeycode(self.d, keysym)
        XTST.XTestFakeKeyEvent(self.d, code, 1, 0)
        XTST.XTestFakeKeyEvent(self.d, code, 0, 0)
        X11.XFlush(self.d)

    def click(self, x, y):
        XTST.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        XTST.XTestFakeButtonEvent(self.d, 1, 1, 0)
        XTST.XTestFakeButtonEvent(self.d, 1, 0, 0)
        X11.XFlush(self.d)


def start_once(session, display, argv, probe):
    """Seconds from start to the probe pixel on screen, and peak RSS in KiB."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        shown = display.wait_for(*probe)
    finally:
        process.send_signal(signal.SIGTERM)
        _, _, usage = os.wait4(process.pid, 0)
        process.returncode = 0
    display_gone = time.perf_counter() + 5
    while display.pixels(probe[0], probe[1], 1, 1)[0] == probe[2] and time.perf_counter() < display_gone:
        time.sleep(0.01)
    return shown - start, usage.ru_maxrss


def main():
    build = Path(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    lumidrom = str(build / "app" / "lumidrom")
    minimal = str(build / "tests" / "benchmarks" / "minimal_window")
    left, top = (1280 - 888) // 2, (1024 - 563) // 2
    # lumidrom: the last bar column of the scene, column 605 at row 400.
    probe_lumidrom = (left + 40 + 605, top + 10 + 400, spectral(195))
    probe_minimal = (left + 100, top + 100, (255, 0, 255))
    with XSession() as session:
        display = Display(session.display)
        results = {"lumidrom": [], "minimal": []}
        for _ in range(runs):
            results["minimal"].append(start_once(session, display, [minimal], probe_minimal))
            results["lumidrom"].append(start_once(session, display, [lumidrom], probe_lumidrom))
        t_l = statistics.median(t for t, _ in results["lumidrom"]) * 1000
        t_m = statistics.median(t for t, _ in results["minimal"]) * 1000
        m_l = statistics.median(m for _, m in results["lumidrom"]) / 1024
        m_m = statistics.median(m for _, m in results["minimal"]) / 1024
        print(f"start-up to first frame: lumidrom {t_l:7.1f} ms, minimal window {t_m:7.1f} ms, ratio {t_l / t_m:.2f}")
        print(f"peak resident memory:    lumidrom {m_l:7.1f} MiB, minimal window {m_m:7.1f} MiB, ratio {m_l / m_m:.2f}")

        # Key press in the substance list to the new frame, in kind Emission.
        app = session.start([lumidrom], quiet=True)
        try:
            display.wait_for(*probe_lumidrom)
            display.click(left + 703 + 16 + 8 + 20, top + 16 + 18 + 40 + 9)   # Emission
            display.click(left + 703 + 16 + 30, top + 128 + 2 + 7)            # the first entry
            time.sleep(0.5)
            stubs = lambda: display.pixels(left + 40 + 570, top + 10 + 130, 1, 196)
            latencies = []
            before = stubs()
            down, up = 0xFF54, 0xFF52
            for i in range(80):
                key = down if (i // 40) % 2 == 0 else up
                start = time.perf_counter()
                display.key(key)
                deadline = start + 5
                while True:
                    now = stubs()
                    if now != before or time.perf_counter() > deadline:
                        break
                if now != before:
                    latencies.append(time.perf_counter() - start)
                before = now
                time.sleep(0.02)
            print(f"key press to new frame:  median {statistics.median(latencies) * 1000:.2f} ms, "
                  f"max {max(latencies) * 1000:.2f} ms over {len(latencies)} presses that changed the scene")
        finally:
            app.terminate()
            app.wait()


if __name__ == "__main__":
    main()
