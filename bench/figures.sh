#!/usr/bin/env bash
# The figures that are whole runs rather than microbenchmarks, each beside its
# budget: start-up, peak memory, headless speed. Run from the repository root
# after a release build (make bench does both).
set -euo pipefail
game=${SKYQUILL:-./build/release/app/skyquill}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache

measure() {  # prints "seconds kilobytes" of one run
    /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1
}

"$game" --headless --ticks 1 --prefs "$scratch/warm.json" >/dev/null  # fills the clip cache
read -r cold_s _ < <(XDG_CACHE_HOME=$scratch/none measure "$game" --headless --ticks 1 --prefs "$scratch/a.json")
read -r warm_s warm_kb < <(measure "$game" --headless --ticks 1 --prefs "$scratch/b.json")
read -r play_s play_kb < <(measure "$game" --headless --scene 3 --autoplay --seed 3 --ticks 20000 --prefs "$scratch/c.json")
read -r test_s _ < <(measure "$game" --headless --playtest)

awk -v cold="$cold_s" -v warm="$warm_s" -v warmkb="$warm_kb" -v playkb="$play_kb" -v play="$play_s" -v test="$test_s" '
BEGIN {
    row = "%-52s %10s   %s\n"
    printf row, "figure", "measured", "budget"
    printf row, "headless --ticks 1, cold clip cache", sprintf("%.0f ms", cold * 1000), "-"
    printf row, "headless --ticks 1, warm clip cache", sprintf("%.0f ms", warm * 1000), "at most 30 ms"
    printf row, "headless peak memory, --ticks 1", sprintf("%.1f MB", warmkb / 1024), "at most 25 MB"
    printf row, "headless peak memory, 20000 ticks of level 3", sprintf("%.1f MB", playkb / 1024), "at most 25 MB"
    printf row, "headless ticks a second, level 3 with autoplay", sprintf("%.0f", 20000 / play), "at least 40000"
    printf row, "make playtest (60 runs, 3 idle)", sprintf("%.1f s", test), "under 10 s"
}' 
