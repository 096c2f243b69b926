"""The projector mode (F11) on real screens under openbox, through real X
input (xdotool) and the real accessibility bus (pyatspi): the same clicks,
keys and turns of the wheel in the normal window and in F11 leave the same
kind selected, the same entry chosen and the focus on the same control
after every step; F11 fills the screen's limiting side (or shrinks the
window to fit) without cutting it, F11 and Esc are told to a screen reader,
screen readers and magnifiers are told where the controls and entries are
drawn, in the normal window and in F11, and in F11 the program idles
without repainting.

Each screen size runs in a process of its own (pyatspi binds to one bus):

  projector_e2e.py --binary build/default/app/lumidrom [--size 1920x1080 ...]
"""
import argparse
import os
import subprocess
import sys
import time

from a11y_e2e import Failures, start_buses, stop_registry
from xsession import WAIT, XSession

TITLE = "Lumidrom, Dispersion"
CLIENT = (888, 563)
# Idle in F11 may cost at most this share of one core, as in the normal window.
IDLE_SHARE = 0.02
IDLE_SECONDS = 5
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def kind_item(kind):  # the kind selector's items, in the window's own coordinates
    return 703 + 16 + 8 + 20, 16 + 18 + 20 * (kind - 1) + 9


def substance_row(visible_row):  # a visible row of the substance list
    return 703 + 16 + 2 + 30, 128 + 2 + 14 * visible_row + 7


# What a user does, as (what, where or which keys): the same in both modes.
STEPS = [
    ("click", kind_item(3)),        # Emission
    ("click", substance_row(2)),    # Argon
    ("key", ["Down"]),
    ("key", ["Down"]),
    ("click", kind_item(2)),        # Absorption
    ("key", ["Up"]),                # the kind selector: Kontinuum
    ("wheel", substance_row(5)),    # scrolls the list, chooses nothing
    ("click", substance_row(1)),
    ("key", ["Tab"]),               # into the wavelength list
    ("key", ["Down"]),
    ("key", ["shift+Tab", "End"]),  # back to the substance list, its last entry
    ("double", substance_row(4)),
]


