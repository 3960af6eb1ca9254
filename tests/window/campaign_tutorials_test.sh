#!/usr/bin/env bash
# The campaign's own lessons by clicks only, in a window, from a new
# player's save past the first-run tutorials but before any campaign
# lesson: the hub's campaign button, the first level, its confirm and
# intro; over the level the "GameplayIntro" lesson's bubbles are tapped
# through, its move step ended by a swipe that serves; its name is saved.
# The level is then left from the quit prompt: lost, and back on the map the
# "Loss 1" lesson points at the level's node and waives its replay price.
# A restart on that save plays the first level again without a lesson. A
# save in city 3 shows the ice lesson over that city's first level. Each
# run is probed headless first for the frames its bubbles show at.
# Screenshots must not be near-flat; no run logs a warning.
# Usage: campaign_tutorials_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
seed=3
map=UserInterface/SinglePlayer/Root/Cities/Current/Nodes
host=UserInterface/SinglePlayerTutorialScreen

. "$(dirname "$0")/prelude.sh"
window_test "campaign tutorials" "$work"

returning_player "$work/save" dailyRewardResetDate=tomorrow 'spTutorialsCompleted=[]'

completed() {  # prints the campaign lessons the save in $1 lists
    "$python" -c "import glob,json,sys; print(','.join(json.load(open(glob.glob(sys.argv[1]+'/PlayerData-*.dat')[0]))['spTutorialsCompleted']))" "$1"
}
shows() {  # $1 log, $2 text key: the frame its bubble first showed at
    grep -o "step \"$2\" shows at frame [0-9]*" "$1" | grep -o '[0-9]*$' | head -1
}
road() {  # $1 level
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 700 click-path UserInterface/MainHubScreen/SinglePlayerButton"
    echo "at 820 click-path $map/Level$1/Button"
    echo "at 920 click-path UserInterface/SinglePlayerLevelConfirm/Tray/PlayButton"
}
run() {  # $1 save, $2 script, $3 frames, $4 log, $5 headless or window, $6 extra options
    local mode=()
    [ "$5" = headless ] && mode=(--headless)
    local go=("$exe" "${mode[@]}" --frames "$3" --dt 0.0166667 --data-dir "$1" --script "$2"
        --seed $seed --log-level info ${6:-})
    if [ "$5" = headless ]; then
        "${go[@]}" >"$4" 2>&1 || fail "the run $4 exited with $?"
    else
        in_window "${go[@]}" >"$4" 2>&1 || fail "the run $4 exited with $?"
    fi
    if grep -v "No sound device" "$4" | grep -q '^\[warning\]\|^\[error\]'; then
        fail "the run $4 logged: $(grep '^\[warning\]\|^\[error\]' "$4" | grep -v 'No sound device' | head -3)"
    fi
}
copy() { rm -rf "$2"; cp -r "$1" "$2"; }

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "campaign tutorials test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi

# The first bubble's frame, then every later one follows from the taps.
road 1 >"$work/probe.txt"
copy "$work/save" "$work/probe"
run "$work/probe" "$work/probe.txt" 1500 "$work/probe1.log" headless
first=$(shows "$work/probe1.log" sp_tut_intro_s1)
[ -n "$first" ] || fail "the first level shows no lesson"
# The serving swipe: the tile in the board's last column, fourth row, down
# onto the fifth row's two carrots (the first level's board at this seed).
swipe=$((first + 150))
lesson() {
    road 1
    echo "at $((first + 20)) screenshot $work/intro_1.png"
    echo "at $((first + 40)) expect-active $host/AnyTap true"
    echo "at $((first + 60)) click-path $host/AnyTap"
    echo "at $((first + 90)) screenshot $work/intro_2.png"
    echo "at $((first + 110)) click-path $host/AnyTap"
    echo "at $((first + 130)) screenshot $work/intro_3.png"
    echo "at $((first + 135)) expect-active $host/AnyTap false"
    echo "at $swipe down 910 980"
    echo "at $((swipe + 1)) move 910 930"
    echo "at $((swipe + 2)) move 910 850"
    echo "at $((swipe + 5)) up 910 850"
}
lesson >"$work/probe.txt"
copy "$work/save" "$work/probe"
run "$work/probe" "$work/probe.txt" $((swipe + 400)) "$work/probe2.log" headless
last=$(shows "$work/probe2.log" sp_tut_intro_s4)
[ -n "$last" ] || fail "the move step did not end on the served customer"
done_at=$((last + 40))
quit=$((done_at + 60))
leave() {
    lesson
    echo "at $((last + 20)) screenshot $work/intro_4.png"
    echo "at $done_at click-path $host/AnyTap"
    echo "at $quit click-path GameStateGameplay1p/MatchCanvas/MatchHud/MenuButton"
    echo "at $((quit + 40)) click-path UserInterface/QuitConfirmScreen/Tray/ConfirmButton"
}
leave >"$work/probe.txt"
copy "$work/save" "$work/probe"
run "$work/probe" "$work/probe.txt" $((quit + 900)) "$work/probe3.log" headless
grep -q "\[SinglePlayerTutorial\] GameplayIntro completed" "$work/probe3.log" ||
    fail "the first lesson was not completed"
