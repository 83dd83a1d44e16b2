"""Generates the level maps in Resources/Maps and the default progress Resources/WorldData.txt (run from the repo root)."""
# Every map is checked before anything is written: codes the board understands, a first fill with a move,
# every cell within reach of some run, and every column one the star piece can be brought down.
# python3 tools/make_levels.py --overview FILE writes a text overview and --sheet FILE.png a contact sheet.

import argparse
import functools
import os
import random
import struct
import sys
import zlib
from dataclasses import dataclass

OUT = os.path.join("Resources", "Maps")
WORLD_DATA = os.path.join("Resources", "WorldData.txt")
COLS, ROWS = 7, 9
WORLDS, PER_WORLD = 3, 99
ICE, LOCK = 5, 4  # overlay kinds, the units digit of a code from 11 up

# Silhouettes, top row first: '#' a cell, '.' a hole.
SHAPES = {
    "full": ["#######"] * 9,
    "round": [".#####."] + ["#######"] * 7 + [".#####."],
    "diamond": ["...#...", "..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###..",
                "..###.."],
    "hourglass": ["#######", "#######", ".#####.", "..###..", "..###..", "..###..", ".#####.", "#######",
                  "#######"],
    "plus": ["..###..", "..###..", "#######", "#######", "#######", "#######", "#######", "..###..", "..###.."],
    "H": ["###.###", "###.###", "###.###", "#######", "#######", "#######", "###.###", "###.###", "###.###"],
    "U": ["##...##", "##...##", "##...##", "###.###", "###.###", "#######", "#######", "#######", ".#####."],
    "T": ["#######", "#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###..", "..###.."],
    "L": ["###....", "###....", "###....", "###....", "###....", "#######", "#######", "#######", "#######"],
    "O": [".#####.", "#######", "##...##", "##...##", "##...##", "##...##", "##...##", "#######", ".#####."],
    "E": ["#######", "#######", "###....", "###....", "######.", "###....", "###....", "#######", "#######"],
    "C": [".######", "#######", "###....", "###....", "###....", "###....", "###....", "#######", ".######"],
    "A": ["..###..", ".#####.", "###.###", "###.###", "#######", "#######", "###.###", "###.###", "###.###"],
    "Y": ["##...##", "##...##", "###.###", ".#####.", "..###..", "..###..", "..###..", ".#####.", "#######"],
    "chevron": ["#.....#", "##...##", "###.###", "#######", ".#####.", ".#####.", "..###..", "..###..",
                "..###.."],
    "heart": [".##.##.", "#######", "#######", "#######", "#######", ".#####.", ".#####.", "..###..", "..###.."],
    "arrow": ["...#...", "..###..", ".#####.", "#######", "#######", "..###..", "..###..", "..###..", "..###.."],
    "stairs": ["##.....", "###....", "####...", "#####..", "######.", "#######", "#######", "#######",
               "#######"],
    "S": ["#######", "#######", "###....", "###....", "#######", "....###", "....###", "#######", "#######"],
    "pillars": ["#######", "#######", "##.#.##", "##.#.##", "##.#.##", "##.#.##", "##.#.##", "#######",
                "#######"],
    "bowl": ["#.....#", "##...##", "##...##", "###.###", "#######", "#######", "#######", ".#####.", "..###.."],
    "castle": ["#.#.#.#", "#######", "#######", ".#####.", ".#####.", ".#####.", ".#####.", "#######",
               "#######"],
    "sail": ["...#...", "..##...", ".###...", "####...", "#######", "#######", "#######", ".#####.", "..###.."],
    "butterfly": ["##...##", "###.###", "#######", ".#####.", "..###..", ".#####.", "#######", "###.###",
                  "###.###"],
    "I": ["#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###..", "#######", "#######"],
    "Z": ["#######", "#######", "....###", "...###.", "..###..", ".###...", "###....", "#######", "#######"],
    "N": ["##...##", "###..##", "####.##", "#######", "##.####", "##..###", "##...##", "#######", "#######"],
    "M": ["##...##", "###.###", "#######", "#######", "##.#.##", "##...##", "##...##", "#######", "#######"],
    "target": [".#####.", "#######", "###.###", "##...##", "##...##", "##...##", "###.###", "#######",
               ".#####."],
    "bridge": ["#######", "#######", "#######", "#######", "##...##", "##...##", "##...##", "###.###",
               "###.###"],
    "frame": ["#######", "#######", "##...##", "##.#.##", "##.#.##", "##.#.##", "##...##", "#######",
              "#######"],
    "tree": ["...#...", "..###..", ".#####.", "#######", "..###..", ".#####.", "#######", "..###..", "..###.."],
    "cup": ["#######", "#######", "#######", ".#####.", "..###..", "..###..", "..###..", "#######", "#######"],
    "crown": ["#..#..#", "##.#.##", "#######", "#######", "#######", ".#####.", ".#####.", "#######",
              "#######"],
    "P": ["######.", "#######", "###.###", "###.###", "#######", "######.", "###....", "###....", "#######"],
    "F": ["#######", "#######", "###....", "###....", "######.", "######.", "###....", "###....", "#######"],
    "J": ["#######", "#######", "....###", "....###", "....###", "....###", "##..###", "#######", "#######"],
    "W": ["##...##", "##...##", "##.#.##", "##.#.##", "#######", "#######", "#######", "#######", "#######"],
    "X": ["###.###", ".#####.", "..###..", "..###..", "#######", "..###..", "..###..", ".#####.", "#######"],
    "key": [".###...", "#####..", "##.##..", "#####..", ".######", "..#####", "..##.##", "..#####", "..#####"],
    "wave": ["##.....", "###...#", "#######", "#######", "#######", "#...###", ".....##", "#######", "#######"],
    "steps": ["....###", "....###", "..#####", "..#####", "#######", "#######", "#####..", "#######", "#######"],
    "columns": ["#######", "#.#.#.#", "#.#.#.#", "#######", "#######", "#.#.#.#", "#.#.#.#", "#######",
                "#######"],
    "gate": ["#######", "#######", "#######", "##...##", "##...##", "##...##", "#######", "#######", "#######"],
    "lantern": ["..###..", ".#####.", "#######", "##.#.##", "#######", "##.#.##", "#######", ".#####.",
                "..###.."],
    "rocket": ["...#...", "..###..", "..###..", ".#####.", ".#####.", ".#####.", "#######", "###.###",
               "###.###"],
    "hook": ["#######", "#######", "##.....", "##.....", "##..###", "##..###", "##..###", "#######", "#######"],
    "flag": ["#####..", "#######", "#######", "#####..", "##.....", "##.....", "###....", "#######", "#######"],
}

