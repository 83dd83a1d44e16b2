"""Charts a validation run (the JSON lines of starfall-sim levels) and checks it against the difficulty targets.

python3 tools/level_chart.py RUN.jsonl --chart docs/levels.png   # needs gnuplot (Debian: gnuplot-nox)
"""
# Per level: the median time left of its runs (a lost run has none) and its wins; per world the median of
# every run. The targets are the ones docs/levels.md states.

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

PER_WORLD = 99
LEAST_WINS = 0.8
WORLD_MEDIANS = [(100, None), (60, 110), (30, 80)]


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


def left(run):
    return run["time_left"] if run["won"] else 0.0


def check(levels):
    """The targets the run misses, one line each."""
    misses = []
    for level, runs in sorted(levels.items()):
        wins = sum(r["won"] for r in runs)
        if wins < LEAST_WINS * len(runs):
            misses.append("level %d: won %d of %d" % (level, wins, len(runs)))
    medians = []
    for world, (low, high) in enumerate(WORLD_MEDIANS):
        runs = [r for level, rs in levels.items() if (level - 1) // PER_WORLD == world for r in rs]
        if not runs:
            continue
        median = statistics.median(left(r) for r in runs)
        medians.append(median)
        if median <= low or (high is not None and median >= high):
            misses.append("world %d: median time left %.1f s is outside (%s, %s)" % (world + 1, median, low, high))
    if any(a <= b for a, b in zip(medians, medians[1:])):
        misses.append("world medians do not fall from world to world: %s" % medians)
    return misses


def chart(levels, path):
    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as data:
        for level, runs in sorted(levels.items()):
            data.write("%d %.2f %.3f\n" % (level, statistics.median(left(r) for r in runs),
                                             sum(r["won"] for r in runs) / len(runs)))
    script = "\n".join([
        "set terminal png size 1200,500 font ',10'",
        "set output '%s'" % path,
        "set title 'Autoplayer validation: median time left and win rate by level'",
        "set xlabel 'level'", "set ylabel 'median seconds left'", "set y2label 'win rate'",
        "set xrange [0:298]", "set yrange [0:200]", "set y2range [0:1.05]", "set ytics nomirror", "set y2tics",
        "set grid ytics", "set arrow from 99.5,0 to 99.5,200 nohead dt 2", "set arrow from 198.5,0 to 198.5,200 nohead dt 2",
        "set key bottom left",
        "plot '%s' using 1:2 with linespoints pt 7 ps 0.5 title 'median time left', "
        "'%s' using 1:3 axes x1y2 with lines lw 2 title 'win rate'" % (data.name, data.name),
    ])
    try:
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
    except FileNotFoundError:
        raise SystemExit("gnuplot is not installed (Debian: apt-get install gnuplot-nox)")
    finally:
        os.unlink(data.name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("run", help="the output of starfall-sim levels")
    parser.add_argument("--chart", help="write the chart PNG to this file")
    args = parser.parse_args()
    levels = read_runs(args.run)
    if args.chart:
        chart(levels, args.chart)
    misses = check(levels)
    for miss in misses:
        print(miss)
    print("%d levels, %s" % (len(levels), "every target met" if not misses else "%d targets missed" % len(misses)))
    sys.exit(1 if misses else 0)


if __name__ == "__main__":
    main()
