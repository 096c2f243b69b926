#!/usr/bin/env python3
"""Every performance figure of Lumidrom beside its floor, in one run, as the
table the README shows (Markdown on standard output; the programs' own lines
on standard error).

    run.py [--build DIR] [--web-dir DIR] [--rounds N] [--starts N] [--presses N]
           [--page-rounds N] [--exports N]

  --build    the desktop build with its benchmarks (build/default)
  --web-dir  the browser page's folder (build/web/web); without it, or
             without Chromium, the page's figures are left out
Figures:
  redraw        bench_render: the window's redraw after another substance of
                the same kind and after a change of kind, against memset +
                memcpy of 703 x 563 x 4 bytes; the Picture constructor alone
  key press     bench_keypress in the real window under Xvfb: to the end of the
                drawing area's paint, against a widget repainting one
                prepared picture; instructions counted by callgrind
  start-up      first_frame (XDamage on the root window): to the first complete
                frame, against a bare Qt window, a window with one line of
                text and a window of Qt's widgets for the window's controls
                without the scene; peak resident memory; instructions by
                callgrind
  export        lumidrom-render --all, per scene, against deflating each
                scene's filtered rows with the writer's settings (zlib in
                Python, the same library) and nothing else
  the page      web/tests/bench.mjs: one redraw against putting one prepared
                picture on the canvas and against the native redraw; the first
                frame against a blank page, both from file://
"""
import argparse
import os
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


