"""The window as a screen reader sees it, through the real accessibility bus:
a session bus, the AT-SPI bus launcher and registry, the program under
Xvfb, and pyatspi as the client. Every process started here is stopped by
its id.

  a11y_e2e.py --binary build/default/app/lumidrom --desktop-file assets/desktop/de.lumidrom.lumidrom.desktop
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import time

from xsession import WAIT, XSession

TITLE = "Lumidrom, Dispersion"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Failures:
    def __init__(self):
        self.count = 0

    def check(self, name, ok, detail=""):
        print(("PASS" if ok else "FAIL") + f": {name}" + ("" if ok else f" ({detail})"), flush=True)
        if not ok:
            self.count += 1


def dbus_send(env, *args, bus="--session"):
    return subprocess.run(["dbus-send", bus, "--print-reply=literal", *args], env=env,
                          capture_output=True, text=True, timeout=WAIT)


def start_buses(session):
    """A session bus and the accessibility bus beside it; returns the
    accessibility bus address."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    session.processes.append(bus)
    session.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    # The launcher keeps what IsEnabled is set to in the desktop's settings;
    # in memory, the test's screen reader stays the test's own and is not
    # left on for every later program of this user.
    session.start([LAUNCHER, "--launch-immediately"], quiet=True,
                  env=dict(session.env, GSETTINGS_BACKEND="memory"))
    session.wait(lambda: "true" in dbus_send(session.env, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus").stdout,
                 "the accessibility bus launcher", timeout=WAIT)
    address = dbus_send(session.env, "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress").stdout.strip()
    if not address.startswith("unix:"):
        raise RuntimeError("no accessibility bus address: " + address)
    # What a desktop does when the user turns the screen reader on.
    dbus_send(session.env, "--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
              "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true")
    return address


def stop_registry(env, address):
    """The registry daemon is started by the bus on demand, outside our
    process tree; it is stopped by its process id."""
    reply = dbus_send(env, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.a11y.atspi.Registry",
                      bus="--bus=" + address)
    match = re.search(r"uint32 (\d+)", reply.stdout)
    if match:
        try:
            os.kill(int(match.group(1)), signal.SIGTERM)
        except ProcessLookupError:
            pass


def frame_of(desktop, process, pump):
    """The window's frame on the accessibility bus, of the program started
    as the process."""
    frames = []

    def find_frame():
        pump()
        for app in desktop:
            if app is not None and app.get_process_id() == process.pid:
                frames.extend(c for c in app if c is not None and c.name == TITLE)
        return bool(frames)

    XSession.wait(find_frame, "the window on the accessibility bus", timeout=WAIT)
    return frames[0]


# What no text of the English window may hold: German words of its
# captions, kinds, substances and descriptions, and the letters only German
# writes.
GERMAN_WORDS = re.compile(
    r"\b(Spektralart|Stoffart|Wellenlänge|Nanometern?|Dispersion am|Prisma|Kontinuum|Kontinuierliches|"
    r"Spektrum|Absorptionsspektrum|Emissionsspektrum|Festkörper|Natrium|Kalium|Quecksilber|Wasserstoff|"
    r"Sauerstoff|Stickstoff|Linien?|Strahlen|Farben|Rot|Gelb|Grün|Blau|Violett|und|von|bei|mit|keine)\b"
    r"|[äöüÄÖÜß„“]")


def english_window(session, binary, desktop, pump, failures):
    """The window started in an English desktop: every name and description
    in its tree is English, the scene's description among them."""
    env = dict(session.env, LC_ALL="en_US.UTF-8", LANG="en_US.UTF-8", LANGUAGE="en")
    english = session.start([binary], env=env)
    session.find_window(TITLE)
    frame = frame_of(desktop, english, pump)
    children = [(c.getRoleName(), c.name) for c in frame]
    expected = [("panel", "Kind of spectrum"), ("label", "Substance"), ("list", "Substance"),
                ("label", "Wavelength in nm"), ("list", "Wavelength in nanometres"),
                ("image", "Dispersion at the prism")]
    failures.check("English: the six controls' names", children == expected, children)
    kinds = [c.name for c in frame[0]]
    failures.check("English: kind items", kinds == ["Continuum", "Absorption", "Emission"], kinds)
    # The scene's description is put on the first entry once the window is shown.
    try:
        session.wait(lambda: pump() or bool(frame[2][0].description), "the English description", timeout=WAIT)
    except AssertionError:
        pass
    names, descriptions = [], []

    def walk(node, depth):
        if node.name:
            names.append((node.getRoleName(), node.name))
        if node.description:
            descriptions.append((node.getRoleName(), node.description))
        for child in node:
            if child is not None and depth < 6:
                walk(child, depth + 1)

    walk(frame, 0)
    entries = [c.name for c in frame[2]]
    failures.check("English: the list's entries, the solid first",
                   len(entries) == 41 and entries[0].strip() == "Solid" and "Sodium" in entries
                   and "Mercury" in entries, entries[:5])
    failures.check("English: the scene is described", bool(frame[2][0].description), frame[2][0].description)
    for what, texts in (("names", names), ("descriptions", descriptions)):
        german = [(role, text) for role, text in texts if GERMAN_WORDS.search(text)]
        failures.check(f"English: no German word in the tree's {what}", not german, german[:3])
    english.kill()
    english.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--desktop-file", required=True)
    args = parser.parse_args()
    failures = Failures()

    with XSession() as session:
        address = start_buses(session)
        try:
            os.environ.update(DISPLAY=session.display, DBUS_SESSION_BUS_ADDRESS=session.env["DBUS_SESSION_BUS_ADDRESS"],
                              AT_SPI_BUS_ADDRESS=address)
            import pyatspi
            from gi.repository import GLib

            def pump():
                while GLib.MainContext.default().iteration(False):
                    pass

            added = []
            pyatspi.Registry.registerEventListener(
                lambda event: added.append(event) if event.type.endswith(":add") else None,
                "object:children-changed")

            desktop = pyatspi.Registry.getDesktop(0)
            env = dict(session.env, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8", LANGUAGE="de")
            german = session.start([args.binary], env=env)
            wid = session.find_window(TITLE)
            frame = frame_of(desktop, german, pump)
            failures.check("top level is a frame", frame.getRole() == pyatspi.ROLE_FRAME, frame.getRoleName())

            children = [(c.getRoleName(), c.name) for c in frame]
            expected = [("panel", "Spektralart"), ("label", "Stoffart"), ("list", "Stoffart"),
                        ("label", "Wellenlänge in nm"), ("list", "Wellenlänge in Nanometer"),
                        ("image", "Dispersion am Prisma")]
            failures.check("the frame holds the six controls directly", children == expected, children)

            everything = []

            def walk(node, depth):
                everything.append(node)
                for child in node:
                    if child is not None and depth < 6:
                        walk(child, depth + 1)

            walk(frame, 0)
            unnamed_frames = [o for o in everything[1:] if o.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_FILLER)]
            failures.check("no frames or fillers below the window", not unnamed_frames,
                           [(o.getRoleName(), o.name) for o in unnamed_frames])
            hidden = [(o.getRoleName(), o.name) for o in everything
                      if o.getRole() != pyatspi.ROLE_LIST_ITEM and not o.getState().contains(pyatspi.STATE_VISIBLE)]
            failures.check("no hidden holders in the tree (catalogue rows, pictures)", not hidden, hidden)
            failures.check("the catalogue rows are not in the tree",
                           not any(o.childCount >= 400 for o in everything))
            kinds = [c.name for c in frame[0]]
            failures.check("kind items", kinds == ["Kontinuum", "Absorption", "Emission"], kinds)
            failures.check("substance list holds the 41 entries", frame[2].childCount == 41, frame[2].childCount)
            failures.check("start: the selected kind item carries the scene",
                           frame[0][0].description.startswith("Kontinuierliches Spektrum"), frame[0][0].description)
            failures.check("start: the selected entry carries the scene",
                           frame[2][0].description == frame[0][0].description, frame[2][0].description)

            class_line = session.run(["xprop", "-id", str(wid), "WM_CLASS"])
            wm_class = re.findall(r'"([^"]*)"', class_line)
            with open(args.desktop_file, encoding="utf-8") as f:
                startup = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M)
            failures.check("StartupWMClass of the desktop entry is the window's class",
                           startup and wm_class and startup.group(1) == wm_class[-1], (class_line, startup))

            # The keyboard: Down on the kind selector chooses Absorption, Tab
            # goes to the substance list, Down chooses the next entry.
            session.xdotool("windowfocus", "--sync", wid)
            session.key("Down")
            session.key("Tab")
            time.sleep(0.3)
            del added[:]
            session.key("Down")
            wavelength_list = frame[4]

            def focused_entry():
                pump()
                for item in frame[2]:
                    if item is not None and item.getState().contains(pyatspi.STATE_FOCUSED):
                        return item
                return None

            def names_aluminium():
                item = focused_entry()
                return item is not None and item.name == "Aluminium" and "Aluminium" in item.description

            try:
                session.wait(names_aluminium, "the focused entry describing Aluminium", timeout=WAIT)
            except AssertionError:
                pass
            item = focused_entry()
            failures.check("after Down the focused entry is Aluminium", item is not None and item.name == "Aluminium",
                           item and item.name)
            failures.check("its description names the scene: Absorption of Aluminium",
                           item is not None and item.description.startswith("Absorptionsspektrum von Aluminium"),
                           item and item.description)
            failures.check("the selected kind item carries the same description",
                           item is not None and frame[0][1].description == item.description, frame[0][1].description)
            failures.check("the entry left behind lost it", frame[2][0].description == "", frame[2][0].description)

            rows = wavelength_list.childCount

            def announced():
                pump()
                return sum(1 for e in added if e.source == wavelength_list) >= rows > 0

            try:
                session.wait(announced, "new wavelength rows announced", timeout=WAIT)
            except AssertionError:
                pass
            count = sum(1 for e in added if e.source == wavelength_list)
            failures.check("the wavelength list announces its new rows", rows > 0 and count >= rows,
                           f"{count} announced, {rows} rows")
            german.kill()
            german.wait()

            english_window(session, args.binary, desktop, pump, failures)
        finally:
            stop_registry(session.env, address)

    print(f"{failures.count} failed")
    return 1 if failures.count else 0


if __name__ == "__main__":
    sys.exit(main())
