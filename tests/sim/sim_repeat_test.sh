#!/usr/bin/env bash
# The same seed, run in two processes, ends on the same board; the moves it
# recorded, replayed, end there too; a malformed move list names its line.
set -euo pipefail
sim="$1"
work="$2"
mkdir -p "$work"
first="$("$sim" --matches 1 --seed 977 --record "$work/moves.txt" | grep '^match [0-9]')"
second="$("$sim" --matches 1 --seed 977 | grep '^match [0-9]')"
echo "$first"
[ "$first" = "$second" ] || { echo "two runs differ: $second"; exit 1; }
replayed="$("$sim" --seed 977 --replay "$work/moves.txt" | grep '^match [0-9]')"
[ "${first##* hash }" = "${replayed##* hash }" ] || { echo "replay differs: $replayed"; exit 1; }

printf 'swap 1 1 1 2\nswap 1 x 2\n# fine\nrecipe\n' > "$work/bad.txt"
set +e
err="$("$sim" --seed 977 --replay "$work/bad.txt" 2>&1 >/dev/null)"
code=$?
set -e
[ "$code" -eq 2 ] || { echo "expected exit 2, got $code"; exit 1; }
echo "$err" | grep -q 'bad.txt:2:' || { echo "line 2 not named: $err"; exit 1; }
echo "$err" | grep -q 'bad.txt:4:' || { echo "line 4 not named: $err"; exit 1; }
