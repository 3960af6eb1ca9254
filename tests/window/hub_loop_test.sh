#!/usr/bin/env bash
# The whole loop of a new player by clicks and swipes only, in a real window
# from an empty data folder: logos, Play, the first-run chef and truck
# choice (its lesson tapped away; the later lessons are counted as done from
# the console: tests/window/tutorial_test.sh plays them), the hub (a swipe to the next kingdom and back), an idle run
# started and harvested, Play, the search (no opponent: the computer after
# the time-out), the versus screen, the match (the local player moves by
# itself: --autoplay), the end screen, Continue, and the hub again with the
# match's coins and stars counted. A second launch from the same folder, a
# day later by the game's clock, goes straight to the hub with everything
# kept and pays the daily reward. Neither launch logs a warning.
#
# The game's clock runs 30 times as fast as frame time (--clock-rate), so a
# kingdom-0 run of one minute ends after two seconds of frames. The run is
# first made headless with the seed fixed to learn the frame at which the
# match ends; the window then plays the same run. Screenshots of each
# screen must not be near-flat.
# Usage: hub_loop_test.sh <path/to/quilogrubble> <work folder> [shots folder]
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
shots=${3:-$work}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
seed=4
rate=30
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
    echo "hub loop test: FAILED: $*"
    exit 1
}

# A console command typed in: BackQuote, the text, Return, BackQuote.
console() { # frame command...
    local at=$1
    shift
    echo "at $at key BackQuote"
    echo "at $((at + 10)) text $*"
    echo "at $((at + 20)) key Enter"
    echo "at $((at + 30)) key BackQuote"
}

# A horizontal drag across the hub's empty middle, in window pixels.
swipe() { # frame from-x to-x
    echo "at $1 down $2 760"
    echo "at $(($1 + 2)) move $(( ($2 + $3) / 2 )) 760"
    echo "at $(($1 + 4)) move $3 760"
    echo "at $(($1 + 8)) up $3 760"
}

first_launch() { # end-frame shots?
    local end=$1 pictures=$2
    shot() { [ "$pictures" = yes ] && echo "at $1 screenshot $shots/$2.png"; }
    shot 120 01_logos
    shot 300 02_start
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    shot 520 03_first_run_chef
    echo "at 525 click-path $ui/TutorialPopup/ClickWall"
    echo "at 530 click-path $intro/AvatarStep/RandomClothes"
    echo "at 545 click-path $intro/AvatarStep/Skin1"
    echo "at 560 click-path $intro/NextButton"
    echo "at 600 click-path $intro/TruckStep/Truck2"
    shot 690 04_first_run_truck
    echo "at 700 click-path $intro/NextButton"
    shot 740 05_first_run_confirm
    echo "at 750 click-path $intro/Confirm/Tray/Yes"
    # The hub's and the first match's lessons are tutorial_test.sh's:
    # counted as done here, so the loop is the returning player's.
    console 800 give tutorials
    shot 900 06_hub
    swipe 910 600 150
    shot 960 07_hub_next_kingdom_locked
    swipe 1000 150 600
    echo "at 1060 click-path $hub/IdleSign/IdleButton"
    shot 1100 08_hub_idle_running
    shot 1200 09_hub_idle_ready
    echo "at 1210 click-path $hub/IdleSign/IdleButton"
    shot 1222 10_hub_harvest
    echo "at 1300 click-path $hub/PlayButton"
    shot 1390 11_search
    shot 1800 12_versus
    if [ "$end" -gt 0 ]; then
        shot $((end - 400)) 14_match
        shot $((end + 60)) 15_end_screen
        # Continue once the reveal has shown each reward.
        echo "at $((end + 560)) click-path $ui/EndGameScreen/Buttons/Row/ContinueButton"
        shot $((end + 840)) 16_hub_after_match
        # The hub after a match still pages by swipes.
        swipe $((end + 850)) 600 150
        shot $((end + 900)) 17_hub_after_match_next_kingdom
        swipe $((end + 920)) 150 600
    fi
}

run() { # data-dir script frames extra-args...
    local data=$1 script=$2 frames=$3
    shift 3
    "$exe" --frames "$frames" --dt 0.0166667 --data-dir "$data" --script "$script" --seed $seed \
        --clock-rate $rate --autoplay --move-log --log-level info "$@"
}

