#!/usr/bin/env python3
"""The same runs on both builds, side by side.

Plays each same-run test of the desktop's suite natively and under node with
the WebAssembly runner, compares the two traces byte for byte and says where
the first pair parts; then records the built-in player's run on each level
on one build and replays it on the other. --write-hashes rewrites traces.sha256 from the desktop's
traces (after a change that plays differently on purpose).

usage: compare.py NATIVE_BUILD NODE HEADLESS_JS OUT_DIR [--write-hashes]
"""
import hashlib
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent


def same_run_tests(native_build):
    listing = subprocess.run(
        ["ctest", "--test-dir", native_build, "-R", r"^samerun\.native\.", "--show-only=json-v1"],
        capture_output=True, text=True, check=True).stdout
    return json.loads(listing)["tests"]


def with_option(command, name, value):
    return [f"-D{name}={value}" if part.startswith(f"-D{name}=") else part for part in command]


def play(command, runner, work):
    command = with_option(with_option(command, "RUNNER", runner), "WORK", work)
    done = subprocess.run(command, capture_output=True, text=True)
    trace = pathlib.Path(work) / "trace.jsonl"
    return trace.read_bytes() if trace.exists() else b"", done.returncode


def first_difference(a, b):
    lines_a, lines_b = a.split(b"\n"), b.split(b"\n")
    for number, (left, right) in enumerate(zip(lines_a, lines_b), start=1):
        if left != right:
            return number, left, right
    shorter = min(len(lines_a), len(lines_b)) + 1
    return shorter, b"(end)" if len(lines_a) < len(lines_b) else lines_a[shorter - 1], \
        b"(end)" if len(lines_b) < len(lines_a) else lines_b[shorter - 1]


def record_on_one_replay_on_other(native_runner, web_runner, out_dir):
    """Each level's run recorded on one build and replayed on the other; the names of those that part."""
    parted = []
    for level in (1, 2, 3):
        for recorder, player, name in ((native_runner, web_runner, "desktop to browser"),
                                       (web_runner, native_runner, "browser to desktop")):
            work = f"{out_dir}/replays/level{level}-{name.replace(' ', '-')}"
            done = subprocess.run(
                ["cmake", f"-DRECORDER={recorder}", f"-DPLAYER={player}", f"-DLEVEL={level}", "-DSEED=1",
                 f"-DWORK={work}", "-P", str(HERE / "RecordReplay.cmake")], capture_output=True, text=True)
            said = (done.stdout + done.stderr).strip().replace("\n", " ")
            print(f"{'same' if done.returncode == 0 else 'PARTS':8}replay level {level}, {name}: {said[:240]}")
            if done.returncode != 0:
                parted.append(f"replay level {level} {name}")
    return parted


def main():
    native_build, node, headless_js, out_dir = sys.argv[1:5]
    write_hashes = "--write-hashes" in sys.argv[5:]
    native_runner = str(pathlib.Path(native_build, "app", "skyquill").resolve())
    web_runner = f"{node}|{pathlib.Path(headless_js).resolve()}"
    hashes, parted = [], []
    for test in same_run_tests(native_build):
        case = test["name"].split(".")[-1]
        native, native_exit = play(test["command"], native_runner, f"{out_dir}/native/{case}")
        web, web_exit = play(test["command"], web_runner, f"{out_dir}/web/{case}")
        hashes.append(f"{hashlib.sha256(native).hexdigest()}  {case}")
        if native == web and native_exit == web_exit:
            print(f"same    {case}")
            continue
        line, left, right = first_difference(native, web)
        parted.append(case)
        print(f"PARTS   {case}: exit {native_exit} / {web_exit}; first at line {line}")
        print(f"  native: {left[:200].decode(errors='replace')}")
        print(f"  web:    {right[:200].decode(errors='replace')}")
    if write_hashes:
        (HERE / "traces.sha256").write_text("\n".join(sorted(hashes, key=lambda h: h.split()[1])) + "\n")
    print(f"{len(hashes) - len(parted)} of {len(hashes)} runs play the same on both builds")
    parted += record_on_one_replay_on_other(native_runner, web_runner, out_dir)
    return 1 if parted else 0


if __name__ == "__main__":
    sys.exit(main())
