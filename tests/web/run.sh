#!/usr/bin/env bash
# Builds the browser version, serves it on loopback and plays it by touch in headless Chromium (play_session.mjs),
# then runs its IP-country lookups against a country service of the test's own (country_lookup.mjs) and the build
# without threads on a page served without the cross-origin isolation headers (without_isolation.mjs).
# Skips, saying why, only when the compiler cannot be installed on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/packages.sh
STARFALL_PACKAGES=("${STARFALL_WEB_PACKAGES[@]}")
if ! install_missing_packages || ! command -v emcc > /dev/null; then
  echo "SKIP: emscripten cannot be installed here (apt-get install emscripten failed), so there is no browser build to test"
  exit 77
fi
scripts/web --build-only

# The browser driver and a PNG reader from npm, kept in build/ for the next run.
modules=$root/build/web-test
if [ ! -d "$modules/node_modules/playwright-core" ] || [ ! -d "$modules/node_modules/pngjs" ]; then
  mkdir -p "$modules"
  (cd "$modules" && npm install --no-audit --no-fund --silent playwright-core@1 pngjs@7)
fi

# Serves build/web on a free loopback port, with the serve.py options given after the name of the variable that
# gets its address.
logs=()
servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2> /dev/null; done; rm -f "${logs[@]}"' EXIT
serve() {
  local name=$1 log address=""
  shift
  log=$(mktemp)
  logs+=("$log")
  python3 web/serve.py --port 0 --quiet "$@" build/web > "$log" 2>&1 &
  servers+=($!)
  for _ in $(seq 50); do
    address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" || true)
    [ -n "$address" ] && break
    sleep 0.1
  done
  [ -n "$address" ] || { cat "$log"; echo "FAIL: the page server did not start" >&2; exit 1; }
  printf -v "$name" '%s' "$address"
}
serve url
serve plain --without-isolation
shots=$root/build/web-test/shots
mkdir -p "$shots"
node tests/web/play_session.mjs "$url" "$shots" "$modules"
node tests/web/country_lookup.mjs "$url" "$shots" "$modules"
node tests/web/without_isolation.mjs "$plain" "$shots" "$modules"
echo "Screenshots in $shots"