# Hole patterns laid over a silhouette, as (x, y) cells with y counted from the bottom.
HOLES = {
    "": [],
    "corners": [(0, 8), (6, 8), (0, 0), (6, 0)],
    "core": [(3, 4)],
    "notches": [(0, 4), (6, 4)],
    "pillars": [(2, 3), (2, 4), (2, 5), (4, 3), (4, 4), (4, 5)],
    "gap": [(1, 4), (2, 4), (4, 4), (5, 4)],
    "bite": [(2, 8), (3, 8), (4, 8)],
    "eyes": [(2, 6), (4, 6)],
    "tiles": [(1, 2), (5, 2), (1, 6), (5, 6)],
    "slots": [(3, 2), (3, 6)],
    "moat": [(1, 3), (1, 4), (1, 5), (5, 3), (5, 4), (5, 5)],
}

# Per world: the order silhouettes come in, and the hole patterns tried on them, first choice first.
WORLD_SHAPES = [
    ["round", "heart", "plus", "diamond", "gate", "H", "pillars", "cup", "bowl", "I", "O", "T", "crown", "arrow",
     "hourglass", "U", "castle", "L", "tree", "frame", "chevron", "lantern", "stairs", "target", "E", "columns",
     "Y", "sail", "bridge", "rocket", "C", "butterfly", "A"],
    ["S", "full", "Z", "hook", "M", "round", "flag", "N", "gate", "P", "cup", "J", "W", "plus", "F", "wave", "H",
     "steps", "key", "crown", "X", "pillars", "heart", "E", "bowl", "O", "hourglass", "T", "diamond", "lantern",
     "castle", "C", "A"],
    ["butterfly", "crown", "X", "M", "key", "target", "rocket", "wave", "W", "N", "steps", "lantern", "Z",
     "frame", "heart", "P", "columns", "tree", "S", "sail", "hook", "F", "J", "Y", "chevron", "bridge", "arrow",
     "flag", "stairs", "U", "I", "L", "full"],
]
WORLD_HOLES = [
    ["", "core", "notches", "corners", "eyes", "slots", "tiles", "bite", "gap", "moat", "pillars"],
    ["", "corners", "core", "tiles", "notches", "eyes", "slots", "bite", "gap", "moat", "pillars"],
    ["", "tiles", "corners", "eyes", "core", "notches", "slots", "gap", "bite", "moat", "pillars"],
]

