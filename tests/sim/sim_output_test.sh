#!/usr/bin/env bash
# Two matches: one result line each in the documented format, then the
# throughput line.
set -euo pipefail
sim="$1"
out="$("$sim" --matches 2 --seed 4242)"
echo "$out"
match='^match [12] seed [0-9]+ level [0-7]/[0-9]+ [0-9]+x[0-9]+ winner (A|B|none) moves [0-9]+ recipes [0-9]+ likes [0-9]+ [0-9]+ hash [0-9a-f]{16}$'
[ "$(echo "$out" | grep -cE "$match")" -eq 2 ] || { echo "expected two match lines"; exit 1; }
echo "$out" | sed -n 3p | grep -qE '^matches 2 frames [0-9]+ seconds [0-9.]+ matches/s [0-9.]+$' \
  || { echo "expected the throughput line last"; exit 1; }
[ "$(echo "$out" | wc -l)" -eq 3 ] || { echo "expected three lines"; exit 1; }