bar=$(grep -o "\[ScreenEndGame1P\] The city bar fills at frame [0-9]*" "$work/probe3.log" |
    grep -o '[0-9]*$' | head -1)
[ -n "$bar" ] || fail "the lost level's end screen does not finish its reveal"
back=$((bar + 60))
{
    leave
    echo "at $back click-path UserInterface/EndGame1PScreen/Tray/Buttons/ReturnButton"
} >"$work/probe.txt"
copy "$work/save" "$work/probe"
run "$work/probe" "$work/probe.txt" $((back + 700)) "$work/probe4.log" headless
loss=$(shows "$work/probe4.log" sp_tut_loss1_s1)
[ -n "$loss" ] || fail "the map shows no lesson after the lost level"

# The window: every step by clicks, with its screenshots.
{
    leave
    echo "at $back click-path UserInterface/EndGame1PScreen/Tray/Buttons/ReturnButton"
    echo "at $((loss + 20)) screenshot $work/loss_1.png"
    echo "at $((loss + 60)) click-path $host/AnyTap"
    echo "at $((loss + 100)) screenshot $work/loss_2.png"
    echo "at $((loss + 120)) click-path $host/AnyTap"
    echo "at $((loss + 210)) screenshot $work/loss_done.png"
} >"$work/first.txt"
copy "$work/save" "$work/window"
run "$work/window" "$work/first.txt" $((loss + 240)) "$work/first.log" window
[ "$(completed "$work/window")" = "GameplayIntro,Loss 1" ] ||
    fail "the save lists the lessons $(completed "$work/window"), not GameplayIntro and Loss 1"
price=$("$python" -c "
import glob,json,sys
d=json.load(open(glob.glob(sys.argv[1]+'/SinglePlayerData-*.dat')[0]))['cityDatas']['m_values']
print([c for c in d if c['id']==0][0]['zoneNodes'][0]['CoinRequirementToStart'])" "$work/window")
[ "$price" = "0" ] || fail "the loss lesson left the level's replay price at $price"

# A restart: the first level again (its replay waived), no lesson.
{
    road 1
    echo "at 1500 screenshot $work/again.png"
} >"$work/again.txt"
run "$work/window" "$work/again.txt" 1520 "$work/again.log" window
grep -q "\[ScreenSinglePlayerTransition\] City 0, zone 1," "$work/again.log" ||
    fail "the restart did not reach the first level again"
grep -q "\[SinglePlayerTutorial\] .*shows at frame" "$work/again.log" &&
    fail "a completed lesson showed again after a restart"

# City 3: its first level shows the ice lesson.
copy "$work/window" "$work/ice"
"$python" - "$work/ice" <<'PY' || fail "the city-3 save could not be set"
import glob, json, sys
path = glob.glob(sys.argv[1] + "/SinglePlayerData-*.dat")[0]
data = json.load(open(path))
for city in data["cityDatas"]["m_values"]:
    if city["id"] <= 3:
        city["unlocked"] = True
json.dump(data, open(path, "w"), separators=(",", ":"))
path = glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]
data = json.load(open(path))
data["lunchBreakCityID"] = 3
json.dump(data, open(path, "w"), separators=(",", ":"))
PY
road 1 >"$work/probe.txt"
copy "$work/ice" "$work/probe"
run "$work/probe" "$work/probe.txt" 1500 "$work/probe5.log" headless
ice=$(shows "$work/probe5.log" sp_tut_ice_s1)
[ -n "$ice" ] || fail "city 3's first level shows no ice lesson"
{
    road 1
    echo "at $((ice + 20)) screenshot $work/ice_1.png"
    echo "at $((ice + 60)) click-path $host/AnyTap"
    echo "at $((ice + 90)) screenshot $work/ice_2.png"
    echo "at $((ice + 110)) click-path $host/AnyTap"
} >"$work/ice.txt"
run "$work/ice" "$work/ice.txt" $((ice + 140)) "$work/ice.log" window
case ",$(completed "$work/ice")," in
*,MechanicBreakIce,*) ;;
*) fail "the ice lesson was not saved as completed" ;;
esac

for shot in intro_1 intro_2 intro_3 intro_4 loss_1 loss_2 loss_done again ice_1 ice_2; do
    [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$shot.png")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.85 else 1)" ||
        fail "$shot.png is near-flat"
done
echo "campaign tutorials test: passed"
exit 0
