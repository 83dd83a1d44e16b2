"""Saves screenshots of every screen and dialog at phone, tall-phone, desktop and tablet window sizes, in
English and German, and of play's effects.

Run from the repo root after building: python3 tools/screenshots.py [--game build/release/apps/starfall/starfall]
[--out shots] [--sizes 540x960,...] [--languages en,de] [--jobs N]. Each picture is written as
<out>/<language>-<size>-<screen>.png.
"""
# The taps are placed where the 540 x 960 design puts each button; on a narrower window the game shrinks the
# fitted objects about their own origins, so the taps move with them.

import argparse
import http.server
import os
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

SIZES = {"540x960": (540, 960), "1080x2340": (1080, 2340), "1280x720": (1280, 720), "768x1024": (768, 1024)}
LANGUAGES = {"en": "en_GB.UTF-8", "de": "de_DE.UTF-8"}
PIXELS_PER_UNIT = 75.0  # design pixels per world unit: 960 over the camera's 12.8
DESIGN_RATIO = 540.0 / 960.0

# The world origins the fitted objects shrink about (None: not fitted).
MIDDLE = (0.0, 0.0)  # the home menu, the world pages, the dialogs and the app's panels
LEVELS = (0.0, 3.3)
HUD = (0.0, 5.35)
SWIPE, SWIPE_BACK = ("swipe", -120), ("swipe", 120)  # a sideways drag of that many pixels

# The way through the screens, as one session: (frame of the step, a tap (design pixel, origin), a swipe, "back"
# or None, frame of the shot, name or None). The country service says the player is in Germany, so the privacy
# settings ask in the consent window.
SCREENS = [
    (None, None, 400, "home"),
    (410, ((82, 720), MIDDLE), 480, "settings"),
    (490, ((270, 619), MIDDLE), 540, None),
    (550, ((158, 720), MIDDLE), 610, "privacy"),
    (620, ((270, 544), MIDDLE), 690, "consent"),
    (700, ((158, 622), MIDDLE), 730, None),
    (740, ((352, 638), MIDDLE), 760, None),
    (770, ((270, 457), MIDDLE), 840, "world-1"),
    (850, SWIPE, 920, "world-2"),
    (930, SWIPE, 1000, "world-3"),
    (1010, ((270, 517), MIDDLE), 1030, "world-locked"),
    (1040, "back", 1100, "home-over-worlds"),
    (1110, ((270, 457), MIDDLE), 1140, None),
    (1150, SWIPE_BACK, 1200, None),
    (1210, SWIPE_BACK, 1260, None),
    (1270, ((270, 517), MIDDLE), 1340, "levels"),
    (1350, ((218, 223), LEVELS), 1370, "level-locked"),
    (1380, ((112, 223), LEVELS), 1480, "level-start"),
    (None, None, 1680, "play"),
    (1690, ((476, 79), HUD), 1750, "paused"),
]

# Seeded plays from their start: (flags, [(name, frame)], ads on). A level's board filling, its first clears and
# the hint; a classic board whose opening cascade runs long enough for a call-out; a board of ice and locks; the
# autoplayer's game of level 5, whose swaps form a colour bomb, sweep its colour, fire a row lightning, set off a
# blast and win at these frames under the fixed seed; level 1 left alone until its clock runs out; the
# autoplayer's classic game of seed 2, which runs out of moves at frame 3962 (the later shot catches its end
# should a message come before the dialog).
PLAYS = [(["--play", "5"], [("play-start", 240), ("play-clear", 290), ("play-cascade", 330), ("play-hint", 640)]),
         (["--play", "classic"], [("classic-cascade", 330)]),
         (["--play", "224"], [("play-ice-and-locks", 300)]),
         (["--play", "5", "--autoplay"],
          [("special-forming", 393), ("colour-sweep", 535), ("line-lightning", 1747), ("blast", 2377),
           ("win", 3200), ("win-counted", 3240)]),
         (["--play", "1"], [("lose", 12420)]),
         (["--play", "classic", "--autoplay", "--seed", "2"], [("classic-end", 3990), ("classic-end-later", 4040)])]

