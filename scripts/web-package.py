#!/usr/bin/env python3
"""Puts the page (web/) beside the built module in build/web/, rasterises the icons, and stamps one build id
into app.js, sw.js and build.json. The id is a hash of every file served, so any change makes a new build
that the service worker takes whole at the next load.

    web-package.py SITE_DIR PAGE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

ICONS = [("icon.svg", "icon-180.png", 180), ("icon.svg", "icon-192.png", 192), ("icon.svg", "icon-512.png", 512),
         ("icon-maskable.svg", "icon-maskable-512.png", 512)]
STAMPED = ("app.js", "sw.js")
# Files the page downloads before the game starts (with the progress bar); the data packages are found by name.
MODULE_FILES = ("vexoria.js", "vexoria.wasm")
# Never served as part of a build.
SKIP = {"build.json", "build-id.txt"}


def site_files(site):
    out = []
    for folder, _, names in os.walk(site):
        for n in names:
            rel = os.path.relpath(os.path.join(folder, n), site).replace(os.sep, "/")
            if rel not in SKIP and not rel.endswith((".gz", ".tmp")):
                out.append(rel)
    return sorted(out)


def main():
    site, page = sys.argv[1], sys.argv[2]
    for m in MODULE_FILES:
        if not os.path.isfile(os.path.join(site, m)):
            sys.exit(f"web-package: {m} is missing in the site folder (build it first)")
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    for n in os.listdir(page):
        src = os.path.join(page, n)
        if os.path.isfile(src):
            shutil.copyfile(src, os.path.join(site, n))
    for svg, png, size in ICONS:
        out = os.path.join(site, "icons", png)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out,
                        os.path.join(page, "icons", svg)], check=True)

    files = site_files(site)
    lazy = [f for f in files if f.startswith("fonts/")]
    # The id covers every file with the stamped ones as they are before stamping, so it is the same for the
    # same sources however often they are packaged.
    h = hashlib.sha256()
    for f in files:
        src = os.path.join(page, f) if f in STAMPED else os.path.join(site, f)
        h.update(f.encode() + b"\0")
        with open(src, "rb") as fh:
            h.update(hashlib.sha256(fh.read()).digest())
    build_id = h.hexdigest()[:16]

    precache = [f for f in files if f not in lazy] + ["build.json"]
    for name in STAMPED:
        with open(os.path.join(page, name), encoding="utf-8") as fh:
            text = fh.read()
        text = text.replace("__VX_BUILD_ID__", build_id)
        text = text.replace("/*__VX_FILES__*/[]", json.dumps(precache))
        text = text.replace("/*__VX_LAZY__*/[]", json.dumps(lazy))
        with open(os.path.join(site, name), "w", encoding="utf-8") as fh:
            fh.write(text)

    sizes, gz = {}, {}
    for f in files:
        with open(os.path.join(site, f), "rb") as fh:
            data = fh.read()
        sizes[f] = len(data)
        gz[f] = len(gzip.compress(data, 6))
    preload = list(MODULE_FILES) + [f for f in files if f.endswith(".data") and "/" not in f]
    info = {"id": build_id, "preload": preload, "lazy": lazy, "sizes": sizes, "gzipSizes": gz}
    with open(os.path.join(site, "build.json"), "w", encoding="utf-8") as fh:
        json.dump(info, fh, indent=1, sort_keys=True)
    first = sum(gz[f] for f in files if f not in lazy)
    print(f"web-package: build {build_id}, first start {first / 1048576:.2f} MB gzip, {len(lazy)} on-demand files")


if __name__ == "__main__":
    main()
