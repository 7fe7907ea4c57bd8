#!/usr/bin/env python3
"""Prints which folders of src/ include which, and checks that the floors point one way.

The game's folders stand in floors: core, then the catalogues, then the scene, then the feature
folders (shops, menus, collections, daily, prestige, online, tiered), then the top: the files
at the top of src/, the screen table and the game's composition. A file may include its own folder and the floors below it; a
feature folder may include another feature folder, but never one that includes it back.

    scripts/include-matrix.py [--check] [--source DIR]

The matrix has one row per including folder and one column per included folder, counting the
include lines. Below it every include that points up a floor is named with its file and line,
then every pair of folders that include each other. With --check the script fails when there is
one of either.
"""

import argparse
import os
import re
import sys

FLOORS = [
    ["core"],
    ["catalogue"],
    ["scene"],
    ["shops", "menus", "collections", "daily", "prestige", "online", "tiered"],
    ["top"],
]
# Outside src/: the engine below everything, the harness above everything.
BELOW = ["platform"]
ABOVE = ["app", "tests"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_of(folder):
    if folder in BELOW:
        return -1
    for i, floor in enumerate(FLOORS):
        if folder in floor:
            return i
    if folder in ABOVE:
        return len(FLOORS)
    return None


def folder_of(src, path):
    """The folder a file of src/ belongs to ("top" for the files at the top)."""
    rel = os.path.relpath(path, src)
    parts = rel.split(os.sep)
    return "top" if len(parts) == 1 else parts[0]


def resolve(root, src, including, name):
    """The folder an include line names, or None for a header outside the project."""
    here = os.path.dirname(including)
    for base in (here, src, root):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            if candidate.startswith(src + os.sep):
                return folder_of(src, candidate)
            rel = os.path.relpath(candidate, root).split(os.sep)
            return rel[0] if len(rel) > 1 else None
    return None


def scan(root):
    src = os.path.join(root, "src")
    edges = []  # (from folder, to folder, file, line number)
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(root, src, path, m.group(1))
                    if target is None:
                        continue
                    edges.append((folder_of(src, path), target, os.path.relpath(path, root), number))
    return edges


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail on an upward include or a two-way pair")
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the source folder (default: the one this script is in)")
    opts = parser.parse_args()
    root = os.path.normpath(os.path.abspath(opts.source))
    edges = scan(root)

    order = BELOW + [f for floor in FLOORS for f in floor] + ABOVE
    counts = {}
    for a, b, _, _ in edges:
        counts[(a, b)] = counts.get((a, b), 0) + 1
    rows = [f for f in order if any(a == f for a, _ in counts)]
    cols = [f for f in order if any(b == f for _, b in counts)]
    width = max(len(f) for f in rows + cols)
    print("includes (row includes column):")
    print(" " * width + "".join(f"{c[:6]:>7}" for c in cols))
    for r in rows:
        cells = "".join(f"{counts.get((r, c), 0) or '.':>7}" for c in cols)
        print(f"{r:<{width}}{cells}")

    upward = [e for e in edges if e[0] != e[1] and floor_of(e[1]) is not None and floor_of(e[0]) is not None
              and floor_of(e[1]) > floor_of(e[0])]
    unknown = sorted({e[0] for e in edges if floor_of(e[0]) is None} |
                     {e[1] for e in edges if floor_of(e[1]) is None})
    pairs = sorted({tuple(sorted((a, b))) for (a, b) in counts if a != b and (b, a) in counts})

    print(f"\nupward includes: {len(upward)}")
    for a, b, path, number in upward:
        print(f"  {path}:{number}  {a} -> {b}")
    print(f"\ntwo-way pairs: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}  ({counts[(a, b)]} and {counts[(b, a)]} includes)")
    if unknown:
        print(f"\nfolders on no floor: {', '.join(unknown)}")

    if opts.check and (upward or pairs or unknown):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
