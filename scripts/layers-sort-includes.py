#!/usr/bin/env python3
"""Sorts each run of quote includes in the given files (or in every file
that differs from a git revision: --since REV), as the rewrite of include
paths leaves them. A file's own header, first and alone, stays first."""
import re
import subprocess
import sys

QUOTE = re.compile(r'^#include "[^"]+"\s*$')


def sort_file(path):
    stem = path.rsplit("/", 1)[-1].rsplit(".", 1)[0].removesuffix("_test")
    own = lambda l: l.split('"')[1].rsplit("/", 1)[-1] == stem + ".h"
    lines = open(path, encoding="utf-8").read().split("\n")
    out, run = [], []
    for line in lines + [None]:
        if line is not None and QUOTE.match(line):
            run.append(line)
            continue
        if run:
            out.extend(sorted(run, key=lambda l: (not own(l), l.split('"')[1])))
            run = []
        if line is not None:
            out.append(line)
    new = "\n".join(out)
    if new != "\n".join(lines):
        open(path, "w", encoding="utf-8").write(new)


def main():
    args = sys.argv[1:]
    if args[:1] == ["--since"]:
        names = subprocess.run(["git", "diff", "--name-only", "--diff-filter=AMR", args[1]],
                               capture_output=True, text=True, check=True).stdout.split()
        args = [n for n in names if n.endswith((".h", ".cpp"))]
    for path in args:
        sort_file(path)


if __name__ == "__main__":
    main()
