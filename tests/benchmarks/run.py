#!/usr/bin/env python3
"""Every performance figure of Lumidrom beside its floor, in one run, as the
table the README shows (Markdown on standard output; the programs' own lines
on standard error). It reports; it judges nothing.

    run.py [--build DIR] [--web-dir DIR] [--rounds N] [--starts N] [--presses N]
           [--page-rounds N] [--exports N] [--spectrometer-presses N]
           [--spectrometer-runs N] [--only window|spectrometer]

  --build    the desktop build with its benchmarks (build/default)
  --web-dir  the browser page's folder (build/web/web); without it, or
             without Chromium, the page's figures are left out

Each floor does the work a user's path cannot do without, in the same state:
the same caches, threads and event dispatch. The Qt programs run on a
private session bus of this run, Chromium on one of its own, so that the
accessibility Chromium turns on for its bus reaches no Qt program.

Figures:
  redraw        bench_render: the whole drawing area drawn into a fresh
                picture and put on the window's image, against putting one
                prepared picture there (and memset + memcpy of its bytes), all
                warm; the Picture constructor alone
  key press     bench_keypress in the real window under Xvfb and openbox,
                keys sent through the X server (XTest), to the end of the
                drawing area's paint, against an opaque widget that paints one
                prepared picture; instructions counted by callgrind
  start-up      first_frame (XDamage on the root window): to the first complete
                frame, against a window of Qt's widgets for the window's
                controls without the scene, and a bare Qt window; peak
                resident memory; instructions by callgrind
  export        lumidrom-render --all, per scene, against deflating each
                scene's filtered rows with the writer's settings (zlib in
                Python, the same library) in as many threads as the tool has
                workers; the files' size against optipng -o7
  spectrometer  bench_spectrometer in lumidrom-spektrometer's window with four
                strips under Xvfb and openbox, keys through the X server
                (XTest): a cursor move and a zoom step to the end of the
                view's paint, against an opaque widget of the view's size that
                paints one prepared picture; medians of each run, their
                median and spread over the runs; instructions by callgrind
  the page      web/tests/bench.mjs (see there), the spectrometer's page too
"""
import argparse
import concurrent.futures
import os
import shutil
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from xsession import XSession  # noqa: E402

# glibc's string functions unrolled for callgrind, which otherwise counts the
# "rep stos/movs" fill and copy per byte.
TUNABLES = "glibc.cpu.x86_rep_stosb_threshold=0x7fffffffffff:glibc.cpu.x86_rep_movsb_threshold=0x7fffffffffff"
rows = []
# The tool's workers: one per core, at most eight (cli/SceneBatch.cpp).
WORKERS = max(1, min(os.cpu_count() or 1, 8))


class SessionBus:
    """A D-Bus session bus of its own, for the programs it is given to. The
    services it starts (the accessibility bus launcher among them) read the
    desktop's default settings, not this user's: a test that turned
    accessibility on for its own bus leaves that in the user's settings, and
    every Qt program on this bus would otherwise run with its accessibility
    on, as if a screen reader listened."""

    def __init__(self):
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=dict(os.environ, GSETTINGS_BACKEND="memory"),
                             capture_output=True, text=True, check=True).stdout.split()
        self.address, self.pid = out[0], int(out[1])

    def env(self, base):
        env = dict(base, DBUS_SESSION_BUS_ADDRESS=self.address)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        return env

    def close(self):
        try:
            os.kill(self.pid, 15)
        except ProcessLookupError:
            pass


def row(figure, value, floor, ratio, aim=""):
    rows.append((figure, value, floor, ratio, aim))


def run(argv, env=None, timeout=3600):
    print("$", " ".join(str(a) for a in argv), file=sys.stderr)
    result = subprocess.run([str(a) for a in argv], env=env, capture_output=True, text=True, timeout=timeout)
    sys.stderr.write(result.stdout + result.stderr)
    if result.returncode != 0:
        raise RuntimeError(f"{argv[0]} failed with status {result.returncode}")
    return result.stdout


def callgrind_totals(directory):
    """Instructions of each callgrind dump in the folder, by the dump's trigger name."""
    totals = {}
    for dump in Path(directory).glob("callgrind.out*"):
        text = dump.read_text(errors="replace")
        trigger = re.search(r"^desc: Trigger: (.*)$", text, re.M)
        summary = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
        if summary:
            totals[trigger.group(1) if trigger else dump.name] = int(summary.group(1))
    return totals


