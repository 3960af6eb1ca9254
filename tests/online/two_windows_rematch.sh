#!/usr/bin/env bash
# Two SDL2 windows under a virtual X server play one online match through
# the game server on 127.0.0.1 (as two_windows_test.sh), then window 1 asks
# for a rematch from its end screen and window 2 accepts from its prompt
# (--autoplay-rematch). Kept for both windows: the end screen with its
# rematch button, the prompt (waiting in 1, answering in 2), and the
# rematch's board once it has started.
# Usage: two_windows_rematch.sh GAME SERVER ASSETS WORK [SHOTS-FOLDER]
set -u
. "$(dirname "$0")/two_windows.sh"
two_window_test "two windows rematch" "$@"

# Pictures every 15 frames once a match can have ended.
frames=16000
for i in 1 2; do
    {
        echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
        for f in $(seq 1200 15 $frames); do echo "at $f screenshot $work/w$i-$f.png"; done
    } >"$work/w$i.txt"
    name=$([ $i = 1 ] && echo Dana || echo Eli)
    answer=$([ $i = 1 ] && echo ask || echo accept)
    open_window $i $name $frames --find-player 1 --autoplay 0.6 --autoplay-swipes --autoplay-rematch $answer
done
# The rematch begins long before the windows' frame count ends them.
started() { grep -q "\[Autoplay\] Settled 2 hash" <(sed -n '/The rematch starts/,$p' "$work/w$1.log"); }
both_started() { started 1 && started 2; }
wait_while_progressing 60 "$work" both_started "${windows[@]}" || fail "the two windows did not both start a rematch (see $work/w*.log)"
# The windows end by their frame count, not by being killed half-way.
windows_gone_within 4000 "${windows[@]}" || fail "the windows did not end by their frame count"
for i in 1 2; do
    grep -q "running headless" "$work/w$i.log" && fail "window $i did not open"
done
pick() {  # window frame name
    local f=$(( ($2 + 14) / 15 * 15 ))
    [ "$f" -lt 1200 ] && f=1200
    while [ ! -s "$work/w$1-$f.png" ] && [ "$f" -le $frames ]; do f=$((f + 15)); done
    [ -s "$work/w$1-$f.png" ] || fail "no picture of $3 in window $1"
    cp "$work/w$1-$f.png" "$shots/window$1-$3.png"
    share=$(/usr/bin/python3 "$here/../window/picture_stats.py" coverage "$shots/window$1-$3.png")
    python3 -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" || fail "window$1-$3.png is near-flat"
}
frame_of() {  # window pattern: the frame number at the end of its first line
    grep -o "$2 at frame [0-9]*" "$work/w$1.log" | head -1 | grep -o '[0-9]*$'
}
for i in 1 2; do
    paid=$(frame_of $i "\[ScreenEndGame\] [WL][a-z]* with [0-9]* likes: +[0-9]* coins")
    prompt=$(frame_of $i "\[ScreenRematchPrompt\] Opened to [a-z]*")
    rematch=$(sed -n '/The rematch starts/,$p' "$work/w$i.log" | grep -o "Settled 2 hash [0-9a-f]* at frame [0-9]*" | head -1 | grep -o '[0-9]*$')
    [ -n "$paid" ] && [ -n "$prompt" ] && [ -n "$rematch" ] || fail "window $i's log lacks the phases"
    pick $i $((paid + 150)) end-screen
    pick $i $((prompt + 40)) rematch-prompt
    pick $i $rematch rematch-board
done
echo "two windows rematch: passed; pictures in $shots"
