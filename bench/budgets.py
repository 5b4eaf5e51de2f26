#!/usr/bin/env python3
"""Prints the microbenchmarks' figures beside their budgets, from the JSON
that skyquill_bench writes with --benchmark_out (make bench does both).

usage: budgets.py FIGURES_JSON
"""
import json
import sys


def counters_by_name(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {run["name"]: run for run in runs if run.get("run_type", "iteration") == "iteration"}


def main():
    runs = counters_by_name(sys.argv[1])
    rows = []

    def add(figure, measured, budget, within):
        rows.append((figure, measured, budget, "" if within is None else "yes" if within else "NO"))

    if "LevelThreeTickOverRawStep" in runs:
        run = runs["LevelThreeTickOverRawStep"]
        add("level-3 play tick / one raw b2World::Step",
            f"{run['tick_us']:.1f} / {run['raw_step_us']:.1f} us = {run['ratio']:.2f}", "ratio at most 1.5",
            run["ratio"] <= 1.5)
        add("the same with the built-in player's touches",
            f"{run['tick_us'] + run['player_us']:.1f} us = {run['ratio_with_player']:.2f}", "-", None)
        add("play tick / raw step making the level's moves",
            f"{run['tick_us']:.1f} / {run['moved_step_us']:.1f} us = {run['ratio_to_moved']:.2f}",
            "ratio at most 1.5", run["ratio_to_moved"] <= 1.5)
    for level in (1, 2, 3):
        name = f"PlayTickAllocations/level:{level}/iterations:10000"
        if name in runs:
            allocations = runs[name]["allocs"]
            add(f"heap allocations in 10,000 ticks of level {level}", f"{allocations:.0f}", "0", allocations == 0)
    save = "SaveInPlay/iterations:20000"
    if save in runs:
        worst = runs[save]["worst_us"]
        control = runs.get("SaveInPlayControl/iterations:20000", {}).get("worst_us", float("nan"))
        add("tick's part of a save, worst (control without a save)", f"{worst:.0f} us ({control:.0f} us)",
            "at most 100 us", worst <= 100)
    row = "{:<56} {:>28}   {:<20} {}"
    print(row.format("figure", "measured", "budget", "within"))
    for figure in rows:
        print(row.format(*figure))


if __name__ == "__main__":
    main()
