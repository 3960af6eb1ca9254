#!/usr/bin/env bash
# The hub in motion, the rewards that unlock or stock something, and the
# campaign level's prompts, in a real window from an empty data folder:
# the first run's clicks to the hub (as hub_loop_test.sh), the idle sign
# through its states with their effects, the sign shaking when the next run
# cannot be paid, a swipe to a locked kingdom (the sign fades, the padlock
# drops in and wobbles) and back (the padlock flies off), then a kingdom's
# coins, a campaign city, seasonings and a truck shown through the reward
# reveal (the console unlocks the kingdom and hands the truck over, which
# those rewards do not do by themselves),
# an upward drag that swaps in the new truck (the old one drives off, the
# new one drives in through its puff), and the play
# button's sauce burst. A second launch starts a campaign level from
# the console (`level 0 1`) and raises, over its board, the spent recipe's
# refill prompt (cancelled) and the out-of-moves prompt (a video watched for
# more moves), as the level raises them. Neither launch may log a warning
# (a missing sound device aside), and no screenshot may be near-flat.
# Usage: hub_motion_test.sh <path/to/quilogrubble> <work folder> [shots folder]
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
shots=${3:-$work}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
ui=UserInterface
intro=$ui/IntroTruckSelect
hub=$ui/MainHubScreen

rm -rf "$work"
mkdir -p "$work" "$shots"
work=$(cd "$work" && pwd)
shots=$(cd "$shots" && pwd)
export ASAN_OPTIONS=detect_leaks=0
unset WAYLAND_DISPLAY

fail() {
    echo "hub motion test: FAILED: $*"
    exit 1
}

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "hub motion test: xvfb-run is not installed; skipped"
    exit 77
fi

swipe() { # frame from-x to-x
    echo "at $1 down $2 760"
    echo "at $(($1 + 2)) move $(( ($2 + $3) / 2 )) 760"
    echo "at $(($1 + 4)) move $3 760"
    echo "at $(($1 + 8)) up $3 760"
}
vswipe() { # frame from-y to-y: a vertical drag on the hub's right side
    echo "at $1 down 620 $2"
    echo "at $(($1 + 2)) move 620 $(( ($2 + $3) / 2 ))"
    echo "at $(($1 + 4)) move 620 $3"
    echo "at $(($1 + 8)) up 620 $3"
}
console() { # frame command...
    local at=$1
    shift
    echo "at $at key BackQuote"
    echo "at $((at + 10)) text $*"
    echo "at $((at + 20)) key Enter"
    echo "at $((at + 30)) key BackQuote"
}
shot() { echo "at $1 screenshot $shots/$2.png"; }

{
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    echo "at 525 click-path $ui/TutorialPopup/ClickWall"
    echo "at 530 click-path $intro/AvatarStep/RandomClothes"
    echo "at 560 click-path $intro/NextButton"
    echo "at 600 click-path $intro/TruckStep/Truck2"
    echo "at 700 click-path $intro/NextButton"
    echo "at 750 click-path $intro/Confirm/Tray/Yes"
    # The hub's lessons are tutorial_test.sh's: skipped here.
    console 800 give tutorials
    shot 900 m01_hub
    echo "at 910 click-path $hub/IdleSign/IdleButton"
    shot 940 m02_idle_running
    shot 1080 m03_idle_ready
    echo "at 1090 click-path $hub/IdleSign/IdleButton"
    shot 1098 m04_harvest
    echo "at 1150 click-path $hub/IdleSign/IdleButton"
    shot 1152 m05_shake_a
    shot 1156 m06_shake_b
    shot 1160 m07_shake_c
    swipe 1200 600 150
    shot 1206 m08_locked_fading
    shot 1214 m09_padlock_in
    shot 1222 m10_padlock_in_later
    shot 1270 m11_padlock_wobble
    swipe 1300 150 600
    shot 1306 m12_padlock_out
    shot 1312 m13_padlock_out_later
    shot 1340 m14_back_sign_in
    console 1360 economy reward KINGDOM 1 100
    shot 1430 r01_reward_kingdom
    echo "at 1440 click-path $ui/ProgressionRewards/Tray/CollectButton"
    console 1445 give kingdom 1
    console 1480 economy reward CITY 1
    shot 1550 r02_reward_city
    echo "at 1560 click-path $ui/ProgressionRewards/Tray/CollectButton"
    console 1600 economy reward SEASONING 6 Ketchup
    shot 1670 r03_reward_seasoning
    echo "at 1680 click-path $ui/ProgressionRewards/Tray/CollectButton"
    console 1700 give truck 3
    shot 1740 r04_hub_after_rewards
    console 1760 economy reward TRUCK 3
    shot 1830 r05_reward_truck
    echo "at 1840 click-path $ui/ProgressionRewards/Tray/CollectButton"
    vswipe 1880 1000 600
    shot 1895 m15_truck_out
    shot 1915 m16_truck_swap_a
    shot 1935 m17_truck_swap_b
    shot 1955 m18_truck_swap_c
    shot 1975 m19_truck_swap_d
    shot 2000 m20_truck_in
    echo "at 2040 click-path $hub/PlayButton"
    shot 2043 m21_sauce_burst
    shot 2050 m22_sauce_burst_later
} >"$work/first.txt"