def redraw(build, rounds, env):
    out = run([build / "tests/benchmarks/bench_render", rounds], env=dict(env, QT_QPA_PLATFORM="offscreen"))
    value = lambda name: float(re.search(rf"^{name}:.*?([\d.]+) us", out, re.M).group(1))
    floor, memory, picture = value("floor"), value("memory"), value("picture")
    redraws = [float(m) for m in re.findall(r"^redraw:.*?([\d.]+) us", out, re.M)]
    drawn = [float(m) for m in re.findall(r"^drawn:.*?([\d.]+) us", out, re.M)]
    span = lambda values: f"{min(values):.0f}–{max(values):.0f} µs"
    ratios = lambda values, by: f"{min(values) / by:.2f}–{max(values) / by:.2f}"
    row("one redraw in the window: the whole drawing area into a fresh picture, onto the window's image (six scenes)",
        span(redraws), f"{floor:.0f} µs (one prepared picture put there)", ratios(redraws, floor))
    row("the same against filling and copying the area's bytes (memset + memcpy, warm)", span(redraws),
        f"{memory:.0f} µs", ratios(redraws, memory))
    row("the drawing area drawn alone (`lumidrom-render`'s picture of a scene)", span(drawn), f"{floor:.0f} µs",
        ratios(drawn, floor))
    row("the `Picture` constructor, 703 × 563 white", f"{picture:.0f} µs", f"{floor:.0f} µs", f"{picture / floor:.2f}")


def keypress(build, session, presses, env):
    program = build / "tests/benchmarks/bench_keypress"
    out = run([program, presses], env=env)
    m = re.search(r"lumidrom ([\d.]+) us .*floor widget ([\d.]+) us", out)
    lumidrom, floor = float(m.group(1)), float(m.group(2))
    row("key press in the substance list, sent through the X server, to the end of the drawing area's paint",
        f"{lumidrom / 1000:.2f} ms", f"{floor / 1000:.2f} ms (an opaque widget painting one prepared picture)",
        f"{lumidrom / floor:.2f}", "≤ 2")
    # The same presses as timed: 40 down, 40 up, and so on.
    counted = presses
    with tempfile.TemporaryDirectory() as work:
        run(["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={work}/callgrind.out",
             program, counted], env=dict(env, GLIBC_TUNABLES=TUNABLES))
        totals = callgrind_totals(work)
    l = next((v for k, v in totals.items() if "lumidrom" in k), None)
    f = next((v for k, v in totals.items() if "floor" in k), None)
    if l and f:
        row("instructions per key press (callgrind)", f"{l / counted / 1e6:.2f} M", f"{f / counted / 1e6:.2f} M",
            f"{l / f:.2f}", "≤ 3")


def spectrometer(build, session, presses, runs, env):
    """bench_spectrometer `runs` times: the medians of its runs, with their
    spread; then once under callgrind for the instructions."""
    program = build / "tests/benchmarks/bench_spectrometer"
    figures = {"cursor": ([], []), "zoom": ([], [])}
    size = ""
    for _ in range(runs):
        out = run([program, presses], env=env)
        size = re.search(r"^view (\d+ x \d+)", out, re.M).group(1)
        for what, (values, floors) in figures.items():
            m = re.search(rf"^{what} key to paint: spectrometer ([\d.]+) us .*floor widget ([\d.]+) us", out, re.M)
            values.append(float(m.group(1)))
            floors.append(float(m.group(2)))
    ms = lambda values: (f"{statistics.median(values) / 1000:.2f} ms" if len(values) == 1 else
                         f"{statistics.median(values) / 1000:.2f} ms ({min(values) / 1000:.2f}–{max(values) / 1000:.2f})")
    steps = {"cursor": "a cursor move (Right and Left)", "zoom": "a zoom step (+ and − of the keypad)"}
    for what, (values, floors) in figures.items():
        ratios = [v / f for v, f in zip(values, floors)]
        row(f"spectrometer, four strips: {steps[what]} in `lumidrom-spektrometer`'s view, sent through the X server, "
            f"to the end of the view's paint ({runs} runs of {presses} presses)", ms(values),
            f"{ms(floors)} (an opaque widget of the view's {size} painting one prepared picture)",
            f"{statistics.median(ratios):.2f} ({min(ratios):.2f}–{max(ratios):.2f})" if runs > 1
            else f"{ratios[0]:.2f}", "≤ 2")
    with tempfile.TemporaryDirectory() as work:
        run(["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={work}/callgrind.out",
             program, presses], env=dict(env, GLIBC_TUNABLES=TUNABLES))
        totals = callgrind_totals(work)
    for what in figures:
        s = next((v for k, v in totals.items() if k.endswith(f"spectrometer-{what}")), None)
        f = next((v for k, v in totals.items() if k.endswith(f"floor-{what}")), None)
        if s and f:
            row(f"instructions per {steps[what].split(' (')[0][2:]} of the spectrometer (callgrind)",
                f"{s / presses / 1e6:.2f} M", f"{f / presses / 1e6:.2f} M", f"{s / f:.2f}")


