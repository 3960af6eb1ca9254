#!/usr/bin/env bash
# Two SDL2 windows under a virtual X server find each other through the game
# server on 127.0.0.1 and play one online match: each window's script clicks
# Play on the start-up screen, the search opens from the hub, the local
# player's moves are swipes of the pointer across the board chosen by the
# computer's choice (--autoplay-swipes), and every half second the window is
# photographed; the pictures of the search, the versus screen and a turn in
# mid-match are kept for both windows.
# Usage: two_windows_test.sh GAME SERVER ASSETS WORK [SHOTS-FOLDER]
set -u
. "$(dirname "$0")/two_windows.sh"
two_window_test "two windows" "$@"

frames=7200
for i in 1 2; do
    {
        echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
        for f in $(seq 360 30 $frames); do echo "at $f screenshot $work/w$i-$f.png"; done
    } >"$work/w$i.txt"
    name=$([ $i = 1 ] && echo Dana || echo Eli)
    open_window $i $name $frames --find-player 1 --autoplay 0.6 --autoplay-swipes
done
# Both windows end by their frame count; the match is over long before.
# However slowly a loaded machine runs them, the wait lasts while they move.
both_over() {
    grep -q "\[Autoplay\] Match over" "$work/w1.log" && grep -q "\[Autoplay\] Match over" "$work/w2.log"
}
wait_over() { wait_while_progressing 60 "$work" both_over "${windows[@]}"; }
wait_over || fail "the two windows did not both finish a match (see $work/w*.log)"
for i in 1 2; do
    grep -q "running headless" "$work/w$i.log" && fail "window $i did not open"
    grep -q "Match start against a person" "$work/w$i.log" || fail "window $i did not meet the other"
done
a=$(grep -o "Settled [0-9]* hash [0-9a-f]*" "$work/w1.log"); b=$(grep -o "Settled [0-9]* hash [0-9a-f]*" "$work/w2.log")
[ -n "$a" ] && [ "$a" = "$b" ] || fail "the two windows' board hashes differ"
# The pictures nearest after each phase's frame.
pick() {  # window frame name
    local f=$(( ($2 + 29) / 30 * 30 ))
    [ "$f" -lt 360 ] && f=360
    while [ ! -s "$work/w$1-$f.png" ] && [ "$f" -le $frames ]; do f=$((f + 30)); done
    [ -s "$work/w$1-$f.png" ] || fail "no picture of $3 in window $1"
    cp "$work/w$1-$f.png" "$shots/window$1-$3.png"
    share=$(/usr/bin/python3 "$here/../window/picture_stats.py" coverage "$shots/window$1-$3.png")
    python3 -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" || fail "window$1-$3.png is near-flat"
}
for i in 1 2; do
    search=$(grep -o "Searching for a person at frame [0-9]*" "$work/w$i.log" | head -1 | grep -o '[0-9]*$')
    versus=$(grep -o "versus .* at frame [0-9]*" "$work/w$i.log" | head -1 | grep -o '[0-9]*$')
    mid=$(mid_match_frame "$work/w$i.log")
    for phase in search versus mid; do
        [ -n "${!phase}" ] || { tail -n 30 "$work/w$i.log"; fail "window $i's log lacks the $phase phase"; }
    done
    pick $i $((search + 20)) search
    pick $i $((versus + 40)) versus
    pick $i $((mid + 10)) mid-match
done
echo "two windows: passed; pictures in $shots"
