"""Charts the validation runs of the three player models and checks them against the difficulty targets.

python3 tools/level_chart.py --casual C.jsonl --regular R.jsonl --expert E.jsonl --chart docs/levels.png
Each file is the output of `starfall-sim levels --player P`; the chart needs gnuplot (Debian: gnuplot-nox).
"""
# Per level: the share of runs won, smoothed over five levels for the chart; per world the win rate of every
# run and the shares of stars. The targets are the ones docs/levels.md states.

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

PER_WORLD = 99
MODELS = ("casual", "regular", "expert")
# The casual player: per world the win rate's bounds, and the least any level of the world may be won.
CASUAL_WORLDS = [(0.90, 1.00, 0.70), (0.60, 0.80, 0.20), (0.40, 0.65, 0.20)]
LEAST_LEVEL = {"regular": 0.60, "expert": 0.97}


def read_runs(path):
    levels = {}
    with open(path) as fh:
        for line in fh:
            run = json.loads(line)
            if "seed" in run and run["level"] != "classic":
                levels.setdefault(run["level"], []).append(run)
    if not levels:
        raise SystemExit("%s: no runs of map levels" % path)
    return levels


def win_rate(runs):
    return sum(r["won"] for r in runs) / len(runs)


def world_of(level):
    return (level - 1) // PER_WORLD


def thirds(levels, world):
    """The casual win rate of each third of a world, which must fall from the first to the last."""
    rates = []
    for third in range(3):
        runs = [r for level, rs in levels.items() if world_of(level) == world
                and (level - 1) % PER_WORLD // 33 == third for r in rs]
        rates.append(win_rate(runs) if runs else None)
    return rates


def check(runs_by_model):
    """The targets the runs miss, one line each."""
    misses = []
    casual = runs_by_model.get("casual")
    if casual:
        for world, (low, high, least) in enumerate(CASUAL_WORLDS):
            runs = [r for level, rs in casual.items() if world_of(level) == world for r in rs]
            if runs and not low <= win_rate(runs) <= high:
                misses.append("casual, world %d: won %.3f, outside %.2f to %.2f" % (world + 1, win_rate(runs), low, high))
            for level, rs in sorted(casual.items()):
                if world_of(level) == world and win_rate(rs) < least:
                    misses.append("casual, level %d: won %.2f, under %.2f" % (level, win_rate(rs), least))
            rates = [r for r in thirds(casual, world) if r is not None]
            if any(a <= b for a, b in zip(rates, rates[1:])):
                misses.append("casual, world %d: the thirds do not get harder: %s" % (world + 1, rates))
    for model, least in LEAST_LEVEL.items():
        for level, rs in sorted(runs_by_model.get(model, {}).items()):
            if win_rate(rs) < least:
                misses.append("%s, level %d: won %.2f, under %.2f" % (model, level, win_rate(rs), least))
    return misses


def summary(runs_by_model):
    """A markdown table: per model and world, the win rate and the shares of 0 to 3 stars."""
    rows = ["| Player | World | Runs | Win rate | 0 stars | 1 star | 2 stars | 3 stars |",
            "|---|---|---|---|---|---|---|---|"]
    for model in MODELS:
        levels = runs_by_model.get(model)
        if not levels:
            continue
        for world in range(3):
            runs = [r for level, rs in levels.items() if world_of(level) == world for r in rs]
            if not runs:
                continue
            stars = [sum(r["stars"] == s for r in runs) / len(runs) for s in range(4)]
            rows.append("| %s | %d | %d | %.3f | %s |" % (model, world + 1, len(runs), win_rate(runs),
                                                          " | ".join("%.3f" % s for s in stars)))
    return "\n".join(rows)


def chart(runs_by_model, path):
    files, plots = [], []
    for model in MODELS:
        levels = runs_by_model.get(model)
        if not levels:
            continue
        data = tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False)
        ordered = sorted(levels)
        for i, level in enumerate(ordered):
            near = [win_rate(levels[l]) for l in ordered[max(0, i - 2):i + 3] if world_of(l) == world_of(level)]
            data.write("%d %.3f %.3f\n" % (level, win_rate(levels[level]), statistics.mean(near)))
        data.close()
        files.append(data.name)
        colour = len(files)
        plots.append("'%s' using 1:3 with lines lw 2 lc %d title '%s (five-level mean)'" % (data.name, colour, model))
        plots.append("'%s' using 1:2 with points pt 7 ps 0.35 lc %d notitle" % (data.name, colour))
    script = "\n".join([
        "set terminal png size 1200,500 font ',10'",
        "set output '%s'" % path,
        "set title 'Share of runs won by level, per player model'",
        "set xlabel 'level'", "set ylabel 'runs won'",
        "set xrange [0:298]", "set yrange [0:1.05]", "set grid ytics",
        "set arrow from 99.5,0 to 99.5,1.05 nohead dt 2", "set arrow from 198.5,0 to 198.5,1.05 nohead dt 2",
        "set key bottom left",
        "plot " + ", ".join(plots),
    ])
    try:
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
    except FileNotFoundError:
        raise SystemExit("gnuplot is not installed (Debian: apt-get install gnuplot-nox)")
    finally:
        for name in files:
            os.unlink(name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for model in MODELS:
        parser.add_argument("--" + model, help="the output of starfall-sim levels --player " + model)
    parser.add_argument("--chart", help="write the chart PNG to this file")
    args = parser.parse_args()
    runs_by_model = {m: read_runs(getattr(args, m)) for m in MODELS if getattr(args, m)}
    if not runs_by_model:
        raise SystemExit("give at least one of --casual, --regular and --expert")
    if args.chart:
        chart(runs_by_model, args.chart)
    print(summary(runs_by_model))
    misses = check(runs_by_model)
    for miss in misses:
        print(miss)
    print("%s" % ("every target met" if not misses else "%d targets missed" % len(misses)))
    sys.exit(1 if misses else 0)


if __name__ == "__main__":
    main()