def startup(build, session, starts, env):
    helper = build / "tests/benchmarks/first_frame"
    programs = {
        "lumidrom": build / "app/lumidrom",
        "controls": build / "tests/benchmarks/controls_window",
        "bare": build / "tests/benchmarks/bare_window",
    }
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for _ in range(starts):
        for name, program in programs.items():
            out = run([helper, "--", program], env=env)
            m = re.search(r"first frame ([\d.]+) ms, peak memory (\d+) KiB", out)
            times[name].append(float(m.group(1)))
            memory[name].append(int(m.group(2)))
    t = {name: statistics.median(values) for name, values in times.items()}
    k = {name: statistics.median(values) / 1024 for name, values in memory.items()}
    row("start-up to the first complete frame (XDamage)", f"{t['lumidrom']:.1f} ms",
        f"{t['controls']:.1f} ms (Qt's widgets for the window's controls, no scene) / {t['bare']:.1f} ms (bare)",
        f"{t['lumidrom'] / t['controls']:.2f} / {t['lumidrom'] / t['bare']:.2f}", "≤ 1.15 / ≤ 1.5")
    row("peak resident memory", f"{k['lumidrom']:.1f} MiB", f"{k['controls']:.1f} MiB / {k['bare']:.1f} MiB",
        f"{k['lumidrom'] / k['controls']:.2f} / {k['lumidrom'] / k['bare']:.2f}")
    counts = {}
    for name, program in programs.items():
        with tempfile.TemporaryDirectory() as work:
            run([helper, "--quiet", "3000", "--", "valgrind", "--tool=callgrind",
                 f"--callgrind-out-file={work}/callgrind.out", program], env=dict(env, GLIBC_TUNABLES=TUNABLES))
            counts[name] = sum(callgrind_totals(work).values())
    row("instructions from start to the first frame (callgrind)", f"{counts['lumidrom'] / 1e6:.1f} M",
        f"{counts['controls'] / 1e6:.1f} M / {counts['bare'] / 1e6:.1f} M",
        f"{counts['lumidrom'] / counts['controls']:.2f} / {counts['lumidrom'] / counts['bare']:.2f}")


def png_rows(path):
    """The filtered rows of a PNG file: its IDAT data inflated."""
    data = Path(path).read_bytes()
    at, idat = 8, b""
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    return zlib.decompress(idat)


