#!/usr/bin/python3
"""Picture checks for the window tests.

  picture_stats.py coverage FILE        share of pixels in the eight commonest colours
  picture_stats.py diff FILE_A FILE_B   share of pixels that differ between two pictures
Prints one number from 0 to 1.
"""
import sys
from collections import Counter

from PIL import Image


def pixels(path):
    return list(Image.open(path).convert("RGB").getdata())


def main(argv):
    if len(argv) == 3 and argv[1] == "coverage":
        px = pixels(argv[2])
        top = sum(n for _, n in Counter(px).most_common(8))
        print(f"{top / len(px):.4f}")
        return 0
    if len(argv) == 4 and argv[1] == "diff":
        a, b = pixels(argv[2]), pixels(argv[3])
        if len(a) != len(b):
            print("1.0000")
            return 0
        print(f"{sum(1 for p, q in zip(a, b) if p != q) / len(a):.4f}")
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
