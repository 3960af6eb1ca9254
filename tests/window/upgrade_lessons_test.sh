#!/usr/bin/env bash
# The collection's truck and recipe upgrade lessons by clicks, in a real
# window, for a player who has just finished the first match's and the idle
# minigame's lessons: the hub's collection button opens the truck lesson over
# the collection, its reward is collected, the callout on the lesson truck's
# card opens the truck's detail screen, the next page buys its level; the
# detail screen closed, the recipe tab opens the recipe lesson on the
# comparison screen, its reward is collected, the callout buys the recipe's
# level and the last page leaves the script resting at the truck-equip step.
# The script is learnt headless (upgrade_lessons_script.py); the window
# plays it with a picture of each lesson. The save must hold the lessons and
# both levels; the log no warning.
# Usage: upgrade_lessons_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
. "$(dirname "$0")/prelude.sh"
window_test upgrade_lessons "${2:?work folder}"
shots=$work/shots
mkdir -p "$shots"
seed=5
export QG_SERVER_HOST=none

ui=UserInterface
# A first run (the pizza truck in kingdom 0), then the lessons up to the
# idle minigame's last one done and the step at the truck lesson.
chef_with_truck "$work/save" dailyRewardResetDate=tomorrow 'tutorialsCompleted=[0,2,3,4,5,6,7,8,9,10]' tutorialStep=11

"$python" "$here/upgrade_lessons_script.py" "$exe" "$work/save" "$work/probe" $seed \
    "$work/script.txt" || fail "no script for the upgrade lessons"

# The learnt run once more headless, for the frames of its lessons.
rm -rf "$work/probe"
cp -r "$work/save" "$work/probe"
end=$(($(tail -1 "$work/script.txt" | cut -d' ' -f2) + 200))
"$exe" --headless --frames $end --dt 0.0166667 --data-dir "$work/probe" \
    --script "$work/script.txt" --seed $seed --log-level info >"$work/headless.log" 2>&1 ||
    fail "the headless run exited with $?"
frame_of() { grep -o "$1 at frame [0-9]*" "$work/headless.log" | head -1 | grep -o '[0-9]*$'; }

cp "$work/script.txt" "$work/window.txt"
n=1
for step in TRUCK_UPGRADE TRUCK_UPGRADE_3 TRUCK_UPGRADE_4 RECIPE_UPGRADE RECIPE_UPGRADE_2 \
    RECIPE_UPGRADE_3; do
    at=$(grep -o "Step $step ([0-9-]*) opens at frame [0-9]*" "$work/headless.log" | head -1 |
        grep -o '[0-9]*$')
    [ -n "$at" ] || fail "the $step lesson never opened"
    printf 'at %d screenshot %s/%02d_%s.png\n' $((at + 30)) "$shots" $n \
        "$(echo $step | tr A-Z a-z)" >>"$work/window.txt"
    n=$((n + 1))
done
levelled=$(frame_of "Closing step TRUCK_UPGRADE_4 ([0-9]*)")
last=$(frame_of "Closing step RECIPE_UPGRADE_3 ([0-9]*)")
[ -n "$levelled" ] && [ -n "$last" ] || fail "the headless run did not finish the lessons"
echo "at $((levelled + 40)) screenshot $shots/07_truck_levelled.png" >>"$work/window.txt"
echo "at $((last + 60)) screenshot $shots/08_collection_after_the_lessons.png" >>"$work/window.txt"
sort -n -k2 -s "$work/window.txt" -o "$work/window.txt"

need_tools xvfb-run
cp -r "$work/save" "$work/window"
in_window "$exe" --frames $((last + 70)) --dt 0.0166667 --data-dir "$work/window" \
    --script "$work/window.txt" --seed $seed --log-level info >"$work/window.log" 2>&1
rc=$?
grep "Script check failed" "$work/window.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
grep -q "Closing step RECIPE_UPGRADE_3" "$work/window.log" ||
    fail "the window run did not get through the recipe lessons"
grep -q "The callout stands on truck 0's card" "$work/window.log" ||
    fail "the truck lesson's callout never found the pizza truck's card"
grep -q "The callout stands on the comparison's upgrade button" "$work/window.log" ||
    fail "the recipe lesson's callout never found the comparison's upgrade button"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the run logged: $warnings"

"$python" - "$work/window" <<'PY' || fail "the save does not hold the lessons"
import glob, json, sys
folder = sys.argv[1]
p = json.load(open(glob.glob(folder + "/PlayerData-*.dat")[0]))
inv = json.load(open(glob.glob(folder + "/InventoryData-*.dat")[0]))
def level(key, item):
    records = inv[key]
    return records["m_values"][records["m_keys"].index(item)]["level"]
done = set(p["tutorialsCompleted"])
checks = {
    "the truck lessons": {11, 12, 13} <= done,
    "the recipe lessons": {17, 18, 19} <= done,
    "resting at the truck-equip step": p["tutorialStep"] == 20,
    "the pizza truck at level 2": level("truckDatas", 0) == 2,
    "its recipe at level 2": level("recipeDatas", 0) == 2,
}
bad = [name for name, ok in checks.items() if not ok]
if bad:
    print("upgrade lessons test: not in the save:", ", ".join(bad), p["tutorialStep"],
          sorted(done))
    sys.exit(1)
PY
for picture in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$picture")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$picture") is near-flat"
done
echo "upgrade lessons test: the truck and recipe lessons followed in the window; pictures in $shots"
exit 0
