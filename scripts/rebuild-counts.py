#!/usr/bin/env python3
"""Counts the translation units that a touch of a header rebuilds.

Reads the compiler's dependency files of a finished build (the `.o.d` files that the
Makefile generator leaves next to each object, listed through compile_commands.json) and
prints, for each header, how many of the build's translation units include it, directly or
not. With no header named, the three that most of the tree hangs from are counted.

    scripts/rebuild-counts.py [--build DIR] [--max HEADER=FRACTION ...] [HEADER ...]

`--max platform/display.h=0.4` makes the script fail when that header reaches more than
that share of the units, so a header that grows heavy again is noticed.
"""

import argparse
import json
import os
import shlex
import sys

DEFAULT_HEADERS = ["platform/display.h", "platform/engine.h", "src/core/runtime.h"]


def object_of(entry):
    if "output" in entry:
        return entry["output"]
    args = entry.get("arguments") or shlex.split(entry["command"])
    for i, arg in enumerate(args[:-1]):
        if arg == "-o":
            return args[i + 1]
    return None


def dependencies(depfile, directory):
    """The files a dependency file names, as absolute normalised paths."""
    with open(depfile, encoding="utf-8", errors="replace") as f:
        text = f.read().replace("\\\n", " ")
    files = set()
    for line in text.splitlines():
        if ":" not in line:
            continue
        # `target: dep dep ...`; spaces inside names are escaped with a backslash.
        _, _, deps = line.partition(": ")
        for name in deps.replace("\\ ", "\0").split():
            name = name.replace("\0", " ")
            files.add(os.path.normpath(os.path.join(directory, name)))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--max", action="append", default=[], metavar="HEADER=FRACTION",
                        help="fail when HEADER reaches more than FRACTION of the units")
    parser.add_argument("headers", nargs="*", help="headers, relative to the source folder")
    opts = parser.parse_args()

    source = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    commands = os.path.join(opts.build, "compile_commands.json")
    try:
        with open(commands, encoding="utf-8") as f:
            entries = json.load(f)
    except OSError as e:
        sys.exit(f"{commands}: {e.strerror} (configure and build first)")

    units = {}
    missing = 0
    for entry in entries:
        obj = object_of(entry)
        if not obj:
            continue
        directory = entry["directory"]
        depfile = os.path.join(directory, obj + ".d")
        if not os.path.exists(depfile):
            missing += 1
            continue
        units[os.path.normpath(os.path.join(directory, entry["file"]))] = dependencies(depfile, directory)
    if not units:
        sys.exit(f"no dependency files under {opts.build} (build with the Makefile generator first)")
    if missing:
        print(f"note: {missing} units have no dependency file yet and are left out", file=sys.stderr)

    limits = {}
    for item in opts.max:
        header, _, fraction = item.partition("=")
        limits[header] = float(fraction)
    headers = opts.headers or DEFAULT_HEADERS
    for header in limits:
        if header not in headers:
            headers.append(header)

    total = len(units)
    failed = False
    width = max(len(h) for h in headers)
    for header in headers:
        path = os.path.normpath(os.path.join(source, header))
        count = sum(1 for deps in units.values() if path in deps)
        line = f"{header:<{width}}  {count:4d} of {total} units ({100.0 * count / total:.0f} %)"
        if header in limits and count > limits[header] * total:
            line += f"  more than {limits[header]:.3g} of the units"
            failed = True
        print(line)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
