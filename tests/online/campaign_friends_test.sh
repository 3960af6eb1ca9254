#!/usr/bin/env bash
# The campaign map's friends panel across two game processes and one
# quilogrubble-server on 127.0.0.1, by clicks only. Ben (headless) links
# Facebook from the panel and clears the first level by himself
# (--autoplay): the level writes his place on the "1p-followers" board.
# Then Ana, whose Facebook friend Ben is, in a window under Xvfb: links
# Facebook from the panel (the server makes them friends), leaves the map,
# comes back and slides the panel up: Ben's record is a row, with his
# Facebook picture beside it. Every wait is
# bounded by frame counts; no run logs a warning.
# Usage: campaign_friends_test.sh GAME SERVER ASSETS WORK
set -u
game=${1:?game executable} server=${2:?server executable} assets=${3:?assets folder}
work=${4:?work folder}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
fail() { echo "campaign friends test: FAILED: $*"; exit 1; }
command -v xvfb-run >/dev/null 2>&1 || { echo "campaign friends test: no xvfb-run; skipped"; exit 77; }
rm -rf "$work"; mkdir -p "$work"
work=$(cd "$work" && pwd)
export ASAN_OPTIONS=detect_leaks=0
unset WAYLAND_DISPLAY

. "$here/game_server.sh"
server_pid=
trap 'kill $server_pid 2>/dev/null' EXIT
start_game_server "$server" "$assets" "$work" info || fail "the server did not start"

play=UserInterface/InitScreen/Main/PlayButton
map=UserInterface/SinglePlayer/Root
panel=$map/Friends/Panel
for who in ben ana; do
    "$game" --headless --frames 720 --dt 0.0166667 --data-dir "$work/$who" --assets "$assets" \
        --script <(echo "at 310 click-path $play") --log-level error >"$work/save-$who.log" 2>&1 ||
        fail "the save run of $who exited with $?"
    "$python" "$here/../window/past_tutorials.py" "$work/$who" dailyRewardResetDate=tomorrow ||
        fail "no player save for $who"
done
# The map, the panel up, Facebook linked from it and the prompt closed.
link() {
    echo "at 310 click-path $play"
    echo "at 700 click-path UserInterface/MainHubScreen/SinglePlayerButton"
    echo "at 800 click-path $panel/OpenButton"
    echo "at 840 click-path $panel/FacebookButton"
    echo "at 990 click-path UserInterface/PromptContinue/Tray/Button"
    echo "at 1030 click-path $panel/CloseButton"
}
online() {  # $1 who, $2 Play Games token, $3 Facebook token
    echo "QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$port QG_SERVER_KEY=$key QG_GOOGLE_TOKEN=$2 QG_FACEBOOK_TOKEN=$3"
}

{
    link
    echo "at 1080 click-path $map/Cities/Current/Nodes/Level1/Button"
    echo "at 1180 click-path UserInterface/SinglePlayerLevelConfirm/Tray/PlayButton"
} >"$work/ben.txt"
env $(online ben gpgs-token-2 fb-token-2) "$game" --headless --frames 9000 --dt 0.0166667 \
    --data-dir "$work/ben" --assets "$assets" --script "$work/ben.txt" --autoplay 1 --seed 3 \
    --log-level info >"$work/ben.log" 2>&1 || fail "Ben's run exited with $? (see $work/ben.log)"
grep -q "\[ScreenEndGame1P\] Level 1 won" "$work/ben.log" || fail "Ben did not clear the first level"

{
    link
    echo "at 1080 click-path $map/CloseButton"
    echo "at 1200 click-path UserInterface/MainHubScreen/SinglePlayerButton"
    echo "at 1300 click-path $panel/OpenButton"
    echo "at 1360 expect-active $panel/Row1 true"
    echo "at 1370 screenshot $work/ana_friends.png"
} >"$work/ana.txt"
env $(online ana gpgs-token-1 fb-token-1) SDL_AUDIODRIVER=none \
    xvfb-run -a -s "-screen 0 720x1280x24" "$game" --frames 1400 --dt 0.0166667 \
    --data-dir "$work/ana" --assets "$assets" --script "$work/ana.txt" --log-level info \
    >"$work/ana.log" 2>&1 || fail "Ana's window exited with $? (see $work/ana.log)"
grep -q "running headless" "$work/ana.log" && fail "Ana's window did not open"
grep -q "\[Display1PLeaderboard\] Record for '.*' score '1'" "$work/ana.log" ||
    fail "Ana's panel did not list Ben's first level"
# Ben's row shows his Facebook picture.
grep -q "\[Display1PLeaderboard\] Row 0 shows its Facebook picture" "$work/ana.log" ||
    fail "Ana's panel did not show Ben's Facebook picture"
for who in ben ana; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$who.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "$who's run logged: $warnings"
done
[ -s "$work/ana_friends.png" ] || fail "no picture of Ana's panel"
echo "campaign friends test: passed"
exit 0
