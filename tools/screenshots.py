"""Saves screenshots of every screen at phone, tall-phone and desktop window sizes, and of play's effects.

Run from the repo root after building: python3 tools/screenshots.py [--game build/debug/apps/starfall/starfall]
[--out shots]. Each picture is written as <out>/<size>-<screen>.png.
"""
# The taps are placed where the 540 x 960 design puts each button; on a narrower window the game shrinks the
# fitted panels about their own origins, so the taps move with them.

import argparse
import os
import subprocess
import sys
import tempfile

SIZES = {"540x960": (540, 960), "1080x2340": (1080, 2340), "1280x720": (1280, 720)}
PIXELS_PER_UNIT = 75.0  # design pixels per world unit: 960 over the camera's 12.8
DESIGN_RATIO = 540.0 / 960.0

# A tap: design pixel on the 540 x 960 screen, and the world origin its panel is scaled about (None: not fitted).
HOME = (0.0, 0.0)
WORLDS = (0.0, -0.8)
LEVELS = (-0.7, 3.3)
HUD = (0.0, 5.35)

# The screens, as one session: (frame of the tap, tap or None, frame of the shot, name).
SESSION = [
    (None, None, 400, "home"),
    (410, ((82, 720), HOME), 480, "settings"),
    (490, ((270, 615), HOME), 540, "home-again"),
    (550, ((270, 457), HOME), 620, "worlds"),
    (630, ((270, 517), WORLDS), 700, "levels"),
    (710, ((112, 223), LEVELS), 960, "play"),
    (1000, ((476, 79), HUD), 1060, "paused"),
]

# Seeded plays from their start: (flags, [(name, frame)]): a level's board filling, its first clears and the
# hint, a classic board whose opening cascade runs long enough for a call-out, a board of ice and locks, and the
# autoplayer's game of level 5, whose swaps form a colour bomb, sweep its colour, fire a row lightning and set
# off a blast at these frames under the fixed seed.
PLAYS = [(["--play", "5"], [("play-start", 240), ("play-clear", 290), ("play-cascade", 330), ("play-hint", 640)]),
         (["--play", "classic"], [("classic-cascade", 330)]),
         (["--play", "224"], [("play-ice-and-locks", 300)]),
         (["--play", "5", "--autoplay"],
          [("special-forming", 393), ("colour-sweep", 535), ("line-lightning", 1747), ("blast", 2377)])]


def fit_scale(width, height):
    return min(1.0, (width / height) / DESIGN_RATIO)


def place(tap, width, height):
    (x, y), origin = tap
    s = fit_scale(width, height)
    wx, wy = (x - 270) / PIXELS_PER_UNIT, (480 - y) / PIXELS_PER_UNIT
    if origin is not None:
        wx, wy = origin[0] + (wx - origin[0]) * s, origin[1] + (wy - origin[1]) * s
    return round(270 + wx * PIXELS_PER_UNIT), round(480 - wy * PIXELS_PER_UNIT)


def run(game, size, script_lines, extra, data):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("\n".join(script_lines) + "\n")
    env = dict(os.environ, STARFALL_DATA_DIR=data, STARFALL_ADS="off", SDL_VIDEODRIVER="offscreen",
               SDL_AUDIODRIVER="dummy")
    try:
        result = subprocess.run([game, "--window", size, "--seed", "3", "--input", script.name] + extra,
                                env=env, capture_output=True, text=True, timeout=300)
    finally:
        os.unlink(script.name)
    if result.returncode != 0:
        sys.exit("starfall failed at %s:\n%s" % (size, result.stderr[-2000:]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join("build", "debug", "apps", "starfall", "starfall"))
    parser.add_argument("--out", default="shots")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    out = os.path.abspath(args.out)
    for size, (width, height) in SIZES.items():
        with tempfile.TemporaryDirectory() as data:
            lines = []
            for tap_frame, tap, shot_frame, name in SESSION:
                if tap is not None:
                    x, y = place(tap, width, height)
                    lines += ["%d press %d %d" % (tap_frame, x, y), "%d release" % (tap_frame + 2)]
                lines.append("%d shot %s" % (shot_frame, os.path.join(out, "%s-%s.png" % (size, name))))
            lines.append("%d quit" % (SESSION[-1][2] + 1))
            run(args.game, size, lines, [], data)
        for flags, shots in PLAYS:
            with tempfile.TemporaryDirectory() as data:
                lines = ["%d shot %s" % (frame, os.path.join(out, "%s-%s.png" % (size, name))) for name, frame in shots]
                lines.append("%d quit" % (shots[-1][1] + 1))
                run(args.game, size, lines, flags, data)
    print("saved the screenshots in", out)


if __name__ == "__main__":
    main()
