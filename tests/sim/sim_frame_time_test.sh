#!/usr/bin/env bash
# The same seeds at 60 and at 15 frames a second play the same matches: the
# same level, winner, moves, recipes, likes and final board. The ranges hold
# matches where the computer moves while a recipe's conversion still plays.
set -euo pipefail
sim="$1"
for range in "1 40" "86 10" "133 1"; do
    read -r seed count <<<"$range"
    at60="$("$sim" --seed "$seed" --matches "$count" | grep '^match [0-9]')"
    at15="$("$sim" --seed "$seed" --matches "$count" --dt 0.0666667 | grep '^match [0-9]')"
    [ "$(echo "$at60" | wc -l)" -eq "$count" ] || { echo "missing match lines"; exit 1; }
    if [ "$at60" != "$at15" ]; then
        echo "seeds from $seed differ between 1/60 and 1/15:"
        diff <(echo "$at60") <(echo "$at15") || true
        exit 1
    fi
done
echo "same matches at 1/60 and 1/15"
