"""A real X display for tests: Xvfb (and optionally a window manager), the
program under test, synthetic input with xdotool, screenshots with xwd and
ImageMagick. Every process started here is stopped by its id."""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# The longest any single wait may last, in seconds: the start of a program,
# a redraw, a close. Waits end as soon as what they wait for has happened, so
# the figure only decides how long a failure takes to be reported; it leaves
# room for a slow, busy machine. Set by the test's CMake entry.
WAIT = float(os.environ.get("LUMIDROM_E2E_WAIT", "60"))


class Screenshot:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])


def parse_ppm(blob):
    m = re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(\d+)\s", blob)
    width, height = int(m.group(1)), int(m.group(2))
    return Screenshot(width, height, blob[m.end():])


class TopLevelMoves:
    """Watches the windows directly on the root window (a program's own
    window, or the frame a window manager puts around it) with xev, from
    before the program starts, so that every place a window takes once it
    is on the screen can be told afterwards."""

    def __init__(self, session):
        self.process = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=session.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        session.processes.append(self.process)
        time.sleep(0.3)  # xev selects its events before the program starts

    def places_once_shown(self, wid):
        """The places (x, y) the window with this id, or its frame, takes
        from the moment it is mapped, in order."""
        self.process.terminate()
        out = self.process.communicate(timeout=WAIT)[0]
        top = wid
        places, shown = [], False
        for block in out.split("\n\n"):
            kind = block.split(" ", 1)[0].strip()
            window = re.search(r"window (0x[0-9a-f]+)", block.split("\n", 1)[-1])
            if not window:
                continue
            window = int(window.group(1), 16)
            if kind == "ReparentNotify" and window == wid:
                top = int(re.search(r"parent (0x[0-9a-f]+)", block).group(1), 16)
                places, shown = [], False
            elif kind == "ConfigureNotify" and window == top:
                at = tuple(map(int, re.search(r"\((-?\d+),(-?\d+)\)", block).groups()))
                places = places + [at] if shown else [at]
            elif kind == "MapNotify" and window == top:
                shown = True
        return places if shown else []


class XSession:
    def __init__(self, width=1280, height=1024, wm=None):
        self.processes = []
        self.size = (width, height)
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_fd)
        number = b""
        deadline = time.time() + WAIT
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.runtime = tempfile.mkdtemp(prefix="lumidrom-xdg-")
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.runtime)
        self.env.pop("QT_SCALE_FACTOR", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        # The window speaks the desktop's language (LANGUAGE before LANG):
        # German unless a test asks for another, whatever the caller's is.
        self.env["LANGUAGE"] = "de"
        if wm:
            self.start([wm], quiet=True)
            self.wait(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
                      .find("window id") >= 0, "window manager")

    def start(self, argv, quiet=False, env=None, stderr=None):
        process = subprocess.Popen(argv, env=env or self.env,
                                   stdout=subprocess.DEVNULL if quiet else None,
                                   stderr=subprocess.DEVNULL if quiet else stderr)
        self.processes.append(process)
        return process

    def run(self, argv, check=True):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=WAIT)
        if check and result.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed: {result.stderr.strip()}")
        return result.stdout

    @staticmethod
    def wait(predicate, what, timeout=WAIT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if predicate():
                    return
            except RuntimeError:
                pass
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def find_window(self, title, timeout=WAIT):
        found = []

        def look():
            out = self.run(["xdotool", "search", "--name", "^" + re.escape(title) + "$"], check=False)
            ids = [int(w) for w in out.split()]
            for wid in ids:
                if self.geometry(wid)[2] > 10:
                    found.append(wid)
                    return True
            return False

        self.wait(look, f"window {title!r}", timeout)
        return found[0]

    def geometry(self, wid):
        out = self.run(["xwininfo", "-id", str(wid)])
        get = lambda key: int(re.search(key + r":\s+(-?\d+)", out).group(1))
        return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))

    def frame(self, wid):
        """The window as the user sees it: the client area and the window
        manager's frame around it (_NET_FRAME_EXTENTS), as x, y, width, height."""
        x, y, width, height = self.geometry(wid)
        out = self.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], check=False)
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        if not m:
            return x, y, width, height
        left, right, top, bottom = map(int, m.groups())
        return x - left, y - top, width + left + right, height + top + bottom

    def title(self, wid):
        return self.run(["xdotool", "getwindowname", str(wid)]).rstrip("\n")

    def screenshot(self):
        xwd = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, timeout=WAIT)
        ppm = subprocess.run(["convert", "xwd:-", "ppm:-"], input=xwd.stdout, capture_output=True, timeout=WAIT)
        if ppm.returncode != 0:
            raise RuntimeError("screenshot failed: " + ppm.stderr.decode())
        return parse_ppm(ppm.stdout)

    def save_screenshot(self, path):
        xwd = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, timeout=WAIT)
        subprocess.run(["convert", "xwd:-", path], input=xwd.stdout, timeout=WAIT, check=True)

    def xdotool(self, *args):
        self.run(["xdotool", *map(str, args)])

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", button)

    def key(self, *keys):
        self.xdotool("key", "--delay", 30, *keys)

    def request_close(self, wid):
        """Sends WM_DELETE_WINDOW, as a close button or Alt+F4 does."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

        display = x11.XOpenDisplay(self.display.encode())
        if not display:
            raise RuntimeError("cannot open display")
        protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event = ClientMessage(type=33, window=wid, message_type=protocols, format=32)
        event.data[0] = delete
        event.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, wid, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        if getattr(self, "runtime", None):
            shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
