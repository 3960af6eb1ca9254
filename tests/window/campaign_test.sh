#!/usr/bin/env bash
# The campaign road by clicks only, in a window, from a new player's save
# past the first-run tutorials: the hub's campaign button opens the map,
# the first level goes to its confirm, Play to the intro and the level,
# which the player plays by itself (--autoplay) to its end screen with its
# stars and coins; Return leads back to the hub with the map open over it,
# where the first level shows cleared and the second open, and the friends
# panel slides up. A second run on the same save, three levels cleared,
# plays the fourth: the city bar reaches its first milestone, which the
# reward reveal pays. A third leaves the fifth level from the quit prompt
# after a move: lost, its node asks for its replay price, which the coin
# prompt takes, and the level's confirm opens. Each run is probed headless
# first for the frames its end screen opens and its reveal and city bar
# follow. Screenshots must not be near-flat; no run logs a warning.
# Usage: campaign_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
seed=3
map=UserInterface/SinglePlayer/Root/Cities/Current/Nodes

. "$(dirname "$0")/prelude.sh"
window_test "campaign" "$work"

returning_player "$work/save" dailyRewardResetDate=tomorrow

campaign() {  # prints field of node $2 of city 0 in save $1
    "$python" -c "
import glob,json,sys
d=json.load(open(glob.glob(sys.argv[1]+'/SinglePlayerData-*.dat')[0]))['cityDatas']['m_values']
c=[x for x in d if x['id']==0][0]
n=c['zoneNodes'][int(sys.argv[2])]
print(n['IsCleared'], n['UnlockNextNode'], n['NumStars'], c['rewardTier'])" "$1" "$2"
}
coins() {
    "$python" -c "import glob,json,sys; print(json.load(open(glob.glob(sys.argv[1]+'/PlayerData-*.dat')[0]))['coins'])" "$1"
}

# The road to a level: the hub, the map, the level's button, its confirm.
road() {  # $1 level, $2 screenshot prefix (empty: none)
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 700 click-path UserInterface/MainHubScreen/SinglePlayerButton"
    [ -n "$2" ] && echo "at 800 screenshot $work/$2map.png"
    echo "at 820 click-path $map/Level$1/Button"
    [ -n "$2" ] && echo "at 900 screenshot $work/$2confirm.png"
    echo "at 920 click-path UserInterface/SinglePlayerLevelConfirm/Tray/PlayButton"
    [ -n "$2" ] && echo "at 1010 screenshot $work/$2intro.png"
    true
}

probe() {  # $1 save, $2 level, $3 extra script: the frame the level's end screen opens
    rm -rf "$work/probe"
    cp -r "$1" "$work/probe"
    "$exe" --headless --frames 12000 --dt 0.0166667 --data-dir "$work/probe" \
        --script <(road "$2" ""; printf '%s' "${3:-}") --autoplay 1 --seed $seed --log-level info \
        >"$work/probe$2.log" 2>&1 || fail "the probe of level $2 exited with $?"
    grep -o "\[ScreenEndGame1P\] Level $2 .* at frame [0-9]*" "$work/probe$2.log" |
        grep -o '[0-9]*$' | head -1
}
after() {  # $1 level, $2 what: the frame the probe logged it at
    grep -o "\[ScreenEndGame1P\] $2 at frame [0-9]*" "$work/probe$1.log" | grep -o '[0-9]*$' |
        head -1
}

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "campaign test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi
window() {  # $1 script, $2 frames, $3 log name
    in_window "$exe" --frames "$2" \
        --dt 0.0166667 --data-dir "$work/window" --script "$1" --autoplay 1 --seed $seed \
        --log-level info >"$work/$3.log" 2>&1 || fail "the $3 run exited with $?"
}

# The first level, and back to the map.
end=$(probe "$work/save" 1)
[ -n "$end" ] || fail "the first level does not reach its end screen headless"
reveal=$(after 1 "Reveal finished") bar=$(after 1 "The city bar fills")
[ -n "$reveal" ] && [ -n "$bar" ] || fail "the first level's end screen does not finish its reveal"
back=$((bar + 60)) hub=$((bar + 560)) frames=$((bar + 760))
friends=UserInterface/SinglePlayer/Root/Friends/Panel
{
    road 1 first_
    echo "at $((end - 600)) screenshot $work/first_objectives.png"
    echo "at $((end + 20)) screenshot $work/first_level_end.png"
    echo "at $((reveal - 40)) screenshot $work/first_end_stars.png"
    echo "at $((bar + 40)) screenshot $work/first_end_buttons.png"
    echo "at $back click-path UserInterface/EndGame1PScreen/Tray/Buttons/ReturnButton"
    echo "at $hub expect-active $map/Level1/Tick true"
    echo "at $hub expect-active $map/Level2/Number true"
    echo "at $((hub + 10)) screenshot $work/first_map_after.png"
    echo "at $((hub + 20)) click-path $friends/OpenButton"
    echo "at $((hub + 60)) expect-active $friends/Row1 true"
    echo "at $((hub + 70)) screenshot $work/first_map_friends.png"
    echo "at $((hub + 90)) click-path $friends/CloseButton"
} >"$work/first.txt"
rm -rf "$work/window"
cp -r "$work/save" "$work/window"
window "$work/first.txt" $frames first
read -r cleared open stars tier <<<"$(campaign "$work/window" 0)"
[ "$cleared" = "True" ] || fail "the first level was not recorded as cleared"
[ "$open" = "True" ] || fail "the first level did not open the second"
[ "$stars" -ge 1 ] || fail "the first level kept no stars"

