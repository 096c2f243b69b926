"""lumidrom-render --all, two builds side by side in one run: each round runs
both in turn into fresh folders on the same file system, and the medians of
the wall-clock times are compared.

  python3 tests/benchmarks/bench_render_all.py OLD_BINARY NEW_BINARY [ROUNDS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_all(binary, folder):
    start = time.perf_counter()
    subprocess.run([binary, "--all", folder], check=True, stdout=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    size = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder) if f.endswith(".png"))
    return elapsed, size


def main():
    old, new = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    times = {old: [], new: []}
    sizes = {}
    work = tempfile.mkdtemp(prefix="lumidrom-bench-")
    try:
        for r in range(rounds):
            for binary in ((old, new) if r % 2 == 0 else (new, old)):
                folder = os.path.join(work, f"r{r}-{len(times[binary])}-{os.path.basename(os.path.dirname(binary))}")
                elapsed, size = run_all(binary, folder)
                times[binary].append(elapsed)
                sizes[binary] = size
                shutil.rmtree(folder)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for label, binary in (("old", old), ("new", new)):
        t = times[binary]
        print(f"{label}: median {statistics.median(t):.3f} s (min {min(t):.3f}, max {max(t):.3f}), "
              f"PNG bytes {sizes[binary]}  [{binary}]")
    print(f"speed-up (median): {statistics.median(times[old]) / statistics.median(times[new]):.2f}x; "
          f"size: {sizes[new] / sizes[old] * 100:.0f} % of old")


if __name__ == "__main__":
    main()
