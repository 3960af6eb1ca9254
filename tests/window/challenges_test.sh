#!/usr/bin/env bash
# A challenge by clicks only, in a window, from a returning player's save:
# the hub's challenge button opens the challenges screen, its entry popup
# takes the fee, the first node starts the challenge's search, the match is
# played by the player itself (--autoplay) against the computer to its end
# screen, which shows the node's result; Continue leads to the hub, the
# kingdom leaderboard (closed) and then the challenges screen again, the
# node cleared. A restart on the same save opens the challenge from the
# hub with the node still cleared and no fee asked again. Each run is
# probed headless first for its frames. Screenshots must not be near-flat;
# no run logs a warning.
# Usage: challenges_test.sh <path/to/quilogrubble> <assets folder> <work folder>
set -u

exe=${1:?path of the game executable}
assets=${2:?the assets folder}
work=${3:?work folder}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
seed=6
screen=UserInterface/Challenges
node=$screen/Tray/Nodes/Node1

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

fail() {
    echo "challenges test: FAILED: $*"
    exit 1
}

export ASAN_OPTIONS=detect_leaks=0
unset WAYLAND_DISPLAY
# Offline, headless and in the window alike (a game-server port nobody
# listens on), so that the probe's frames are the window's.
closed=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$closed

"$exe" --headless --frames 720 --dt 0.0166667 --data-dir "$work/save" \
    --script <(echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton") \
    --log-level error >"$work/save.log" 2>&1 || fail "the save run exited with $?"
"$python" "$here/past_tutorials.py" "$work/save" diamonds=40 dailyRewardResetDate=tomorrow ||
    fail "no player save to start from"
# Kingdom 0 with its first truck, as the first run leaves it.
"$python" - "$work/save" <<'PY' || fail "the inventory record could not be set"
import glob, json, sys
path = glob.glob(sys.argv[1] + "/InventoryData-*.dat")[0]
data = json.load(open(path))
data["truckDatas"] = {"m_keys": [0], "m_values": [{"id": 0, "unlocked": True, "owned": True,
                                                   "level": 1, "recipeIDs": [0],
                                                   "assignedKingdomID": 0}]}
data["kingdomDatas"] = {"m_keys": [0], "m_values": [{"id": 0, "unlocked": True,
                                                     "assignedTruckID": 0}]}
json.dump(data, open(path, "w"), separators=(",", ":"))
PY
# The game's own assets, but every search ends with the computer at once:
# no person to find, and no realtime server to look on.
cp -r "$assets" "$work/assets"
"$python" - "$work/assets/Resources/Data/settings/remote_settings.json" <<'PY' ||
import json, sys
values = json.load(open(sys.argv[1]))
values["BOT_MATCH_FREQUENCY"] = 100
json.dump(values, open(sys.argv[1], "w"), indent=2)
PY
    fail "the remote settings could not be set"

saved() {  # python expression over p (player) and c (challenge 0's record)
    "$python" - "$1" "$2" <<'PY'
import glob, json, sys
p = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
d = p.get("challengeDatas", {"m_keys": [], "m_values": []})
c = dict(zip(d["m_keys"], d["m_values"])).get(0, {})
print(eval(sys.argv[2]))
PY
}

# The road into the challenge: hub, its button, the fee, the first node.
road() {  # $1 screenshot prefix (empty: none)
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 700 click-path UserInterface/MainHubScreen/ChallengeButton"
    [ -n "$1" ] && echo "at 780 screenshot $work/${1}entry.png"
    echo "at 800 click-path $screen/EntryPopup/Panel/EnterButton"
    [ -n "$1" ] && echo "at 840 screenshot $work/${1}map.png"
    echo "at 860 click-path $node/Button"
    [ -n "$1" ] && echo "at 1000 screenshot $work/${1}search.png"
    true
}

rm -rf "$work/probe"
cp -r "$work/save" "$work/probe"
road "" >"$work/probe.txt"
"$exe" --headless --frames 30000 --dt 0.0166667 --data-dir "$work/probe" --assets "$work/assets" \
    --script "$work/probe.txt" --autoplay 1 --seed $seed --log-level info \
    >"$work/probe.log" 2>&1 &
probe_pid=$!
# The probe has what the window needs once the reveal has finished: it is
# stopped there rather than playing on to its frame limit.
stopped=
while kill -0 $probe_pid 2>/dev/null; do
    if grep -q "\[ScreenEndGame\] Reveal finished at frame" "$work/probe.log"; then
        kill $probe_pid 2>/dev/null
        stopped=yes
        break
    fi
    sleep 0.2
done
wait $probe_pid
rc=$?
[ -n "$stopped" ] || [ "$rc" -eq 0 ] || fail "the probe exited with $rc"
end=$(grep -o "\[ScreenEndGame\] \(Won\|Lost\) with .* at frame [0-9]*" "$work/probe.log" |
    grep -o '[0-9]*$' | head -1)
[ -n "$end" ] || fail "the challenge's match does not reach the end screen headless"
revealed=$(grep -o "\[ScreenEndGame\] Reveal finished at frame [0-9]*" "$work/probe.log" |
    head -1 | grep -o '[0-9]*$')
[ -n "$revealed" ] || fail "the reveal does not finish headless"
grep -q "\[ChallengeRun\] Challenge 0 node 1 won" "$work/probe.log" ||
    fail "the probe's match did not win the challenge's first node"
paid=$(grep -o "\[ScreenEndGame\] Won with [0-9]* likes: +[0-9]* coins, +[0-9]* diamonds" \
    "$work/probe.log" | head -1 | grep -o '[0-9]*' | sed -n 3p)
echo "challenges test: the end screen opens at $end, revealed by $revealed, +$paid diamonds"

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "challenges test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi
window() {  # $1 script, $2 frames, $3 log name
    SDL_AUDIODRIVER=none xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --frames "$2" \
        --dt 0.0166667 --data-dir "$work/window" --assets "$work/assets" --script "$1" --autoplay 1 --seed $seed \
        --log-level info >"$work/$3.log" 2>&1 || fail "the $3 run exited with $?"
    grep -q "running headless" "$work/$3.log" && fail "the $3 run did not open a window"
    true
}

# After Continue: the hub, the kingdom leaderboard (closed once counted up),
# the reveal of what it paid (kingdom 0's first-match gift, then the first
# milestone the match's stars reached), then the challenges screen.
cont=$((revealed + 420)) board=$((revealed + 900)) gift=$((revealed + 1100))
milestone=$((revealed + 1300)) back=$((revealed + 1500))
{
    road first_
    echo "at $((end + 60)) screenshot $work/first_end.png"
    echo "at $((revealed + 60)) expect-active UserInterface/EndGameScreen/Challenge true"
    echo "at $((revealed + 60)) screenshot $work/first_end_result.png"
    echo "at $cont click-path UserInterface/EndGameScreen/Buttons/Row/ContinueButton"
    echo "at $board click-path UserInterface/Leaderboard/Tray/CloseButton"
    echo "at $((gift - 20)) screenshot $work/first_gift.png"
    echo "at $gift click-path UserInterface/ProgressionRewards/Tray/CollectButton"
    echo "at $((milestone - 20)) screenshot $work/first_milestone.png"
    echo "at $milestone click-path UserInterface/ProgressionRewards/Tray/CollectButton"
    echo "at $back expect-active $node/Button/Cleared true"
    echo "at $back expect-active $screen/EntryPopup false"
    echo "at $back screenshot $work/first_back.png"
} >"$work/first.txt"
rm -rf "$work/window"
cp -r "$work/save" "$work/window"
window "$work/first.txt" $((back + 20)) first
grep -q "\[ChallengeRun\] Challenge 0 node 1 won" "$work/first.log" ||
    fail "the window's match did not win the challenge's node"
[ "$(grep -c "Entered challenge 0" "$work/first.log")" -eq 1 ] || fail "the fee was not taken once"
grep -q "\[ScreenProgressionRewards\] Shown and granted: COIN" "$work/first.log" ||
    fail "the leaderboard milestone the match reached was not paid through the reveal"
[ "$(saved "$work/window" "c['isStarted']")" = "True" ] || fail "the paid fee was not saved"
[ "$(saved "$work/window" "c['nodes'][0]['IsCleared']")" = "True" ] ||
    fail "the won node was not saved as cleared"
diamonds=$(saved "$work/window" "p['diamonds']")
[ "$diamonds" -eq $((40 - 10 + paid)) ] ||
    fail "diamonds 40 -> $diamonds; expected the fee of 10 taken and the match's $paid paid"

# A restart: the challenge as it was, no fee asked.
{
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 700 click-path UserInterface/MainHubScreen/ChallengeButton"
    echo "at 800 expect-active $screen/EntryPopup false"
    echo "at 800 expect-active $node/Button/Cleared true"
    echo "at 800 expect-active $screen/Tray/Nodes/Node2/Button/Open true"
    echo "at 810 screenshot $work/restart_map.png"
    echo "at 820 click-path $screen/Tray/CloseButton"
    echo "at 900 expect-active UserInterface/MainHubScreen true"
} >"$work/restart.txt"
window "$work/restart.txt" 920 restart
[ "$(saved "$work/window" "p['diamonds']")" -eq "$diamonds" ] || fail "the restart charged diamonds"
grep -q "Entered challenge" "$work/restart.log" && fail "the restart asked the fee again"

for log in probe first restart; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$log.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $log run logged: $warnings"
done
for name in first_entry first_map first_search first_end first_end_result first_gift \
    first_milestone first_back restart_map; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "challenges test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.85 else 1)" ||
        fail "$name.png is near-flat"
done
echo "challenges test: passed"
exit 0