def drawn_rect(screen, client=CLIENT):
    """Where the window's content lies in F11: filling the screen's limiting
    side, the other side rounded to the nearest pixel, centred."""
    sw, sh = screen
    cw, ch = client
    if sh * cw <= sw * ch:
        dw, dh = min(sw, (2 * cw * sh + ch) // (2 * ch)), sh
    else:
        dw, dh = sw, min(sh, (2 * ch * sw + cw) // (2 * cw))
    return (sw - dw) // 2, (sh - dh) // 2, dw, dh


def drawn_place(screen, point):
    """Where a point of the normal window lies in F11."""
    ox, oy, dw, dh = drawn_rect(screen)
    return ox + point[0] * dw / CLIENT[0], oy + point[1] * dh / CLIENT[1]


def drawn_box(screen, client, box):
    """Where a box (x, y, width, height) of the normal window lies in F11."""
    ox, oy, dw, dh = drawn_rect(screen, client)
    left, top = ox + round(box[0] * dw / client[0]), oy + round(box[1] * dh / client[1])
    right = ox + round((box[0] + box[2]) * dw / client[0])
    bottom = oy + round((box[1] + box[3]) * dh / client[1])
    return left, top, right - left, bottom - top


def within(point, box):
    return box[0] <= point[0] < box[0] + box[2] and box[1] <= point[1] < box[1] + box[3]


# The step after which the places are compared: the substance list has the
# focus (a click on Argon) and the kind selector shows Emission.
PLACES_STEP = 2


def places(frame, pyatspi):
    """Where the accessibility tree says the controls, the kind items and
    the focused entry lie on the screen, by name."""
    def extents(node):
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    result = {}
    for control in frame:
        result[f"{control.getRoleName()} {control.name}"] = extents(control)
    for item in frame[0]:
        result[f"kind item {item.name}"] = extents(item)
    for item in frame[2]:
        if item is not None and item.getState().contains(pyatspi.STATE_FOCUSED):
            result[f"focused entry {item.name}"] = extents(item)
    return result


def place_faults(frame, pyatspi, at, clicked):
    """The clicked control and entry lie where the clicks that chose them
    landed, and a question for the object at those points finds them."""
    found = places(frame, pyatspi)
    faults = []
    for name, point in clicked.items():
        if name not in found or not within(point, found[name]):
            faults.append(f"{name} at {found.get(name)}, the click at {point}")
    for name, (point, role) in at.items():
        hit = frame.queryComponent().getAccessibleAtPoint(int(point[0]), int(point[1]), pyatspi.DESKTOP_COORDS)
        while hit is not None and hit.childCount and hit.getRole() != role:
            deeper = hit.queryComponent().getAccessibleAtPoint(int(point[0]), int(point[1]), pyatspi.DESKTOP_COORDS)
            if deeper is None or deeper == hit:
                break
            hit = deeper
        if hit is None or hit.name != name:
            faults.append(f"at {point}: {hit and (hit.getRoleName(), hit.name)} instead of {name!r}")
    return found, faults


def edge_faults(shot, screen, column_ground):
    """The content reaches the drawn rectangle's edges, the drawing area's
    white strips on the left, top and bottom and the control column's
    ground on the right, and black lies only outside it: nothing is cut."""
    ox, oy, dw, dh = drawn_rect(screen)
    middle_x, middle_y, left_x = ox + dw // 2, oy + dh // 2, ox + dw // 8
    inside = {"left edge": ((ox, middle_y), WHITE), "top edge": ((left_x, oy), WHITE),
              "bottom edge": ((left_x, oy + dh - 1), WHITE), "right edge": ((ox + dw - 1, middle_y), column_ground)}
    outside = {}
    if ox > 0:
        outside.update({"left of it": (ox - 1, middle_y), "right of it": (ox + dw, middle_y)})
    if oy > 0:
        outside.update({"above it": (middle_x, oy - 1), "below it": (middle_x, oy + dh)})
    faults = [f"{name} {at}: {shot.pixel(*at)} instead of {want}" for name, (at, want) in inside.items()
              if shot.pixel(*at) != want]
    faults += [f"{name} {at}: {shot.pixel(*at)}, not black" for name, at in outside.items()
               if shot.pixel(*at) != BLACK]
    return faults


def cpu_ticks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def run_size(binary, screen):
    failures = Failures()
    with XSession(*screen, wm="openbox") as session:
        address = start_buses(session)
        try:
            os.environ.update(DISPLAY=session.display, DBUS_SESSION_BUS_ADDRESS=session.env["DBUS_SESSION_BUS_ADDRESS"],
                              AT_SPI_BUS_ADDRESS=address)
            import pyatspi
            from gi.repository import GLib

            def pump():
                while GLib.MainContext.default().iteration(False):
                    pass

            desktop = pyatspi.Registry.getDesktop(0)
            env = dict(session.env, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8")
            label = f"{screen[0]} x {screen[1]}"

            def state(frame):
                """Selected kind, chosen entry, and the control holding the focus."""
                pump()
                kinds = [i.name for i in frame[0] if i is not None and i.getState().contains(pyatspi.STATE_CHECKED)]
                entries = [i.name for i in frame[2] if i is not None and i.getState().contains(pyatspi.STATE_SELECTED)]
                focus = None
                for control in (frame[0][0], frame[0][1], frame[0][2], frame[2], frame[4]):
                    if control.getState().contains(pyatspi.STATE_FOCUSED):
                        focus = control.name
                for index in (2, 4):
                    if any(i is not None and i.getState().contains(pyatspi.STATE_FOCUSED) for i in frame[index]):
                        focus = frame[index].name
                return kinds, entries, focus

            def start():
                app = session.start([binary], env=env)
                wid = session.find_window(TITLE)
                frames = []

                def find_frame():
                    pump()
                    frames.clear()
                    for application in desktop:
                        if application is not None:
                            frames.extend(c for c in application if c is not None and c.name == TITLE)
                    return len(frames) == 1

                session.wait(find_frame, "the window on the accessibility bus")
                session.xdotool("windowfocus", "--sync", wid)
                session.wait(lambda: state(frames[0])[2] is not None, "the focus in the window")
                return app, wid, frames[0]

            def play(step, place):
                what, where = step
                if what == "key":
                    session.key(*where)
                    return
                x, y = place(where)
                session.xdotool("mousemove", "--sync", int(x), int(y))
                if what == "click":
                    session.xdotool("click", 1)
                elif what == "double":
                    session.xdotool("click", "--repeat", 2, "--delay", 80, 1)
                else:
                    session.xdotool("click", 5)

            def settled(frame, expected=None):
                """The state once it stays the same (or is the expected one)."""
                last = [state(frame)]

                def steady():
                    time.sleep(0.15)
                    now = state(frame)
                    done = now == expected if expected is not None else now == last[0]
                    last[0] = now
                    return done

                try:
                    session.wait(steady, "a steady state", timeout=15 if expected is not None else 5)
                except AssertionError:
                    pass
                return last[0]

            # The normal window.
            app, wid, frame = start()
            origin = session.geometry(wid)[:2]
            # The control column's ground, left of its lists (on the screen
            # also where the window is larger than the screen).
            column_ground = session.screenshot().pixel(origin[0] + 703 + 8, origin[1] + CLIENT[1] // 2)
            client = session.geometry(wid)[2:]
            normal = [settled(frame)]
            # What the clicks up to the compared step chose, and where.
            clicked = {"kind item Emission": kind_item(3), "focused entry Argon": substance_row(2),
                       "list Stoffart": substance_row(2)}
            at = {"Emission": (kind_item(3), pyatspi.ROLE_RADIO_BUTTON),
                  "Argon": (substance_row(2), pyatspi.ROLE_LIST_ITEM)}
            for step in STEPS:
                play(step, lambda p: (origin[0] + p[0], origin[1] + p[1]))
                normal.append(settled(frame))
                if len(normal) == PLACES_STEP + 1:
                    normal_places, faults = place_faults(
                        frame, pyatspi, {n: ((origin[0] + p[0], origin[1] + p[1]), r) for n, (p, r) in at.items()},
                        {n: (origin[0] + p[0], origin[1] + p[1]) for n, p in clicked.items()})
                    failures.check(f"{label}, normal window: the tree places the controls where they are drawn",
                                   not faults, "; ".join(faults))
            app.kill()
            app.wait()
            failures.check(f"{label}, normal window: the click on Argon gives the list the focus",
                           normal[2] == (["Emission"], ["Argon"], "Stoffart"), normal[2])

            # The same in F11.
            app, wid, frame = start()
            shown = []
            pyatspi.Registry.registerEventListener(
                lambda event: shown.append(event.source) if event.detail1 else None, "object:state-changed:showing")

            def announced(text):
                def heard():
                    pump()
                    return any(o.getRole() == pyatspi.ROLE_NOTIFICATION and o.name == text for o in shown)
                try:
                    session.wait(heard, f"the notification {text!r}", timeout=15)
                except AssertionError:
                    pass
                failures.check(f"{label}: a screen reader is told {text!r}", heard(),
                               [(o.getRoleName(), o.name) for o in shown])
                shown.clear()

            session.key("F11")
            session.wait(lambda: session.geometry(wid) == (0, 0, *screen), "the window full screen")
            time.sleep(0.5)
            announced("Vollbild")
            faults = []
            try:
                session.wait(lambda: not faults.append(edge_faults(session.screenshot(), screen, column_ground))
                             and not faults[-1], "the whole window drawn", timeout=15)
            except AssertionError:
                pass
            failures.check(f"{label}, F11: the window fills {drawn_rect(screen)}, nothing cut", not faults[-1],
                           "; ".join(faults[-1]))
            enlarged = [settled(frame, normal[0])]
            for step in STEPS:
                play(step, lambda p: drawn_place(screen, p))
                enlarged.append(settled(frame, normal[len(enlarged)]))
                if len(enlarged) == PLACES_STEP + 1:
                    # Every control and entry lies where F11 draws it: its
                    # place in the normal window, enlarged as the window is.
                    enlarged_places, faults = place_faults(
                        frame, pyatspi, {n: (drawn_place(screen, p), r) for n, (p, r) in at.items()},
                        {n: drawn_place(screen, p) for n, p in clicked.items()})
                    for name, box in normal_places.items():
                        want = drawn_box(screen, client, (box[0] - origin[0], box[1] - origin[1], *box[2:]))
                        got = enlarged_places.get(name)
                        if got is None or any(abs(a - b) > 1 for a, b in zip(got, want)):
                            faults.append(f"{name} at {got} instead of {want}")
                    failures.check(f"{label}, F11: the tree places the controls where they are drawn",
                                   not faults, "; ".join(faults))
            for number, (want, got) in enumerate(zip(normal, enlarged)):
                name = "start" if number == 0 else f"step {number} {STEPS[number - 1][0]} {STEPS[number - 1][1]}"
                failures.check(f"{label}, F11, {name}: kind, entry and focus as in the normal window",
                               want == got, f"{got} instead of {want}")

            # Idle, nothing happens and nothing is painted.
            session.xdotool("mousemove", "--sync", 1, 1)
            time.sleep(1)
            before, started = cpu_ticks(app.pid), time.time()
            time.sleep(IDLE_SECONDS)
            share = (cpu_ticks(app.pid) - before) / os.sysconf("SC_CLK_TCK") / (time.time() - started)
            failures.check(f"{label}, F11: idle costs under {IDLE_SHARE:.0%} of a core", share < IDLE_SHARE,
                           f"{share:.1%}")

            session.key("Escape")
            session.wait(lambda: session.geometry(wid)[2:] == CLIENT, "the normal window back")
            announced("Vollbild beendet")
            app.kill()
            app.wait()
        finally:
            stop_registry(session.env, address)
    return failures.count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--size", action="append", help="one screen, as WIDTHxHEIGHT; runs it in this process")
    args = parser.parse_args()
    if args.size and len(args.size) == 1:
        screen = tuple(int(v) for v in args.size[0].split("x"))
        count = run_size(args.binary, screen)
        print(f"{count} failed")
        return 1 if count else 0
    # 1.92 on the common projectors, a smaller fraction on a laptop, and a
    # screen smaller than the window.
    sizes = args.size or ["1920x1080", "1366x768", "800x600"]
    code = 0
    for size in sizes:
        result = subprocess.run([sys.executable, __file__, "--binary", args.binary, "--size", size], timeout=30 * WAIT)
        code = code or result.returncode
    return code


if __name__ == "__main__":
    sys.exit(main())