# With adverts on and a country outside the consent list: five restarts from the pause dialog, the fifth of which
# brings the advert card. The banner shows under the board of the level started again, once the adverts have
# started.
ADVERTS = []
for at in [420, 820, 1020, 1220, 1420]:
    ADVERTS += [(at, ((476, 79), HUD), None, None), (at + 40, ((379, 596), MIDDLE), None, None)]
ADVERTS.insert(2, (None, None, 800, "banner"))
ADVERTS.append((None, None, 1520, "advert-card"))


def fit_scale(width, height):
    return min(1.0, (width / height) / DESIGN_RATIO)


def place(tap, width, height):
    (x, y), origin = tap
    s = fit_scale(width, height)
    wx, wy = (x - 270) / PIXELS_PER_UNIT, (480 - y) / PIXELS_PER_UNIT
    if origin is not None:
        wx, wy = origin[0] + (wx - origin[0]) * s, origin[1] + (wy - origin[1]) * s
    return round(270 + wx * PIXELS_PER_UNIT), round(480 - wy * PIXELS_PER_UNIT)


def session_lines(steps, width, height, prefix):
    lines = []
    for step_frame, step, shot_frame, name in steps:
        if step == "back":
            lines.append("%d back" % step_frame)
        elif step in (SWIPE, SWIPE_BACK):
            lines += ["%d press 270 300" % step_frame, "%d move %d 300" % (step_frame + 2, 270 + step[1]),
                      "%d release" % (step_frame + 4)]
        elif step is not None:
            x, y = place(step, width, height)
            lines += ["%d press %d %d" % (step_frame, x, y), "%d release" % (step_frame + 2)]
        if name:
            lines.append("%d shot %s-%s.png" % (shot_frame, prefix, name))
    last = max(f for s in steps for f in (s[0] or 0, s[2] or 0))
    lines.append("%d quit" % (last + 1))
    return lines


class CountryService(http.server.BaseHTTPRequestHandler):
    """The first IP-country service's answer: the country is the last part of the asked path."""

    def do_GET(self):
        body = ("127.0.0.1<br>%s<br>" % self.path.strip("/").upper()).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def run(game, size, lines, flags, locale, ads, country):
    with tempfile.TemporaryDirectory() as data, tempfile.NamedTemporaryFile("w", suffix=".txt") as script:
        script.write("\n".join(lines) + "\n")
        script.flush()
        env = dict(os.environ, STARFALL_DATA_DIR=data, XDG_CONFIG_HOME=data, SDL_VIDEODRIVER="offscreen",
                   SDL_AUDIODRIVER="dummy", LANG=locale, LC_ALL=locale, LC_MESSAGES=locale,
                   STARFALL_IP_SERVICE_1=country, STARFALL_ADS="off")
        if ads:
            del env["STARFALL_ADS"]
        arguments = [game, "--window", size, "--seed", "3", "--input", script.name] + flags
        # A later --seed wins, so a play may bring its own.
        result = subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=1800)
    if result.returncode != 0:
        sys.exit("starfall failed at %s %s:\n%s" % (size, flags, result.stderr[-2000:]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join("build", "release", "apps", "starfall", "starfall"))
    parser.add_argument("--out", default="shots")
    parser.add_argument("--sizes", default=",".join(SIZES))
    parser.add_argument("--languages", default=",".join(LANGUAGES))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    out = os.path.abspath(args.out)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), CountryService)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    service = "http://127.0.0.1:%d/" % server.server_address[1]
    runs = []
    for language in args.languages.split(","):
        for size in args.sizes.split(","):
            width, height = SIZES[size]
            prefix = os.path.join(out, "%s-%s" % (language, size))
            runs.append((size, session_lines(SCREENS, width, height, prefix), [], language, True, service + "de"))
            runs.append((size, session_lines(ADVERTS, width, height, prefix), ["--play", "1"], language, True,
                         service + "us"))
            for flags, shots in PLAYS:
                steps = [(None, None, frame, name) for name, frame in shots]
                runs.append((size, session_lines(steps, width, height, prefix), flags, language, False,
                             service + "us"))
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for job in [pool.submit(run, args.game, size, lines, flags, LANGUAGES[language], ads, country)
                    for size, lines, flags, language, ads, country in runs]:
            job.result()
    server.shutdown()
    print("saved the screenshots in", out)


if __name__ == "__main__":
    main()
