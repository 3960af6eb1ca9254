#!/usr/bin/env bash
# The hub's own controls in a window from an empty data folder, by clicks:
# the first-run choice, then the hub with its sauce bar (the player's sauce
# as a number and a bar), the sauce timer and the daily-reward countdown;
# the Facebook button opens the connect popup, which links and closes; the
# new-item button opens its popup, which closes; the hub pages again.
# Screenshots of the hub and of each popup must not be near-flat, and the
# run logs no warning.
# Usage: hub_controls_test.sh <path/to/quilogrubble> <work folder> [shots folder]
set -u
exe=${1:?path of the game executable}
. "$(dirname "$0")/prelude.sh"
window_test "hub controls" "${2:?work folder}"
shots=${3:-$work}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
ui=UserInterface
intro=$ui/IntroTruckSelect
hub=$ui/MainHubScreen
fb=$ui/FacebookConnect
need_tools xvfb-run
cat >"$work/script.txt" <<SCRIPT
at 310 click-path $ui/InitScreen/Main/PlayButton
at 530 click-path $intro/AvatarStep/RandomClothes
at 560 click-path $intro/NextButton
at 600 click-path $intro/TruckStep/Truck2
at 700 click-path $intro/NextButton
at 750 click-path $intro/Confirm/Tray/Yes
at 900 expect-active $hub/SauceBar true
at 900 expect-active $hub/DailyRewardTimer true
at 905 screenshot $shots/hub_sauce.png
at 910 click-path $hub/FacebookButton
at 980 expect-active $fb/Tray/Body/LoggedOut true
at 985 screenshot $shots/hub_facebook_popup.png
at 990 click-path $fb/Tray/Body/LoggedOut/LinkButton
at 1060 expect-text $ui/PromptContinue/Tray/Message Your Facebook account is now linked.
at 1070 click-path $ui/PromptContinue/Tray/Button
at 1120 expect-active $fb/Tray/Body/LoggedIn true
at 1130 click-path $fb/Tray/CloseButton
at 1200 click-path $hub/NewItemButton
at 1270 expect-active $ui/NewItemScreen/Tray true
at 1275 screenshot $shots/hub_new_item_popup.png
at 1280 click-path $ui/NewItemScreen/Tray/CloseButton
at 1350 expect-active $hub/PlayButton true
at 1360 screenshot $shots/hub_after_popups.png
SCRIPT
QG_SERVER_HOST=none in_window "$exe" --frames 1400 --dt 0.0166667 --data-dir "$work/data" --script "$work/script.txt" \
    --log-level info >"$work/run.log" 2>&1 || { rc=$?; tail -n 40 "$work/run.log"; fail "the game exited with $rc"; }
grep -q "running headless" "$work/run.log" && fail "the game did not open a window"
grep -q "Script check failed" "$work/run.log" && { grep "Script check failed" "$work/run.log"; fail "a check failed"; }
warnings=$(grep "^\[warning\]" "$work/run.log" | grep -v "No sound device\|screens/screenloading")
[ -z "$warnings" ] || { echo "$warnings"; fail "unexpected warnings"; }
for shot in hub_sauce hub_facebook_popup hub_new_item_popup hub_after_popups; do
    [ -s "$shots/$shot.png" ] || fail "no picture $shot.png"
    share=$("$python" "$here/picture_stats.py" coverage "$shots/$shot.png")
    python3 -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" || fail "$shot.png is near-flat"
done
echo "hub controls test: sauce shown, Facebook and new-item popups opened from the hub; pictures in $shots"