run() { # data script frames log extra...
    local data=$1 script=$2 frames=$3 log=$4
    shift 4
    SDL_AUDIODRIVER=none xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --frames "$frames" \
        --dt 0.0166667 --data-dir "$data" --script "$script" --seed 4 --clock-rate 30 \
        --log-level info "$@" >"$log" 2>&1
}
run "$work/data" "$work/first.txt" 2060 "$work/first.log" || fail "the first launch exited with $?"
grep -q "running headless" "$work/first.log" && fail "the game did not open a window"

saved() { # python expression over p (player), k (kingdoms), c (cities)
    "$python" - "$work/data" "$1" <<'PY'
import glob, json, sys
def load(name):
    return json.load(open(glob.glob(sys.argv[1] + "/" + name + "-*.dat")[0]))
p = load("PlayerData")
inv = load("InventoryData")["kingdomDatas"]
k = dict(zip(inv["m_keys"], inv["m_values"]))
sp = load("SinglePlayerData")
cd = sp.get("cityDatas") or sp.get("singlePlayerCityDatas") or {}
c = dict(zip(cd.get("m_keys", []), cd.get("m_values", [])))
s = dict(zip(p["seasonings"]["m_keys"], p["seasonings"]["m_values"]))
print(eval(sys.argv[2]))
PY
}
[ "$(saved "k[1]['unlocked']")" = True ] || fail "kingdom 1 is not unlocked (its reward pays coins; the console unlocks it)"
[ "$(saved "c[1]['unlocked']")" = True ] || fail "the city reward did not unlock city 1"
[ "$(saved "s.get(1, 0) >= 6")" = True ] || fail "the seasoning reward did not stock 6 Ketchup"
[ "$(saved "k[0]['assignedTruckID']")" = 3 ] || fail "the truck swipe did not give kingdom 0 the given truck 3"
echo "hub motion test: kingdom 1, city 1, 6 Ketchup and truck 3 granted; truck 3 drove in"

{
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    console 700 level 0 1
    shot 1300 p01_level
    console 1320 flow RECIPE_SPENT_OPEN
    shot 1400 p02_refill_prompt
    echo "at 1410 click-path $ui/RecipeSpentPrompt/Tray/CancelButton"
    console 1460 flow OUT_OF_MOVES_OPEN
    shot 1540 p03_out_of_moves_prompt
    echo "at 1550 click-path $ui/OutOfMovesPrompt/Tray/VideoButton"
    shot 1620 p04_out_of_moves_video
    shot 1900 p05_level_after_video
    shot 2200 p06_level_later
} >"$work/second.txt"
run "$work/data" "$work/second.txt" 2210 "$work/second.log" ||
    fail "the second launch exited with $?"
grep -q "\[CampaignLevel\] City 0, level 1" "$work/second.log" || fail "the level did not start"

warnings=$(grep -h "^\[warning\]\|^\[error\]" "$work/first.log" "$work/second.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the runs logged: $warnings"
for picture in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$picture")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$picture") is near-flat"
done
echo "hub motion test: passed"
exit 0