def export(build, rounds, env):
    """lumidrom-render --all against deflating the same rows at the same
    settings (level 2, the default strategy: the writer's) in as many threads
    as the tool has workers, per scene. The rounds of the two alternate, so
    that a slow phase of the machine affects both alike; medians of both.
    Then the files' size against what optipng -o7 makes of them."""
    program = build / "cli/lumidrom-render"

    def deflate(rows):
        deflater = zlib.compressobj(2, zlib.DEFLATED, 15, 8, zlib.Z_DEFAULT_STRATEGY)
        deflater.compress(rows)
        deflater.flush()

    def deflated(rows_of, pool):
        before = resource.getrusage(resource.RUSAGE_SELF)
        start = time.perf_counter()
        list(pool.map(deflate, rows_of))
        wall = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_SELF)
        return wall, after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime

    walls, cpus, floors, floor_cpus = [], [], [], []
    rows_of, size, optimised = None, 0, None
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        for round_ in range(rounds):
            folder = Path(work) / f"round{round_}"
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            subprocess.run([program, "--all", folder], check=True, stdout=subprocess.DEVNULL, env=env)
            walls.append(time.perf_counter() - start)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
            if rows_of is None:
                pictures = sorted(folder.glob("*.png"))
                rows_of = [png_rows(p) for p in pictures]
                size = sum(p.stat().st_size for p in pictures)
                if shutil.which("optipng"):
                    smaller = Path(work) / "optipng"
                    smaller.mkdir()
                    for p in pictures:
                        shutil.copy(p, smaller / p.name)
                    subprocess.run(["optipng", "-quiet", "-o7"] + sorted(str(p) for p in smaller.glob("*.png")),
                                   check=True)
                    optimised = sum(p.stat().st_size for p in smaller.glob("*.png"))
            wall, cpu = deflated(rows_of, pool)
            floors.append(wall)
            floor_cpus.append(cpu)
    scenes = len(rows_of)
    wall, cpu = statistics.median(walls), statistics.median(cpus)
    floor, floor_cpu = statistics.median(floors), statistics.median(floor_cpus)
    print(f"export: {scenes} scenes, {size} bytes of PNG, wall {wall * 1000:.0f} ms, CPU {cpu * 1000:.0f} ms, "
          f"deflate alone in {WORKERS} threads {floor * 1000:.0f} ms wall, {floor_cpu * 1000:.0f} ms CPU",
          file=sys.stderr)
    row(f"`lumidrom-render --all` ({scenes} scenes and the table), per scene",
        f"{wall / scenes * 1000:.2f} ms wall, {cpu / scenes * 1000:.2f} ms CPU",
        f"{floor / scenes * 1000:.2f} ms wall, {floor_cpu / scenes * 1000:.2f} ms CPU (deflating the scene's rows "
        f"as the writer does, {WORKERS} threads as the tool's {WORKERS} workers)",
        f"{wall / floor:.2f} / {cpu / floor_cpu:.2f}", "≤ 1.2")
    if optimised:
        row("PNG size per scene", f"{size / scenes:,.0f} B", f"{optimised / scenes:,.0f} B (`optipng -o7`)",
            f"{size / optimised:.2f}")


def page(web_dir, rounds, only):
    # The redraws need the tests' page (its hook reaches the core); the first
    # frame, the keys and the sizes are the shipped page's. Chromium on a
    # session bus of its own.
    bus = SessionBus()
    try:
        env = dict(bus.env(os.environ), LUMIDROM_WEB_DIR=str(web_dir / "test-page"),
                   LUMIDROM_WEB_RELEASE_DIR=str(web_dir))
        out = run(["node", ROOT / "web/tests/bench.mjs", rounds, "--table"] + (["--only", only] if only else []),
                  env=env)
    finally:
        bus.close()
    for line in out.splitlines():
        if line.startswith("| "):
            rows.append(tuple(cell.strip() for cell in line.strip().strip("|").split("|")))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=ROOT / "build/default")
    parser.add_argument("--web-dir", type=Path)
    parser.add_argument("--rounds", type=int, default=2000, help="rounds of bench_render")
    parser.add_argument("--starts", type=int, default=21, help="starts of each program")
    parser.add_argument("--presses", type=int, default=400, help="key presses of each")
    parser.add_argument("--page-rounds", type=int, default=15)
    parser.add_argument("--exports", type=int, default=5, help="runs of lumidrom-render --all")
    parser.add_argument("--spectrometer-presses", type=int, default=200, help="key presses of each set")
    parser.add_argument("--spectrometer-runs", type=int, default=3, help="runs of bench_spectrometer")
    parser.add_argument("--only", choices=["window", "spectrometer"],
                        help="only the window's and the tool's rows, or only the spectrometer's (desktop and page)")
    args = parser.parse_args()
    window, spectro = args.only != "spectrometer", args.only != "window"
    build = args.build.resolve()
    load = os.getloadavg()[0]
    bus = SessionBus()
    try:
        if window:
            redraw(build, args.rounds, bus.env(os.environ))
            export(build, args.exports, bus.env(os.environ))
        with XSession(wm="openbox") as session:
            env = bus.env(session.env)
            if window:
                keypress(build, session, args.presses, env)
                startup(build, session, args.starts, env)
            if spectro:
                spectrometer(build, session, args.spectrometer_presses, args.spectrometer_runs, env)
    finally:
        bus.close()
    if args.web_dir:
        page(args.web_dir.resolve(), args.page_rounds, args.only)
    load = max(load, os.getloadavg()[0])
    print("| Figure | Lumidrom | Floor | Ratio | Aim |")
    print("|---|---|---|---|---|")
    for figure, value, floor, ratio, aim in rows:
        print(f"| {figure} | {value} | {floor} | {ratio} | {aim} |")
    print(f"\nLoad average up to {load:.1f} during the run.")


if __name__ == "__main__":
    main()
