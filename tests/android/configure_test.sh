#!/usr/bin/env bash
# Configures the game as SDL's Android project would include it, under the stand-in toolchain file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$here" -B "$scratch" -DCMAKE_TOOLCHAIN_FILE="$here/standin-toolchain.cmake" \
      -DSTARFALL_SOURCE_DIR="$here/../.." > "$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; exit 1; }
grep -q "Build files have been written" "$scratch/configure.log"
echo "android configure ok"
