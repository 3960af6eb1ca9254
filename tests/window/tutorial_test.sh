#!/usr/bin/env bash
# A new player's first run taught by the tutorial, by clicks and swipes only,
# in a real window from an empty data folder: the first-run choice with its
# lesson, Play on the hub, the first match of kingdom 0 on the tutorial
# board (the coin-flip lesson, then the first turn's coin toss, the
# scripted swipe, the turn-timer lesson with no countdown, the recipe lesson
# on the next turn), the end screen, the leaderboard's lesson, and the idle minigame's
# lessons (the seasoning granted, the run started from the lesson's callout,
# the diamonds granted, the run rushed), until the script leaves the player
# at the truck-upgrade lesson. The script is learnt headless with the seed
# fixed (tutorial_script.py); the window plays it with a picture of each
# lesson. The save must hold every step passed; the log no warning.
# Usage: tutorial_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
. "$(dirname "$0")/prelude.sh"
window_test tutorial "${2:?work folder}"
shots=$work/shots
mkdir -p "$shots"
seed=5
# The in-process game server in every run, so the window replays the
# headless run frame for frame.
export QG_SERVER_HOST=none

"$python" "$here/tutorial_script.py" "$exe" "$work/probe" $seed "$work/script.txt" ||
    fail "no script for the taught first run"

# The learnt run once more headless, for the frames of its lessons.
rm -rf "$work/probe"
"$exe" --headless --frames 60000 --dt 0.0166667 --data-dir "$work/probe" --script "$work/script.txt" \
    --seed $seed --move-log --log-level info >"$work/headless.log" 2>&1 ||
    fail "the headless run exited with $?"
opened() { grep -o "Step $1 ([0-9-]*) opens at frame [0-9]*" "$work/headless.log" | head -1 |
    grep -o '[0-9]*$'; }
last=$(grep -o "Closing step IDLE_GAME_OVERVIEW_4 ([0-9]*) at frame [0-9]*" "$work/headless.log" |
    grep -o '[0-9]*$')
[ -n "$last" ] || fail "the headless run did not finish the idle lessons"

cp "$work/script.txt" "$work/window.txt"
n=1
for step in SELECT_TRUCK COIN_FLIP GAMEPLAY_BASICS GAMEPLAY_TURN_TIMER GAMEPLAY_RECIPE \
    FTUE_REWARD_CHECKPOINT_1 IDLE_GAME_OVERVIEW IDLE_GAME_OVERVIEW_2 IDLE_GAME_OVERVIEW_3 \
    IDLE_GAME_OVERVIEW_4; do
    at=$(opened $step)
    [ -n "$at" ] || fail "the $step lesson never opened"
    # SELECT_TRUCK's page is tapped away at 545.
    shot=$((at + 30))
    [ $step = SELECT_TRUCK ] && shot=540
    printf 'at %d screenshot %s/%02d_%s.png\n' $shot "$shots" $n "$(echo $step | tr A-Z a-z)" \
        >>"$work/window.txt"
    n=$((n + 1))
done
# The first turn's coin toss waits for the coin-flip lesson to close.
flip_closed=$(grep -o "Closing step COIN_FLIP ([0-9]*) at frame [0-9]*" "$work/headless.log" |
    head -1 | grep -o '[0-9]*$')
toss=$(grep -o "The coin toss starts at frame [0-9]*" "$work/headless.log" | head -1 |
    grep -o '[0-9]*$')
[ -n "$flip_closed" ] && [ -n "$toss" ] || fail "no coin-flip lesson or no coin toss"
[ "$toss" -gt "$flip_closed" ] || fail "the coin toss started under the coin-flip lesson"
echo "at $((toss + 40)) screenshot $shots/02b_coin_toss.png" >>"$work/window.txt"
echo "at $((last + 120)) screenshot $shots/11_hub_after_the_idle_lessons.png" >>"$work/window.txt"
sort -n -k2 -s "$work/window.txt" -o "$work/window.txt"

need_tools xvfb-run
in_window "$exe" --frames $((last + 130)) \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/window.txt" --seed $seed \
    --move-log --log-level info >"$work/window.log" 2>&1
rc=$?
grep "Script check failed" "$work/window.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
grep -q "Closing step IDLE_GAME_OVERVIEW_4" "$work/window.log" || fail "the window run did not get through the idle lessons"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/window.log" | grep -v "No sound device" |
    grep -v "\[GameStateResults\] No place for an avatar")
[ -z "$warnings" ] || fail "the run logged: $warnings"

"$python" - "$work/window" <<'PY' || fail "the save does not hold the lessons"
import glob, json, sys
folder = sys.argv[1]
p = json.load(open(glob.glob(folder + "/PlayerData-*.dat")[0]))
done = set(p["tutorialsCompleted"])
checks = {
    "the first-run and match lessons": {0, 2, 3, 4, 5, 6} <= done,
    "the idle lessons": {7, 8, 9, 10} <= done,
    "at the truck-upgrade lesson": p["tutorialStep"] == 11,
}
bad = [name for name, ok in checks.items() if not ok]
if bad:
    print("tutorial test: not in the save:", ", ".join(bad), p["tutorialStep"], sorted(done))
    sys.exit(1)
PY
# No countdown in the first two match lessons: the move's time never ran out.
sed -n "/Step GAMEPLAY_BASICS/,/Closing step GAMEPLAY_TURN_TIMER/p" "$work/window.log" |
    grep -q "Timeout\|timed out" && fail "a move timed out during the swipe or timer lesson"
for picture in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$picture")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$picture") is near-flat"
done
echo "tutorial test: the taught first run played in the window; pictures in $shots"
exit 0