def redraw(build, rounds):
    out = run([build / "tests/benchmarks/bench_render", rounds], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    floor = float(re.search(r"^floor:.*?([\d.]+) us", out, re.M).group(1))
    picture = float(re.search(r"^picture:.*?([\d.]+) us", out, re.M).group(1))
    redraws = [float(m) for m in re.findall(r"^renderer:.*?([\d.]+) us", out, re.M)]
    changes = [float(m) for m in re.findall(r"^kind change:.*?([\d.]+) us", out, re.M)]
    wholes = [float(m) for m in re.findall(r"^whole scene:.*?([\d.]+) us", out, re.M)]
    span = lambda values: f"{min(values):.0f}–{max(values):.0f} µs"
    ratios = lambda values: f"{min(values) / floor:.2f}–{max(values) / floor:.2f}"
    row("one redraw in the window, another substance of the same kind (six scenes)", span(redraws),
        f"{floor:.0f} µs (memset + memcpy)", ratios(redraws), "≤ 3")
    row("the same after a change of kind", span(changes), f"{floor:.0f} µs", ratios(changes))
    row("one scene drawn whole onto the kept drawing area (`lumidrom-render`)", span(wholes), f"{floor:.0f} µs",
        ratios(wholes))
    row("the `Picture` constructor, 703 × 563 white", f"{picture:.0f} µs", f"{floor:.0f} µs", f"{picture / floor:.2f}")
    return floor


def keypress(build, session, presses):
    program = build / "tests/benchmarks/bench_keypress"
    out = run([program, presses], env=session.env)
    m = re.search(r"lumidrom ([\d.]+) us .*floor widget ([\d.]+) us", out)
    lumidrom, floor = float(m.group(1)), float(m.group(2))
    row("key press in the substance list to the end of the drawing area's paint", f"{lumidrom / 1000:.2f} ms",
        f"{floor / 1000:.2f} ms (a widget repainting one picture)", f"{lumidrom / floor:.2f}", "≤ 2")
    # The same presses as timed: 40 down, 40 up, and so on.
    counted = presses
    with tempfile.TemporaryDirectory() as work:
        env = dict(session.env, GLIBC_TUNABLES=TUNABLES)
        run(["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={work}/callgrind.out",
             program, counted], env=env)
        totals = callgrind_totals(work)
    l = next((v for k, v in totals.items() if "lumidrom" in k), None)
    f = next((v for k, v in totals.items() if "floor" in k), None)
    if l and f:
        row("instructions per key press (callgrind)", f"{l / counted / 1e6:.2f} M", f"{f / counted / 1e6:.2f} M",
            f"{l / f:.2f}", "≤ 3")


def startup(build, session, starts):
    helper = build / "tests/benchmarks/first_frame"
    programs = {
        "lumidrom": build / "app/lumidrom",
        "text": build / "tests/benchmarks/minimal_window",
        "bare": build / "tests/benchmarks/bare_window",
        "controls": build / "tests/benchmarks/controls_window",
    }
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for _ in range(starts):
        for name, program in programs.items():
            out = run([helper, "--", program], env=session.env)
            m = re.search(r"first frame ([\d.]+) ms, peak memory (\d+) KiB", out)
            times[name].append(float(m.group(1)))
            memory[name].append(int(m.group(2)))
    t = {name: statistics.median(values) for name, values in times.items()}
    k = {name: statistics.median(values) / 1024 for name, values in memory.items()}
    row("start-up to the first complete frame (XDamage)", f"{t['lumidrom']:.1f} ms",
        f"{t['text']:.1f} ms (one line of text) / {t['bare']:.1f} ms (bare)",
        f"{t['lumidrom'] / t['text']:.2f} / {t['lumidrom'] / t['bare']:.2f}", "≤ 1.10 / ≤ 1.5")
    row("peak resident memory", f"{k['lumidrom']:.1f} MiB", f"{k['text']:.1f} MiB / {k['bare']:.1f} MiB",
        f"{k['lumidrom'] / k['text']:.2f} / {k['lumidrom'] / k['bare']:.2f}", "≤ 1.10")
    row("start-up and peak memory against Qt's widgets for the window's controls, without the scene",
        f"{t['lumidrom']:.1f} ms, {k['lumidrom']:.1f} MiB", f"{t['controls']:.1f} ms, {k['controls']:.1f} MiB",
        f"{t['lumidrom'] / t['controls']:.2f} / {k['lumidrom'] / k['controls']:.2f}")
    counts = {}
    for name, program in programs.items():
        with tempfile.TemporaryDirectory() as work:
            env = dict(session.env, GLIBC_TUNABLES=TUNABLES)
            run([helper, "--quiet", "3000", "--", "valgrind", "--tool=callgrind",
                 f"--callgrind-out-file={work}/callgrind.out", program], env=env)
            counts[name] = sum(callgrind_totals(work).values())
    row("instructions from start to the first frame (callgrind)", f"{counts['lumidrom'] / 1e6:.1f} M",
        f"{counts['text'] / 1e6:.1f} M / {counts['bare'] / 1e6:.1f} M",
        f"{counts['lumidrom'] / counts['text']:.2f} / {counts['lumidrom'] / counts['bare']:.2f}")
    row("the same against the window of Qt's widgets for the controls", f"{counts['lumidrom'] / 1e6:.1f} M",
        f"{counts['controls'] / 1e6:.1f} M", f"{counts['lumidrom'] / counts['controls']:.2f}")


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


def export(build, rounds):
    """lumidrom-render --all against deflating the same rows at the same
    settings (level 2, the default strategy: the writer's), per scene. The
    rounds of the two alternate, so that a slow phase of the machine affects
    both alike; medians of both."""
    program = build / "cli/lumidrom-render"

    def deflated(rows_of):
        start = time.perf_counter()
        for rows in rows_of:
            deflater = zlib.compressobj(2, zlib.DEFLATED, 15, 8, zlib.Z_DEFAULT_STRATEGY)
            deflater.compress(rows)
            deflater.flush()
        return time.perf_counter() - start

    walls, cpus, floors = [], [], []
    rows_of, size = None, 0
    with tempfile.TemporaryDirectory() as work:
        for round_ in range(rounds):
            folder = Path(work) / f"round{round_}"
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            subprocess.run([program, "--all", folder], check=True, stdout=subprocess.DEVNULL)
            walls.append(time.perf_counter() - start)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
            if rows_of is None:
                pictures = sorted(folder.glob("*.png"))
                rows_of = [png_rows(p) for p in pictures]
                size = sum(p.stat().st_size for p in pictures)
            floors.append(deflated(rows_of))
    scenes = len(rows_of)
    wall, cpu, floor = statistics.median(walls), statistics.median(cpus), statistics.median(floors)
    print(f"export: {scenes} scenes, {size} bytes of PNG, wall {wall * 1000:.0f} ms, CPU {cpu * 1000:.0f} ms, "
          f"deflate alone {floor * 1000:.0f} ms", file=sys.stderr)
    row(f"`lumidrom-render --all` ({scenes} scenes and the table), per scene",
        f"{wall / scenes * 1000:.2f} ms wall, {cpu / scenes * 1000:.2f} ms CPU",
        f"{floor / scenes * 1000:.2f} ms (deflating the scene's rows as the writer does)",
        f"{wall / floor:.2f} / {cpu / floor:.2f}", "≤ 1.2")


def page(build, web_dir, rounds):
    # The redraws need the tests' page (its hook reaches the core); the first
    # frame and the sizes are the shipped page's.
    env = dict(os.environ, LUMIDROM_WEB_DIR=str(web_dir / "test-page"), LUMIDROM_WEB_RELEASE_DIR=str(web_dir),
               LUMIDROM_BENCH_RENDER=str(build / "tests/benchmarks/bench_render"))
    out = run(["node", ROOT / "web/tests/bench.mjs", rounds, "--table"], env=env)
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
    args = parser.parse_args()
    build = args.build.resolve()
    load = os.getloadavg()[0]
    redraw(build, args.rounds)
    export(build, args.exports)
    with XSession() as session:
        keypress(build, session, args.presses)
        startup(build, session, args.starts)
    if args.web_dir:
        page(build, args.web_dir.resolve(), args.page_rounds)
    load = max(load, os.getloadavg()[0])
    print("| Figure | Lumidrom | Floor | Ratio | Aim |")
    print("|---|---|---|---|---|")
    for figure, value, floor, ratio, aim in rows:
        print(f"| {figure} | {value} | {floor} | {ratio} | {aim} |")
    print(f"\nLoad average up to {load:.1f} during the run.")


if __name__ == "__main__":
    main()