# The first levels each show one new thing: matching, holes, layers, ice, falling through a gap.
INTRO = {
    1: ["1\t1\t1\t1\t1\t1\t1"] * 9,
    2: ["0\t1\t1\t1\t1\t1\t0"] + ["1\t1\t1\t1\t1\t1\t1"] * 2 + ["1\t1\t1\t0\t1\t1\t1"] * 2
       + ["1\t1\t1\t1\t1\t1\t1"] * 3 + ["0\t1\t1\t1\t1\t1\t0"],
    3: ["1\t1\t2\t2\t2\t1\t1"] * 5 + ["1\t1\t1\t1\t1\t1\t1"] * 4,
    4: ["1\t1\t1\t1\t1\t1\t1"] * 3 + ["15\t1\t15\t1\t15\t1\t15", "1\t15\t1\t15\t1\t15\t1"]
       + ["1\t1\t1\t1\t1\t1\t1"] * 4,
    5: ["1\t1\t1\t1\t1\t1\t1"] * 3 + ["0\t0\t1\t1\t1\t0\t0"] * 2 + ["1\t1\t1\t1\t1\t1\t1"] * 4,
}


@dataclass
class LevelKnobs:
    """The knobs of one level: its look is chosen by number, its load of layers and overlays by the search."""
    shape: str
    holes: str          # keys of HOLES joined by "+", or "" for none
    layers: tuple       # (fewest, most) layers per cell, 1..3
    pattern: str        # how layers spread over the cells, a key of PATTERNS
    ice: int            # cells under ice, at most a fifth of the cells
    locks: int          # cells under a lock, only the lowest cell of a column
    target: float = 0   # the seconds left on the clock the autoplayer's median run should end with


# The time left aimed at, per world, from the first level's to the last's, and how much more a breather gives.
# The aims are in the expert's seconds, which predicted_time_left fits, but they are set for people: so that
# the casual player of docs/levels.md wins most of world 1, about three levels in four of world 2 and a
# little over half of world 3, each world harder at its end than at its start. Locks and busier silhouettes
# make the later worlds harder at the same prediction, hence their steeper curves.
CURVES = [(162, 132), (140, 106), (120, 86)]
BREATHER, BREATHER_EVERY = 12, 10
# Levels that validation found harder than their prediction, by (world, k): more time.
EASED = {(0, 25): 8, (0, 42): 8, (0, 71): 12, (0, 77): 12, (1, 40): 12, (1, 63): 12, (2, 2): 12, (2, 4): 18,
         (2, 5): 10, (2, 10): 12, (2, 23): 12, (2, 25): 12, (2, 31): 12, (2, 35): 10, (2, 37): 12, (2, 38): 12,
         (2, 44): 12, (2, 46): 18, (2, 50): 22, (2, 51): 12, (2, 55): 12, (2, 56): 12, (2, 61): 12,
         (2, 66): 12, (2, 68): 18, (2, 77): 12, (2, 78): 12, (2, 80): 12, (2, 81): 15, (2, 83): 26,
         (2, 84): 15, (2, 86): 15, (2, 92): 15, (2, 95): 20, (2, 98): 15}
LAYER_CHOICES = [(1, 1), (1, 2), (2, 2), (1, 3), (2, 3), (3, 3)]
ICE_CHOICES = [0, 2, 4, 6, 8, 10, 12]
LOCK_CHOICES = [0, 2, 4]


