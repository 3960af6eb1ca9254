#!/usr/bin/env bash
# The coupon screen in a real window against quilogrubble-server on
# 127.0.0.1, by clicks and typed keys only (the keys go through the X server
# to SDL's text input, typed by xdotool): an invalid code shows its prompt,
# a valid one reveals its reward, which is granted, and a second launch
# still has it. The screen is reached through the hub's settings screen.
# No picture may be near-flat and the run logs no warning beyond the
# missing sound device.
# Usage: coupon_test.sh <quilogrubble> <quilogrubble-server> <assets> <work folder> [shots folder]
set -u

exe=${1:?path of the game executable}
server=${2:?path of the server executable}
assets=$(cd "${3:?assets folder}" && pwd)
work=${4:?work folder}
shots=${5:-}

. "$(dirname "$0")/prelude.sh"
window_test "coupon" "$work"
shots=${shots:-$work}
mkdir -p "$shots"

need_tools xvfb-run xdotool

. "$here/../online/game_server.sh"
start_game_server "$server" "$assets" "$work" info || fail "the server did not start"
trap 'kill $server_pid 2>/dev/null; kill $(jobs -p) 2>/dev/null' EXIT
export_game_server
export SDL_AUDIODRIVER=none

play=UserInterface/InitScreen/Main/PlayButton
# A returning player past the tutorials whose daily reward is not due yet.
returning_player "$work/save" dailyRewardResetDate=tomorrow diamonds=0

field=UserInterface/CouponScreen/Tray/Field
submit=UserInterface/CouponScreen/Tray/SubmitButton
settings=UserInterface/Settings/Tray
{
    echo "at 310 click-path $play"
    echo "at 660 click-path UserInterface/MainHubScreen/SettingsButton"
    echo "at 740 click-path $settings/Pages/ScreenGeneral/CouponsButton"
    echo "at 800 screenshot $shots/coupon_open.png"
    echo "at 810 click-path $field"
    echo "at 820 screenshot $work/typing1.png"
    echo "at 1040 expect-text $field/Text nope-code"
    echo "at 1040 screenshot $shots/coupon_typed.png"
    echo "at 1050 click-path $submit"
    echo "at 1120 screenshot $shots/coupon_invalid.png"
    echo "at 1130 click-path UserInterface/PromptContinue/Tray/Button"
    echo "at 1180 click-path $field"
    echo "at 1190 screenshot $work/typing2.png"
    echo "at 1440 expect-text $field/Text WELCOME2026"
    echo "at 1450 click-path $submit"
    echo "at 1530 screenshot $shots/coupon_reward.png"
    echo "at 1540 click-path UserInterface/ProgressionRewards/Tray/CollectButton"
    echo "at 1600 expect-text UserInterface/InventoryDisplayScreen/Bar/Diamonds/Count 20"
    echo "at 1600 screenshot $shots/coupon_back_in_settings.png"
    echo "at 1610 click-path $settings/CloseButton"
    echo "at 1680 screenshot $shots/coupon_granted.png"
} >"$work/window.txt"

# Types into the window once the script has focused the field (its picture
# is there), through the X server as a player's keyboard would.
cat >"$work/typist.sh" <<'SH'
work=$1
await() { for _ in $(seq 600); do [ -s "$1" ] && return; sleep 0.05; done; }
await "$work/typing1.png"
xdotool mousemove 360 200
xdotool type --delay 40 "nope-code"
await "$work/typing2.png"
# One press a frame at most: the field deletes once per frame.
xdotool key --delay 150 --repeat 9 BackSpace
xdotool type --delay 40 "WELCOME2026"
SH
cp -r "$work/save" "$work/window"
xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
    "$0" --frames 1700 --dt 0.0166667 --data-dir "$1/window" --assets "$2" --script "$1/window.txt" \
        --log-level info >"$1/window.log" 2>&1 &
    game=$!
    bash "$1/typist.sh" "$1"
    wait $game' "$exe" "$work" "$assets"
rc=$?
[ "$rc" -eq 0 ] || fail "the game exited with $rc (see $work/window.log)"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
grep "ScreenCoupons\|Script check" "$work/window.log"
grep -q "Script check failed" "$work/window.log" && fail "a scripted check failed"
grep -q "\[ScreenCoupons\] The code was refused: error_code 2" "$work/window.log" ||
    fail "the invalid code was not refused as invalid"
grep -q "\[ScreenCoupons\] The code was accepted: 20 DIAMOND" "$work/window.log" ||
    fail "the valid code was not accepted"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the run logged: $warnings"

# A second launch keeps the diamonds. The back key over the coupon screen
# reaches the settings screen, which closes both: the hub's button is
# uncovered again.
echo "at 310 click-path $play
at 640 expect-text UserInterface/InventoryDisplayScreen/Bar/Diamonds/Count 20
at 640 screenshot $shots/coupon_restart.png
at 660 click-path UserInterface/MainHubScreen/SettingsButton
at 740 click-path $settings/Pages/ScreenGeneral/CouponsButton
at 800 expect-active UserInterface/CouponScreen true
at 810 key Escape
at 900 click-path UserInterface/MainHubScreen/SettingsButton" >"$work/restart.txt"
xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --frames 920 --dt 0.0166667 --data-dir "$work/window" \
    --assets "$assets" --script "$work/restart.txt" --log-level info >"$work/restart.log" 2>&1 ||
    fail "the second launch exited with $?"
grep "Script check" "$work/restart.log"
grep -q "Script check failed" "$work/restart.log" && fail "the diamonds are gone after a restart, or the back key left a screen open"
"$python" - "$work/window" <<'PY' || fail "the granted diamonds are not in the saved record"
import glob, json, sys
data = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
sys.exit(0 if data["diamonds"] == 20 else 1)
PY

for name in coupon_open coupon_typed coupon_invalid coupon_reward coupon_back_in_settings coupon_granted coupon_restart; do
    [ -s "$shots/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$shots/$name.png")
    echo "coupon test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "coupon test: passed"
exit 0
