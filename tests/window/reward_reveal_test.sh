#!/usr/bin/env bash
# The reward reveal in a real window against quilogrubble-server on
# 127.0.0.1, reached by clicks and typed keys only (hub -> settings ->
# coupons). A coupon's 20 diamonds are shown, and the process is killed
# (SIGKILL) while they fly to the currency bar: the restarted game has
# them, in the bar and in the saved record. The restarted game then takes a
# second coupon's 500 coins through the reveal, the player collects them,
# and a third launch still has both. No picture may be near-flat and no
# run logs a warning beyond the missing sound device.
# Usage: reward_reveal_test.sh <quilogrubble> <quilogrubble-server> <assets> <work folder> [shots folder]
set -u

exe=${1:?path of the game executable}
server=${2:?path of the server executable}
assets=$(cd "${3:?assets folder}" && pwd)
work=${4:?work folder}
shots=${5:-}

. "$(dirname "$0")/prelude.sh"
window_test "reward reveal" "$work"
shots=${shots:-$work}
mkdir -p "$shots"

need_tools xvfb-run xdotool

. "$here/../online/game_server.sh"
start_game_server "$server" "$assets" "$work" info || fail "the server did not start"
trap 'kill $server_pid 2>/dev/null; kill $(jobs -p) 2>/dev/null' EXIT
export_game_server
export SDL_AUDIODRIVER=none

play=UserInterface/InitScreen/Main/PlayButton
returning_player "$work/save" dailyRewardResetDate=tomorrow diamonds=0 coins=0

field=UserInterface/CouponScreen/Tray/Field
submit=UserInterface/CouponScreen/Tray/SubmitButton
settings=UserInterface/Settings/Tray
reveal=UserInterface/ProgressionRewards/Tray
bar=UserInterface/InventoryDisplayScreen/Bar
# Hub -> settings -> coupons, the field focused at frame 810.
to_coupons() {
    echo "at 310 click-path $play"
    echo "at 660 click-path UserInterface/MainHubScreen/SettingsButton"
    echo "at 740 click-path $settings/Pages/ScreenGeneral/CouponsButton"
    echo "at 810 click-path $field"
    echo "at 820 screenshot $1"
}
# Types `code` into the window once `picture` exists.
type_code() {
    cat >"$work/typist-$2.sh" <<SH
for _ in \$(seq 600); do [ -s "$1" ] && break; sleep 0.05; done
xdotool mousemove 360 200
xdotool type --delay 40 "$2"
SH
}

# 1. The diamonds are shown, and the process dies while they fly.
{
    to_coupons "$work/typing1.png"
    echo "at 1040 expect-text $field/Text WELCOME2026"
    echo "at 1050 click-path $submit"
    for f in $(seq 1052 2 1400); do
        echo "at $f screenshot $work/flight_$f.png"
    done
} >"$work/kill.txt"
type_code "$work/typing1.png" WELCOME2026
cp -r "$work/save" "$work/window"
xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
    "$0" --frames 3000 --dt 0.0166667 --data-dir "$1/window" --assets "$2" --script "$1/kill.txt" \
        --log-level info >"$1/kill.log" 2>&1 &
    game=$!
    bash "$1/typist-WELCOME2026.sh" &
    # Killed as soon as the reveal has paid, while the six diamonds fly.
    for _ in $(seq 1200); do
        grep -q "Shown and granted: DIAMOND 20" "$1/kill.log" && break
        kill -0 $game 2>/dev/null || break
        sleep 0.02
    done
    # Two pictures later (a few frames into the one-second flight).
    shown=$(ls "$1"/flight_*.png 2>/dev/null | wc -l)
    for _ in $(seq 200); do
        [ $(ls "$1"/flight_*.png 2>/dev/null | wc -l) -ge $((shown + 2)) ] && break
        sleep 0.01
    done
    kill -KILL $game 2>/dev/null
    wait $game
    exit 0' "$exe" "$work" "$assets"
grep "ScreenCoupons\|ScreenProgressionRewards" "$work/kill.log"
grep -q "Shown and granted: DIAMOND 20" "$work/kill.log" || fail "the reveal never showed the diamonds"
flying=$(ls -t "$work"/flight_*.png 2>/dev/null | sed -n 2p)
[ -n "$flying" ] || fail "no picture of the reveal was taken before the kill"
cp "$flying" "$shots/reveal_killed_in_flight.png"

# 2. Restarted: the diamonds are there; a second coupon's coins are shown
#    and collected.
{
    echo "at 640 expect-text $bar/Diamonds/Count 20"
    echo "at 640 screenshot $shots/reveal_after_kill.png"
    to_coupons "$work/typing2.png" | sed 1d
    echo "at 1040 expect-text $field/Text FIRST100"
    echo "at 1050 click-path $submit"
    echo "at 1090 screenshot $shots/reveal_coins_flying.png"
    echo "at 1160 screenshot $shots/reveal_coins.png"
    echo "at 1170 click-path $reveal/CollectButton"
    echo "at 1240 expect-text $bar/Coins/Count 500"
    echo "at 1250 screenshot $shots/reveal_collected.png"
    echo "at 1250 click-path $settings/CloseButton"
} | { echo "at 310 click-path $play"; cat; } >"$work/collect.txt"
type_code "$work/typing2.png" FIRST100
xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
    "$0" --frames 1320 --dt 0.0166667 --data-dir "$1/window" --assets "$2" --script "$1/collect.txt" \
        --log-level info >"$1/collect.log" 2>&1 &
    game=$!
    bash "$1/typist-FIRST100.sh"
    wait $game' "$exe" "$work" "$assets"
rc=$?
[ "$rc" -eq 0 ] || fail "the restarted game exited with $rc (see $work/collect.log)"
grep -q "running headless" "$work/collect.log" && fail "the game did not open a window"
grep "Script check\|ScreenProgressionRewards" "$work/collect.log"
grep -q "Script check failed" "$work/collect.log" && fail "a scripted check failed"
grep -q "Shown and granted: COIN 500" "$work/collect.log" || fail "the coins were not shown"
for log in kill collect; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$log.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $log run logged: $warnings"
done

# 3. A third launch, headless: both rewards are in the saved record.
"$exe" --headless --frames 700 --dt 0.0166667 --data-dir "$work/window" --assets "$assets" \
    --script <(echo "at 310 click-path $play
at 660 expect-text $bar/Diamonds/Count 20
at 660 expect-text $bar/Coins/Count 500") --log-level info >"$work/third.log" 2>&1 ||
    fail "the third launch exited with $? (see $work/third.log)"
"$python" - "$work/window" <<'PY' || fail "the rewards are not in the saved record"
import glob, json, sys
data = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
print("reward reveal test: saved diamonds", data["diamonds"], "coins", data["coins"])
sys.exit(0 if data["diamonds"] == 20 and data["coins"] == 500 else 1)
PY

for name in reveal_killed_in_flight reveal_after_kill reveal_coins_flying reveal_coins reveal_collected; do
    [ -s "$shots/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$shots/$name.png")
    echo "reward reveal test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "reward reveal test: passed"
exit 0
