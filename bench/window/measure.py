#!/usr/bin/env python3
"""Measures the game's window under the X server in DISPLAY (run it inside
`xvfb-run -a -s "-screen 0 1280x720x24"`): cores used and frames a second
on the menu and in a level, peak memory beside a bare SDL2 window, and the
time from start to the first drawn frame; each with the default render
driver and with SDL's software renderer. `make bench-window` runs it.

usage: measure.py BUILD_DIR [--seconds S] [--starts N] [--repeat N] [--before OTHER_BUILD_DIR]
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
DRIVERS = {"default": {}, "software": {"SDL_RENDER_DRIVER": "software"}}
# Cores used at the starting commit 3e143fe, measured first (docs/PERFORMANCE.md);
# the budget is half of each.
FIRST_CORES = {("default", "menu"): 1.06, ("default", "level"): 1.32,
               ("software", "menu"): 0.61, ("software", "level"): 0.78}
MEMORY_BUDGET_MB = 20.0
STARTUP_BUDGET_MS = 150.0


def read_probe(path):
    with open(path, "rb") as f:
        data = f.read(16)
    if len(data) < 16:
        return 0, 0
    return int.from_bytes(data[0:8], "little"), int.from_bytes(data[8:16], "little")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


class Probed:
    """A program started with the frame probe preloaded."""

    def __init__(self, build, command, driver_env, exit_after_first=False):
        self.probe_file = tempfile.NamedTemporaryFile(prefix="skyquill-probe-", delete=False).name
        env = dict(os.environ, **driver_env)
        env["LD_PRELOAD"] = os.path.join(build, "bench", "libframe_present_probe.so")
        env["SKYQUILL_PROBE_FILE"] = self.probe_file
        if exit_after_first:
            env["SKYQUILL_PROBE_EXIT_AFTER_FIRST"] = "1"
        self.started = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def presents(self):
        return read_probe(self.probe_file)[0]

    def first_frame_ms(self):
        presents, stamp = read_probe(self.probe_file)
        return (stamp - self.started) / 1e6 if presents else float("nan")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        os.unlink(self.probe_file)


def game_command(build, prefs, extra):
    return [os.path.join(build, "app", "skyquill"), "--prefs", prefs] + extra


def steady(build, command, driver_env, seconds, warmup=3.0):
    """Cores used and frames a second over `seconds` after a warm-up, and the peak memory."""
    run = Probed(build, command, driver_env)
    try:
        time.sleep(warmup)
        if run.process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early with {run.process.returncode}")
        cpu0, frames0, t0 = cpu_seconds(run.process.pid), run.presents(), time.monotonic()
        time.sleep(seconds)
        cpu1, frames1, t1 = cpu_seconds(run.process.pid), run.presents(), time.monotonic()
        return (cpu1 - cpu0) / (t1 - t0), (frames1 - frames0) / (t1 - t0), peak_memory_mb(run.process.pid)
    finally:
        run.stop()


def first_frame(build, command, driver_env, starts):
    times = []
    for _ in range(starts):
        run = Probed(build, command, driver_env, exit_after_first=True)
        run.process.wait(timeout=30)
        times.append(run.first_frame_ms())
        run.stop()
    return statistics.median(times), min(times), max(times)


def headless_peak_mb(build, prefs):
    """Peak memory of the same game without a window, for what the window itself adds."""
    process = subprocess.Popen(game_command(build, prefs, ["--headless", "--ticks", "600"]),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_maxrss / 1024.0


def steady_rounds(cases, build, env, seconds, repeat):
    """Each case measured `repeat` times, round by round, so a busy spell on a
    shared machine falls on all of them; contention only adds cost, so the
    least cores (and the peak memory seen) stand for each."""
    runs = {label: [] for label, _ in cases}
    for _ in range(repeat):
        for label, command in cases:
            runs[label].append(steady(build, command, env, seconds))
    return {label: (min(r[0] for r in results), min(r[1] for r in results), max(r[2] for r in results))
            for label, results in runs.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--before", help="another build folder (the starting commit) measured in the same rounds")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit('measure.py: no DISPLAY; run it inside xvfb-run -a -s "-screen 0 1280x720x24"')
    builds = {"": args.build}
    if args.before:
        builds["before: "] = args.before
    with tempfile.TemporaryDirectory(prefix="skyquill-bench-") as home:
        prefs = os.path.join(home, "prefs.json")
        headless = headless_peak_mb(args.build, prefs)
        print(f"headless game (--headless --ticks 600): peak {headless:.1f} MB")
        cases = [("bare", [os.path.join(args.build, "bench", "bare_window")])]
        for tag, build in builds.items():
            cases.append((tag + "menu", game_command(build, prefs, [])))
            cases.append((tag + "level", game_command(build, prefs, ["--scene", "1", "--autoplay"])))
        for driver, env in DRIVERS.items():
            print(f"driver {driver} (SDL_RENDER_DRIVER={env.get('SDL_RENDER_DRIVER', 'unset')}), 1280x720, "
                  f"least of {args.repeat} rounds of {args.seconds:.0f} s")
            results = steady_rounds(cases, args.build, env, args.seconds, args.repeat)
            bare_cores, bare_fps, bare_peak = results.pop("bare")
            print(f"  bare SDL2 window: {bare_cores:.2f} cores at {bare_fps:.0f} fps, peak {bare_peak:.1f} MB")
            for label, (cores, fps, peak) in results.items():
                first = FIRST_CORES.get((driver, label.rsplit(" ", 1)[-1]))
                budget = f"budget {first / 2:.2f} (half of {first:.2f})" if first else "no first figure"
                print(f"  {label}: {cores:.2f} cores at {fps:.0f} fps ({budget}); "
                      f"peak {peak:.1f} MB, {peak - bare_peak:+.1f} MB over bare (budget +{MEMORY_BUDGET_MB:.0f}; "
                      f"{peak - bare_peak - headless:+.1f} MB beyond bare + headless)")
            for tag, build in builds.items():
                median, low, high = first_frame(build, game_command(build, prefs, []), env, args.starts)
                print(f"  {tag}start to first drawn frame: median {median:.0f} ms (min {low:.0f}, max {high:.0f}, "
                      f"{args.starts} starts; budget {STARTUP_BUDGET_MS:.0f})")
            median, low, high = first_frame(args.build, cases[0][1], env, args.starts)
            print(f"  bare SDL2 window, start to first drawn frame: median {median:.0f} ms")


if __name__ == "__main__":
    main()
