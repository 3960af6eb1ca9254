#!/usr/bin/env bash
# A whole match against the computer played in a real window by a script of
# clicks and swipes only: Play on the start-up screen, then each of the
# local player's moves as one swipe, to the win hearts and the end-game
# flow. The script is written first, headless, with the seed fixed (see
# match_script.py); the window then plays the same match. Screenshots at
# the coin toss, mid-match, a recipe firing, the last turn's timer, the
# heart finale and the end screen must not be near-flat. There is no sound
# device: the match must still end, with the missing device logged once
# and no other warning.
# Usage: match_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
seed=4
kingdom=1

. "$(dirname "$0")/prelude.sh"
window_test "match" "$work"

# A player past the first-run tutorials (recipes fire from then on).
returning_player "$work/save"

"$python" "$here/match_script.py" "$exe" "$work/probe" $seed $kingdom "$work/match.txt" \
    "$work/save" || fail "no script for a whole match"
grep -q "the local player won" "$work/probe.log" 2>/dev/null
rm -rf "$work/probe"
cp -r "$work/save" "$work/probe"
"$exe" --headless --frames 60000 --dt 0.0166667 --data-dir "$work/probe" --script "$work/match.txt" \
    --match $kingdom --seed $seed --move-log >"$work/headless.log" 2>&1
grep -q "END_GAME_OPEN: the local player won" "$work/headless.log" ||
    fail "the scripted match is not won headless"

# The frames to take pictures at, from the headless run's log.
frame_of() { grep -o "$1 at frame [0-9]*" "$work/headless.log" | sed -n "${2:-1}p" | grep -o '[0-9]*$'; }
first=$(frame_of "Turn 1 ([^)]*)")
computer=$(frame_of "Turn [0-9]* (the computer's)")
recipe=$(frame_of "Recipe [0-9]* fired")
last=$(grep -o "Turn [0-9]* (yours) at frame [0-9]*" "$work/headless.log" | tail -1 | grep -o '[0-9]*$')
over=$(frame_of "Game over")
end=$(frame_of "END_GAME_OPEN: the local player won, likes [0-9]* to [0-9]*")
[ -n "$first" ] && [ -n "$computer" ] && [ -n "$last" ] && [ -n "$over" ] && [ -n "$end" ] ||
    fail "the headless log lacks the match's turns"
[ -n "$recipe" ] || recipe=$((computer + 300))
# Mid-match: the first swipe's food on its way up to the avatar serving the
# line (the swipe comes 24 frames after the move's start).
firstmove=$(frame_of "Move")
middle=$((computer + 260))
[ -n "$firstmove" ] && middle=$((firstmove + 80))
declare -A shots=([coin_toss]=$((first + 80)) [mid_match]=$middle
                  [recipe]=$((recipe + 45)) [last_turn_timer]=$((last + 200))
                  [heart_finale]=$((over + 100)) [end_screen]=$((end + 200)))
cp "$work/match.txt" "$work/window.txt"
for name in "${!shots[@]}"; do
    echo "at ${shots[$name]} screenshot $work/$name.png" >>"$work/window.txt"
done

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "match test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi
rm -rf "$work/window"
cp -r "$work/save" "$work/window"
# No sound device at all.
in_window "$exe" --frames $((end + 240)) \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/window.txt" --match $kingdom \
    --seed $seed --move-log --log-level info >"$work/window.log" 2>&1
rc=$?
grep "ComputerMatch\] \(Turn\|Game\|END\)" "$work/window.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
grep -q "END_GAME_OPEN: the local player won" "$work/window.log" ||
    fail "the match in the window did not reach END_GAME_OPEN with the local player's win"
sound=$(grep -c "No sound device" "$work/window.log")
[ "$sound" -eq 1 ] || fail "the missing sound device was logged $sound times, not once"
# Beyond the missing sound device a whole match, its end screen included,
# logs no warning.
for log in headless window; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$log.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $log run logged: $warnings"
done

for name in "${!shots[@]}"; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "match test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "match test: passed"
exit 0
