#!/usr/bin/env python3
"""Whole-process figures of the catchfall executable, each beside its floor in the same run.

  start-up    process start to the first drawn frame of the main menu, headless, with a
              returning player's data folder, against bench_startup_floor (SDL, the font, the
              mixer, one frame); a first start (empty data folder, every save written durably)
              against the floor plus as many durable writes as the first start made files. The
              first frame is when the process's first line of output arrives (the driver's
              state after the frame, the floor's line after its frame); the whole process (to
              its exit) and its CPU time over all threads are shown besides.
  memory      peak resident memory (/usr/bin/time -v), every frame drawn at 1080x1920, of a whole
              game: main menu, the store's pages, the first level of each mode; and of the
              25-ball HARD level played to its end.
  bot         a whole 25-ball HARD level stepped headless (no drawing) by the driver: game
              seconds per wall second on one core.

Runs are interleaved (floor, game, floor, game, ...) and reported as min / median / max, so the
shared machine's noise hits both sides alike. Usage: process_bench.py BUILD_DIR [RUNS]
(RUNS 1 for a quick check that everything still runs).
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
game = os.path.join(build, "app", "catchfall")
floor = os.path.join(build, "bench", "bench_startup_floor")
work = tempfile.mkdtemp(prefix="catchfall-process-bench-")
one_core = ["taskset", "-c", "0"] if shutil.which("taskset") else []


def script(name, text):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def timed(args):
    t0 = time.perf_counter()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t0


def timed_to_line(args):
    """Seconds from the start of the process to its first line of output (written once its
    first frame is drawn), to its exit, and the CPU time it used over all its threads."""
    t0 = time.perf_counter()
    process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = process.stdout.readline()
    t1 = time.perf_counter()
    process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    t2 = time.perf_counter()
    if not line or status != 0:
        sys.exit(f"{args[0]} failed (status {status}, first line {line!r})")
    return t1 - t0, t2 - t0, usage.ru_utime + usage.ru_stime


def figures(values):
    return min(values), statistics.median(values), max(values)


def show(name, values, unit="ms", scale=1000.0):
    lo, mid, hi = figures(values)
    print(f"{name:38s} min {lo * scale:9.2f} median {mid * scale:9.2f} max {hi * scale:9.2f} {unit}")
    return mid


def count_files(folder):
    return sum(len(files) for _, _, files in os.walk(folder))


# The driver's state line comes straight after the first frame: its arrival is the first frame.
first_frame = script("first_frame.txt", "frames 1\nstate\nquit\n")
# The first frame is drawn as a window's would be: a headless run draws only what it looks at.
game_args = [game, "--headless", "--offline", "--draw-every-frame", "--script", first_frame,
             "--seed", "1"]

# Start-up of a returning player: the folder a first run left behind.
returning = os.path.join(work, "returning")
subprocess.run(game_args + ["--data-dir", returning], check=True, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL)
saves = count_files(returning)
floor_runs, game_runs, first_runs, first_floor_runs = [], [], [], []
load_before = os.getloadavg()
for i in range(runs):
    floor_runs.append(timed_to_line([floor]))
    game_runs.append(timed_to_line(game_args + ["--data-dir", returning]))
    fresh = os.path.join(work, f"first-{i}")
    first_runs.append(timed_to_line(game_args + ["--data-dir", fresh]))
    writes = os.path.join(work, f"writes-{i}")
    os.makedirs(writes)
    first_floor_runs.append(timed_to_line([floor, "--writes", str(saves), writes]))


def start_up(label, floor_label, game_runs, floor_runs):
    print(f"  {label}: to the first frame")
    f = show(f"    floor: {floor_label}", [r[0] for r in floor_runs])
    g = show("    game", [r[0] for r in game_runs])
    print(f"    ratio (median) {g / f:.2f}")
    print(f"  {label}: the whole process, to its exit")
    f = show(f"    floor: {floor_label}", [r[1] for r in floor_runs])
    g = show("    game", [r[1] for r in game_runs])
    print(f"    ratio (median) {g / f:.2f}")
    print(f"  {label}: CPU time of the whole process, all its threads")
    show(f"    floor: {floor_label}", [r[2] for r in floor_runs])
    show("    game", [r[2] for r in game_runs])


print(f"start-up ({runs} runs each, {saves} save files on a first start; load average "
      f"{load_before[0]:.1f} before the runs, {os.getloadavg()[0]:.1f} after, on {os.cpu_count()} cores)")
start_up("returning player", "SDL + font + mixer + one frame", game_runs, floor_runs)
start_up("first start", f"the same + {saves} durable writes", first_runs, first_floor_runs)

# Memory over a whole game, every frame drawn at 1080x1920: the menus, the store's pages, the
# first level of each mode played for 8 and 20 seconds (left through the pause popup).
whole = script("whole_game.txt",
               "wait 2\npress btnStore\nwait 0.6\npress btnNextPage\nwait 0.5\npress btnNextPage\n"
               "wait 0.5\npress btnClose\nwait 1\npress btnNormalMode\nwait 1.5\n"
               "press btnLevelSelect\nwait 2\npress okButton\nwait 0.3\npress btnNormalTutorial\n"
               "wait 8\npress btnPause\nwait 0.5\npress btnMainMenu\nwait 1.5\n"
               "press btnHardMode\nwait 1.5\npress btnLevelSelect\nwait 2\npress okButton\n"
               "wait 0.3\npress btnReverseTutorial\nwait 20\nstate\nquit\n")
level = script("level.txt",
               "wait 1\npress okButton\nwait 0.3\npress btnNormalTutorial\nwait 90\nstate\nquit\n")
peaks = []
for i in range(max(1, min(runs, 5))):
    for k, (s, extra) in enumerate(((whole, []), (level, ["--level", "NORMAL:30"]))):
        out = subprocess.run(["/usr/bin/time", "-v", game, "--offline", "--draw-every-frame",
                              "--script", s, "--seed", str(i + 1),
                              "--data-dir", os.path.join(work, f"mem-{i}-{k}")] + extra,
                             check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True).stderr
        peaks.append(int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", out).group(1)))
print("memory")
show("  peak resident memory", [p / 1024 for p in peaks], unit="MB", scale=1.0)

# The bot's speed: the whole HARD level of 25 balls, stepped without drawing on one core.
wall = []
for i in range(max(1, min(runs, 5))):
    wall.append(timed(one_core + [game, "--offline", "--script", level, "--level", "NORMAL:30", "--seed",
                                  str(i + 1), "--data-dir", os.path.join(work, f"bot-{i}")]))
print("level stepped headless (the 25-ball HARD level NORMAL:30, driven to its end)")
lo, mid, hi = figures(wall)
print(f"  times real time: min {91.3 / hi:.0f} median {91.3 / mid:.0f} max {91.3 / lo:.0f}")
shutil.rmtree(work)