first_launch 0 no >"$work/probe.txt"
run "$work/probe" "$work/probe.txt" 20000 --headless >"$work/probe.log" 2>&1 ||
    fail "the headless run exited with $?"
end=$(grep -o "\[ScreenEndGame\] .* at frame [0-9]*" "$work/probe.log" | head -1 | grep -o '[0-9]*$')
[ -n "$end" ] || fail "the headless run never reached the end of a match"

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "hub loop test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi
first_launch "$end" yes >"$work/first.txt"
SDL_AUDIODRIVER=none xvfb-run -a -s "-screen 0 720x1280x24" bash -c \
    "$(declare -f run); exe='$exe' seed=$seed rate=$rate run '$work/data' '$work/first.txt' $((end + 980))" \
    >"$work/first.log" 2>&1 || fail "the first launch exited with $?"
grep -q "running headless" "$work/first.log" && fail "the game did not open a window"
grep -q "\[ScreenEndGame\]" "$work/first.log" || fail "the match did not end on the end screen"

saved() { # python expression over p (player) and k (kingdom 0)
    "$python" - "$work/data" "$1" <<'PY'
import glob, json, sys
p = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
inv = json.load(open(glob.glob(sys.argv[1] + "/InventoryData-*.dat")[0]))["kingdomDatas"]
k = dict(zip(inv["m_keys"], inv["m_values"]))[0]
print(eval(sys.argv[2]))
PY
}
coins=$(saved "p['coins']")
games=$(saved "k['totalGamesPlayed']")
first=$(saved "p['isFirstPlay']")
echo "hub loop test: after the first launch: coins $coins, kingdom 0 games $games, first play $first"
[ "$first" = False ] || fail "the first run is not recorded as done"
[ "$games" = 1 ] || fail "the match is not counted in kingdom 0"
# Kingdom 0's one-minute run pays 10 coins; the end screen logs the match's.
match_coins=$(grep -o "\[ScreenEndGame\] .*: +[0-9]* coins" "$work/first.log" | head -1 |
    grep -o '+[0-9]* coins' | grep -o '[0-9]*')
[ -n "$match_coins" ] || fail "the end screen logged no coins"
[ "$coins" -eq $((10 + match_coins)) ] ||
    fail "the idle harvest (10) and the match's coins ($match_coins) are not both counted ($coins)"

# A day later the daily reward is due: it opens over the hub; collect it,
# then close the special offer that follows it.
cat >"$work/second.txt" <<EOS
at 310 click-path $ui/InitScreen/Main/PlayButton
at 640 screenshot $shots/18_second_launch_daily_reward.png
at 650 click-path $ui/DailyRewardsScreen/Tray/CollectButton
at 760 screenshot $shots/19_second_launch_special_offer.png
at 770 click-path $ui/SpecialOffer/Tray/CloseButton
at 880 screenshot $shots/20_second_launch_hub.png
EOS
SDL_AUDIODRIVER=none xvfb-run -a -s "-screen 0 720x1280x24" bash -c \
    "$(declare -f run); exe='$exe' seed=$seed rate=$rate run '$work/data' '$work/second.txt' 900 --clock-offset-hours 25" \
    >"$work/second.log" 2>&1 || fail "the second launch exited with $?"
grep -q "ScreenIntroTruckSelect\|IntroTruckSelect" "$work/second.log" && fail "the second launch showed the first-run choice"
after=$(saved "p['coins']")
echo "hub loop test: after the second launch: coins $after (the daily reward collected)"
[ "$after" -gt "$coins" ] || fail "the second launch lost coins or paid no daily reward"

# A normal run warns of nothing but the missing sound device and the
# results stage, which this version does not build yet.
warnings=$(grep -h "^\[warning\]\|^\[error\]" "$work/first.log" "$work/second.log" |
    grep -v "No sound device" | grep -v "\[GameStateResults\] No place for an avatar")
[ -z "$warnings" ] || fail "the runs logged: $warnings"

for picture in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$picture")
    echo "hub loop test: the eight commonest colours cover $share of $(basename "$picture")"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$picture") is near-flat"
done
echo "hub loop test: passed"
exit 0
