#!/usr/bin/env bash
# Builds the Debian package and the tarball from this build tree, unpacks the package into a scratch root
# and starts the installed game there with no display: it must find its own resources and draw the home
# screen.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/starfall_*.deb)
tarball=$(ls "$scratch"/out/starfall-*.tar.gz)

listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/starfall ./usr/bin/starfall-sim ./usr/share/applications/starfall.desktop \
            ./usr/share/metainfo/starfall.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/starfall.svg \
            ./usr/share/icons/hicolor/48x48/apps/starfall.png ./usr/share/icons/hicolor/512x512/apps/starfall.png \
            ./usr/share/man/man6/starfall.6.gz ./usr/share/man/man6/starfall-sim.6.gz \
            ./usr/share/starfall/Resources/Maps/1-01.txt; do
  grep -qF " $path" <<<"$listing" || { echo "the package lacks $path"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2-image || { echo "the package does not depend on SDL2_image"; exit 1; }
tar -tzf "$tarball" | grep -q '/bin/starfall$' || { echo "the tarball lacks bin/starfall"; exit 1; }

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
mkdir -p "$scratch/data"
env -u STARFALL_RESOURCES SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STARFALL_DATA_DIR="$scratch/data" \
  "$root/usr/bin/starfall" --frames 400 --seed 3 --screenshot "$scratch/home.png" > "$scratch/run.log" 2>&1 ||
  { cat "$scratch/run.log"; exit 1; }
# A PNG's header holds its width and height; a drawn home screen compresses to far more than a flat one.
size=$(od -An -tx1 -j16 -N8 "$scratch/home.png" | tr -d ' \n')
[ "$size" = "0000021c000003c0" ] || { echo "the screenshot is not 540x960: $size"; exit 1; }
[ "$(stat -c %s "$scratch/home.png")" -gt 100000 ] || { echo "the home screen was not drawn"; exit 1; }
"$root/usr/bin/starfall-sim" map --map "$root/usr/share/starfall/Resources/Maps/1-01.txt" > /dev/null
"$root/usr/bin/starfall" --version | grep -q '^starfall '
echo "package ok: $(basename "$deb"), $(basename "$tarball")"
