#!/usr/bin/env python3
"""Puts the page together beside the built program: the page's files, the service worker stamped with the
build's digest (so an update replaces the offline copy) and gzip copies that the server sends when asked."""
import gzip
import hashlib
import shutil
import sys
from pathlib import Path

PAGE_FILES = ["index.html", "page.js", "manifest.webmanifest"]
# The program with threads and the one without, for pages that are not cross-origin isolated.
BUILDS = ["starfall.js", "starfall.worker.js", "starfall.wasm", "starfall-single.js", "starfall-single.wasm"]
ICONS = ["starfall-192.png", "starfall-512.png", "starfall-maskable-512.png"]  # rasterised by the build
COMPRESSED = [".js", ".wasm", ".data", ".html", ".webmanifest", ".svg"]


def main(source: Path, icon: Path, out: Path) -> None:
    for name in PAGE_FILES:
        shutil.copyfile(source / name, out / name)
    shutil.copyfile(icon, out / "starfall.svg")
    digest = hashlib.sha256()
    for name in [*BUILDS, "starfall-data.js", "starfall.data", *PAGE_FILES, *ICONS]:
        digest.update((out / name).read_bytes())
    worker = (source / "sw.js").read_text().replace("@STARFALL_WEB_VERSION@", digest.hexdigest()[:16])
    (out / "sw.js").write_text(worker)
    for path in out.iterdir():
        if path.suffix in COMPRESSED or path.name == "sw.js":
            packed = path.with_name(path.name + ".gz")
            packed.write_bytes(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]))