SHAPE_SPREAD = (0, 5, -5)  # each run of three levels mixes a silhouette with a harder and an easier one


def lines_per_cell(name):
    """How readily a bare silhouette makes runs: its lines of three per cell."""
    rows = SHAPES[name]
    cells = {(x, ROWS - 1 - r) for r, line in enumerate(rows) for x, ch in enumerate(line) if ch == "#"}
    return sum(1 for _ in windows(cells)) / len(cells)


def shapes_near(world, k):
    """The world's silhouettes from the easiest to the hardest, and level k's pick first, then the others
    from the nearest in ease; a later one stands in when the pick has no playable layout left."""
    shapes = WORLD_SHAPES[world]
    ranked = sorted(shapes, key=lambda name: (-lines_per_cell(name), shapes.index(name)))
    pick = min(len(ranked) - 1, max(0, k * len(ranked) // PER_WORLD + SHAPE_SPREAD[k % 3]))
    return sorted(ranked, key=lambda name: (abs(ranked.index(name) - pick), ranked.index(name)))


def level_knobs(world, k):
    """The look of level k (0..98) of world (0..2) and the time left it aims at, falling through each world;
    silhouettes come from the easiest to the hardest of the world, so the load only has to fine-tune."""
    shapes = WORLD_SHAPES[world]
    shape = shapes_near(world, k)[0]
    holes = WORLD_HOLES[world][(k // len(shapes)) % len(WORLD_HOLES[world])]
    pattern = list(PATTERNS)[(k * 5 + world) % len(PATTERNS)]
    first, last = CURVES[world]
    target = first + (last - first) * k / (PER_WORLD - 1)
    if k % BREATHER_EVERY == BREATHER_EVERY - 1:
        target += BREATHER
    target += EASED.get((world, k), 0)
    return LevelKnobs(shape, holes, (1, 1), pattern, 0, 0, target)


def load_choices(world, k):
    """The layers, ice and locks a level may carry: ice from world 1's seventh level, locks from world 2."""
    ices = ICE_CHOICES if world > 0 or k >= 6 else [0]
    locks = LOCK_CHOICES if world > 0 else [0]
    return [(layers, ice, lock) for layers in LAYER_CHOICES for ice in ices for lock in locks]


def predicted_time_left(grid):
    """The median seconds left of the autoplayer's runs, fitted on a validation run: every cell, layer and ice
    costs time, a lock on a column's lowest cell next to none, and a board with more lines of three per cell
    makes runs, and so time, easily."""
    cells = {(x, y) for x in range(COLS) for y in range(ROWS) if grid[x][y] > 0}
    extra = sum(layers_of(grid[x][y]) - 1 for x, y in cells)
    ice = sum(1 for x, y in cells if grid[x][y] >= 11 and grid[x][y] % 10 == ICE)
    lines = sum(1 for _ in windows(cells)) / len(cells)
    return 4.0 - 0.63 * len(cells) - 0.57 * extra - 0.46 * ice + 164.03 * lines


@functools.lru_cache(maxsize=None)
def depth(cells, x, y):
    """Steps from the cell to the nearest hole or board edge."""
    best = min(x, y, COLS - 1 - x, ROWS - 1 - y) + 1
    for hx in range(COLS):
        for hy in range(ROWS):
            if (hx, hy) not in cells:
                best = min(best, max(abs(hx - x), abs(hy - y)))
    return best


# Layer spreads from 0 (fewest layers) to 1 (most), mirror-symmetric so symmetric shapes stay so.
PATTERNS = {
    "rings": lambda c, x, y: min(depth(c, x, y) - 1, 2) / 2,
    "edges": lambda c, x, y: 1 - min(depth(c, x, y) - 1, 2) / 2,
    "bands": lambda c, x, y: (y // 3) / 2,
    "stripes": lambda c, x, y: 1 - abs(x - 3) / 3,
    "flat": lambda c, x, y: 1.0,
    "vee": lambda c, x, y: (abs(x - 3) + y) / 11,
    "checks": lambda c, x, y: ((abs(x - 3) + 1) // 2 + y // 3) % 2 * 1.0,
    "peak": lambda c, x, y: 1 - (abs(x - 3) / 3 + abs(y - 4) / 4) / 2,
}


def silhouette(knobs):
    rows = SHAPES[knobs.shape]
    cells = {(x, ROWS - 1 - r) for r, line in enumerate(rows) for x, ch in enumerate(line) if ch == "#"}
    for name in knobs.holes.split("+"):
        cells -= set(HOLES[name])
    return cells


def mirrored(cells):
    return {(COLS - 1 - x, y) for x, y in cells}


def build(knobs, rng):
    """The layout codes, indexed [x][y], with overlays placed in mirror pairs where the silhouette allows."""
    cells = frozenset(silhouette(knobs))
    fewest, most = knobs.layers
    grid = [[0] * ROWS for _ in range(COLS)]
    for x, y in cells:
        grid[x][y] = fewest + round(PATTERNS[knobs.pattern](cells, x, y) * (most - fewest))
    symmetric = mirrored(cells) == cells
    free = sorted(cells)
    # A lock keeps the cells under it empty until it breaks, so it only caps a column from below.
    lowest = sorted((x, min(y for cx, y in cells if cx == x)) for x in {x for x, _ in cells})
    for kind, count in ((LOCK, knobs.locks), (ICE, knobs.ice)):
        count = min(count, len(cells) // 5)  # small boards would drown in overlays
        placed = 0
        spots = [p for p in lowest if p in free] if kind == LOCK else free
        while placed < count and spots:
            x, y = spots.pop(rng.randrange(len(spots)))
            pair = [(x, y)]
            if symmetric and x != 3 and count - placed >= 2 and (6 - x, y) in spots:
                spots.remove((6 - x, y))
                pair.append((6 - x, y))
            for p in pair:
                if p in free:
                    free.remove(p)
            for px, py in pair:
                grid[px][py] = grid[px][py] * 10 + kind
            placed += len(pair)
    return grid


def layers_of(code):
    return code // 10 if code >= 10 else code


def is_lock(code):
    return code > 0 and code % 10 == LOCK


def code_problem(grid):
    for x in range(COLS):
        for y in range(ROWS):
            c = grid[x][y]
            if c == 0 or 1 <= c <= 3 or (c in (14, 24, 34, 15, 25, 35)):
                continue
            return "cell (%d, %d) has code %d, which the board does not draw or play" % (x, y, c)
    return None


def windows(cells):
    """Every straight line of three cells inside the given set."""
    for x, y in cells:
        for dx, dy in ((1, 0), (0, 1)):
            line = [(x + i * dx, y + i * dy) for i in range(3)]
            if all(p in cells for p in line):
                yield line


def fed(grid, broken):
    """Cells that receive pieces: none lies below a lock that still holds."""
    out = set()
    for x in range(COLS):
        for y in range(ROWS - 1, -1, -1):
            c = grid[x][y]
            if c <= 0:
                continue
            out.add((x, y))
            if is_lock(c) and c >= 11 and (x, y) not in broken:
                break
    return out


def reach(grid):
    """Cells some run can clear, once runs have broken every overlay they can reach."""
    overlays = {(x, y) for x in range(COLS) for y in range(ROWS) if grid[x][y] >= 11}
    broken = set()
    while True:
        supplied = fed(grid, broken)
        plain = {p for p in supplied if p not in overlays or p in broken}
        clearable = {p for line in windows(plain) for p in line}
        newly = {(x, y) for (x, y) in overlays - broken
                 if any((x + dx, y + dy) in clearable for dx, dy in ((0, 1), (1, 0), (0, -1), (-1, 0)))}
        if not newly:
            return clearable
        broken |= newly


def problems(grid):
    """Why a map would be unplayable, or nothing."""
    found = []
    bad_code = code_problem(grid)
    if bad_code:
        return [bad_code]
    cells = {(x, y) for x in range(COLS) for y in range(ROWS) if grid[x][y] > 0}
    if len(cells) < 30:
        found.append("only %d cells" % len(cells))
    for p in sorted(cells - reach(grid)):
        found.append("no run can ever clear cell (%d, %d)" % p)
    for x in range(COLS):
        column = [y for y in range(ROWS) if (x, y) in cells]
        if not column:
            continue
        if len(column) < 2:
            found.append("column %d has one cell: the star placed there could never move down" % x)
        low = min(column)
        if not any((x, low) in line and line[0][1] == line[2][1] for line in windows(cells)):
            found.append("column %d: no row run can clear its lowest cell under the star" % x)
    if not has_move(first_fill(grid)):
        found.append("the first fill can never offer a swap")
    return found


def first_fill(grid):
    """The cells whose pieces can join runs on the first fill."""
    return {(x, y) for (x, y) in fed(grid, set()) if grid[x][y] < 11}


def has_move(plain):
    """A line of three plain cells with a fourth beside it that can be swapped in to complete it."""
    for line in windows(plain):
        for (x, y) in line:
            for dx, dy in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                q = (x + dx, y + dy)
                if q in plain and q not in line:
                    return True
    return False


def text_of(grid):
    return "".join("\t".join(str(grid[x][y]) for x in range(COLS)) + "\n" for y in range(ROWS - 1, -1, -1))


def grid_of(lines):
    grid = [[0] * ROWS for _ in range(COLS)]
    for r, line in enumerate(lines):
        for x, v in enumerate(line.split("\t")):
            grid[x][ROWS - 1 - r] = int(v)
    return grid


def key(grid):
    return tuple(tuple(col) for col in grid)


HOLE_TRIES = 20   # hole patterns tried on a silhouette, first choice first
HOLE_COST = 0.5   # seconds of miss each later hole pattern counts for, so a shape keeps its look when it can


def make_level(world, k, taken, shapes_taken):
    """The knobs and codes of one level: its own silhouette, a layout no other level has, and the holes and
    load of layers and overlays whose predicted time left comes closest to the level's target."""
    knobs = level_knobs(world, k)
    singles = WORLD_HOLES[world]
    start = singles.index(knobs.holes)
    choices = singles[start:] + singles[:start] + [a + "+" + b for a in singles[1:] for b in singles[1:] if a < b]
    for shape in shapes_near(world, k):
        candidates = []
        for holes in choices:
            trial = LevelKnobs(shape, holes, (1, 1), knobs.pattern, 0, 0, knobs.target)
            cells = frozenset(silhouette(trial))
            if cells in shapes_taken or frozenset(mirrored(cells)) in shapes_taken:
                continue
            rank = len({c[2] for c in candidates})
            if rank >= HOLE_TRIES:
                break
            rng = random.Random(1000 * world + k)
            for layers, ice, locks in load_choices(world, k):
                trial = LevelKnobs(shape, holes, layers, knobs.pattern, ice, locks, knobs.target)
                grid = build(trial, rng)
                miss = abs(predicted_time_left(grid) - knobs.target) + HOLE_COST * rank
                candidates.append((miss, len(candidates), cells, trial, grid))
        for _, _, cells, trial, grid in sorted(candidates, key=lambda c: c[:2]):
            if key(grid) not in taken and not problems(grid):
                shapes_taken.add(cells)
                return trial, grid
    raise SystemExit("level %d-%02d (%s): no playable layout" % (world + 1, k + 1, knobs))


def all_levels():
    levels, taken, shapes_taken = [], set(), set()
    for number, lines in INTRO.items():
        grid = grid_of(lines)
        knobs = LevelKnobs("intro", "", (1, max(layers_of(c) for col in grid for c in col)), "-",
                         sum(c % 10 == ICE for col in grid for c in col if c >= 11),
                         sum(c % 10 == LOCK for col in grid for c in col if c >= 11))
        levels.append(("1-%02d" % number, knobs, grid))
        taken |= {key(grid), key(grid[::-1])}
        shapes_taken.add(frozenset((x, y) for x in range(COLS) for y in range(ROWS) if grid[x][y] > 0))
    for world in range(WORLDS):
        for k in range(len(INTRO) if world == 0 else 0, PER_WORLD):
            knobs, grid = make_level(world, k, taken, shapes_taken)
            taken |= {key(grid), key(grid[::-1])}
            levels.append(("%d-%02d" % (world + 1, k + 1), knobs, grid))
    for name, _, grid in levels:
        bad = problems(grid)
        if bad:
            raise SystemExit("%s: %s" % (name, "; ".join(bad)))
    return levels


def world_data(names):
    """The default progress: the first level open, every other closed, as the game's own writer lays it out."""
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<WorldMap xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
           'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">', "  <Maps>"]
    for level, name in enumerate(names, 1):
        out.append('    <Map Level="%d" Name="%s" Locked="%s" Stars="0" HightScore="0" />'
                   % (level, name, "true" if level == 1 else "false"))
    out += ["  </Maps>", "  <key>DATA</key>", "</WorldMap>", ""]
    return "\n".join(out)


def overview(levels):
    """Each map as text: '.' a hole, the layer count, 'i' ice, 'L' a lock (upper case when it holds layers)."""
    def glyph(c):
        if c <= 0:
            return " ."
        if c >= 11:
            return ("i" if c % 10 == ICE else "L") + str(c // 10)
        return " " + str(c)
    out = []
    for i in range(0, len(levels), 6):
        row = levels[i:i + 6]
        out.append("   ".join("%-16s" % name for name, _, _ in row))
        out.append("   ".join("%-16s" % ("%s%s" % (s.shape, "+" + s.holes if s.holes else ""))[:16]
                              for _, s, _ in row))
        out.append("   ".join("%-16s" % ("L%d-%d %s i%d k%d" % (s.layers + (s.pattern[:5], s.ice, s.locks)))
                              for _, s, _ in row))
        for y in range(ROWS - 1, -1, -1):
            out.append("   ".join("%-16s" % "".join(glyph(g[x][y]) for x in range(COLS)) for _, _, g in row))
        out.append("")
    return "\n".join(out)


def sheet(levels, path):
    """A contact sheet PNG: holes dark, layers in deepening blues, ice pale cyan, locks brass."""
    cell, gap, per_row = 8, 10, 18
    bw, bh = COLS * cell, ROWS * cell
    rows = (len(levels) + per_row - 1) // per_row
    width, height = per_row * (bw + gap) + gap, rows * (bh + gap) + gap
    px = [[(24, 22, 40)] * width for _ in range(height)]
    colours = {1: (150, 160, 180), 2: (70, 120, 220), 3: (220, 70, 80)}
    for n, (_, _, grid) in enumerate(levels):
        ox, oy = gap + (n % per_row) * (bw + gap), gap + (n // per_row) * (bh + gap)
        for x in range(COLS):
            for y in range(ROWS):
                c = grid[x][y]
                if c <= 0:
                    continue
                base = colours[layers_of(c)]
                for i in range(1, cell):
                    for j in range(1, cell):
                        colour = base
                        if c >= 11:
                            edge = i in (1, cell - 1) or j in (1, cell - 1)
                            colour = ((200, 245, 255) if c % 10 == ICE else (230, 180, 60)) if edge else base
                        px[oy + (ROWS - 1 - y) * cell + j][ox + x * cell + i] = colour
    raw = b"".join(b"\0" + bytes(v for p in line for v in p) for line in px)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
    with open(path, "wb") as fh:
        fh.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                 + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--overview", help="also write a text overview of every map to this file")
    parser.add_argument("--sheet", help="also write a contact-sheet PNG of every map to this file")
    args = parser.parse_args()
    levels = all_levels()
    os.makedirs(OUT, exist_ok=True)
    for name, _, grid in levels:
        with open(os.path.join(OUT, name + ".txt"), "w") as fh:
            fh.write(text_of(grid))
    with open(os.path.join(OUT, "classic.txt"), "w") as fh:
        fh.write(text_of([[1] * ROWS for _ in range(COLS)]))
    with open(WORLD_DATA, "w") as fh:
        fh.write(world_data([name for name, _, _ in levels]))
    if args.overview:
        with open(args.overview, "w") as fh:
            fh.write(overview(levels))
    if args.sheet:
        sheet(levels, args.sheet)
    print("wrote %d level maps, classic and %s" % (len(levels), WORLD_DATA), file=sys.stderr)


if __name__ == "__main__":
    main()