# Three levels cleared: the fourth reaches the city's first milestone.
"$python" - "$work/window" <<'PY' || fail "the campaign record could not be set"
import glob, json, sys
path = glob.glob(sys.argv[1] + "/SinglePlayerData-*.dat")[0]
data = json.load(open(path))
city = [c for c in data["cityDatas"]["m_values"] if c["id"] == 0][0]
for node in city["zoneNodes"][:3]:
    node.update(IsCleared=True, UnlockNextNode=True, NumStars=max(node["NumStars"], 1))
json.dump(data, open(path, "w"), separators=(",", ":"))
PY
end=$(probe "$work/window" 4)
[ -n "$end" ] || fail "the fourth level does not reach its end screen headless"
grep -q "milestone 1 reached" "$work/probe4.log" || fail "the fourth level reached no milestone"
bar=$(after 4 "The city bar fills")
[ -n "$bar" ] || fail "the fourth level's city bar never fills"
before=$(coins "$work/window")
collect=$((bar + 230)) frames=$((bar + 410))
{
    road 4 ""
    echo "at $((collect - 20)) screenshot $work/milestone_reveal.png"
    # A city's milestone is headed as a milestone, not as a level-up.
    echo "at $((collect - 20)) expect-text UserInterface/ProgressionRewards/Tray/Header Milestone Reward"
    echo "at $collect click-path UserInterface/ProgressionRewards/Tray/CollectButton"
    echo "at $((collect + 120)) screenshot $work/milestone_paid.png"
} >"$work/milestone.txt"
window "$work/milestone.txt" $frames milestone
read -r cleared open stars tier <<<"$(campaign "$work/window" 3)"
[ "$cleared" = "True" ] || fail "the fourth level was not recorded as cleared"
[ "$tier" = "1" ] || fail "the city's milestone tier is $tier, not 1"
after=$(coins "$work/window")
won=$(grep -o "\[ScreenEndGame1P\] +[0-9]* coins" "$work/milestone.log" | grep -o "+[0-9]*" | grep -o "[0-9]*" | head -1)
[ "$after" -eq $((before + won + 100)) ] ||
    fail "coins $before -> $after; expected the level's $won and the milestone's 100"

# The fifth level left from the quit prompt after a move: lost, and its
# replay paid through the coin prompt from the map.
quit="at 1500 click-path GameStateGameplay1p/MatchCanvas/MatchHud/MenuButton
at 1540 click-path UserInterface/QuitConfirmScreen/Tray/ConfirmButton
"
end=$(probe "$work/window" 5 "$quit")
[ -n "$end" ] || fail "the fifth level does not reach its end screen headless"
grep -q "\[ScreenEndGame1P\] Level 5 lost" "$work/probe5.log" || fail "the fifth level was not lost"
reveal=$(after 5 "Reveal finished")
[ -n "$reveal" ] || fail "the lost level's end screen does not finish its reveal"
price=$("$python" -c "
import glob,json,sys
d=json.load(open(glob.glob(sys.argv[1]+'/SinglePlayerData-*.dat')[0]))['cityDatas']['m_values']
print([c for c in d if c['id']==0][0]['zoneNodes'][4]['CoinRequirementToStart'])" "$work/probe")
back=$((reveal + 120)) hub=$((reveal + 620))
{
    road 5 ""
    printf '%s' "$quit"
    echo "at $((reveal + 30)) screenshot $work/lost_level_end.png"
    echo "at $back click-path UserInterface/EndGame1PScreen/Tray/Buttons/ReturnButton"
    echo "at $hub screenshot $work/lost_map.png"
    echo "at $((hub + 10)) click-path $map/Level5/Button"
    echo "at $((hub + 80)) screenshot $work/lost_replay_prompt.png"
    echo "at $((hub + 90)) click-path UserInterface/PromptPurchaseWithCoins/Tray/CoinButton"
    echo "at $((hub + 220)) expect-active UserInterface/SinglePlayerLevelConfirm/Tray/PlayButton true"
    echo "at $((hub + 230)) screenshot $work/lost_replay_paid.png"
} >"$work/lost.txt"
read -r cleared open stars tier <<<"$(campaign "$work/window" 4)"
before=$(coins "$work/window")
window "$work/lost.txt" $((hub + 260)) lost
grep -q "\[ScreenEndGame1P\] Level 5 lost" "$work/lost.log" || fail "the window's fifth level was not lost"
after=$(coins "$work/window")
[ -n "$price" ] && [ "$price" -gt 0 ] || fail "the lost level set no replay price"
[ "$after" -eq $((before - price)) ] || fail "coins $before -> $after; expected the replay's $price"
"$python" - "$work/window" <<'PY' || fail "the paid replay still asks for its price"
import glob, json, sys
data = json.load(open(glob.glob(sys.argv[1] + "/SinglePlayerData-*.dat")[0]))
city = [c for c in data["cityDatas"]["m_values"] if c["id"] == 0][0]
sys.exit(0 if city["zoneNodes"][4]["CoinRequirementToStart"] == 0 else 1)
PY

for log in probe1 first probe4 milestone probe5 lost; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$log.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $log run logged: $warnings"
done
for name in first_map first_confirm first_intro first_objectives first_level_end first_end_stars \
    first_end_buttons first_map_after first_map_friends milestone_reveal milestone_paid \
    lost_level_end lost_map lost_replay_prompt lost_replay_paid; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "campaign test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.85 else 1)" ||
        fail "$name.png is near-flat"
done
echo "campaign test: passed"
exit 0
