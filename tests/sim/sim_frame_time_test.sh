#!/usr/bin/env bash
# The same seeds at 60 and at 15 frames a second play the same matches: the
# same level, winner, moves, recipes, likes and final board. The ranges hold
# matches where a recipe's conversion, shuffle or swap plays while the
# computer is ready to move, and seeds whose conversion once left holes in the
# board's picture ("Null Tile"): none may log it.
set -euo pipefail
sim="$1"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for range in "1 40" "86 10" "133 1" "228 1" "265 1" "510 1"; do
    read -r seed count <<<"$range"
    at60="$("$sim" --seed "$seed" --matches "$count" 2>"$log" | grep '^match [0-9]')"
    if grep -q "Null Tile" "$log"; then
        echo "seeds from $seed left a hole in the board's picture:"; grep "Null Tile" "$log" | head -3
        exit 1
    fi
    at15="$("$sim" --seed "$seed" --matches "$count" --dt 0.0666667 2>"$log" | grep '^match [0-9]')"
    if grep -q "Null Tile" "$log"; then
        echo "seeds from $seed at 1/15 left a hole in the board's picture"; exit 1
    fi
    [ "$(echo "$at60" | wc -l)" -eq "$count" ] || { echo "missing match lines"; exit 1; }
    if [ "$at60" != "$at15" ]; then
        echo "seeds from $seed differ between 1/60 and 1/15:"
        diff <(echo "$at60") <(echo "$at15") || true
        exit 1
    fi
done
# A frame time also reads as a fraction; one out of range or malformed is refused.
a="$("$sim" --seed 5 --matches 3 --dt 0.0666667 | grep '^match [0-9]')"
b="$("$sim" --seed 5 --matches 3 --dt 1/15 | grep '^match [0-9]')"
[ "$a" = "$b" ] || { echo "--dt 1/15 plays other matches than --dt 0.0666667"; exit 1; }
for bad in 1/0 1/5 /15 1/ 1/15x; do
    if "$sim" --matches 1 --dt "$bad" >/dev/null 2>&1; then
        echo "--dt $bad was accepted"; exit 1
    fi
done
echo "same matches at 1/60 and 1/15"
