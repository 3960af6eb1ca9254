#!/usr/bin/env bash
# The economy screens in a real window, reached by clicks only (the new
# item popup, which no hub button opens yet, through the developer
# console): a returning player's daily reward doubled by a watched video,
# the special offer that follows it, the daily reward again before it is
# due, the hub's shop with its four pages, a
# diamond pack bought and the offer wall, the hub's quest log and the new
# item popup. No screenshot may be near-flat, the doubled reward and the
# diamonds must be in the saved record, and the run logs no warning beyond
# the missing sound device.
# Usage: economy_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

. "$(dirname "$0")/prelude.sh"
window_test "economy" "$work"

play=UserInterface/InitScreen/Main/PlayButton
# A returning player past the tutorials: the daily reward is due.
returning_player "$work/save" coins=0

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "economy test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi

console() {  # <frame> <command...>: open the console, type, run, close
    local at=$1
    shift
    echo "at $at key BackQuote"
    echo "at $((at + 10)) text $*"
    echo "at $((at + 20)) key Enter"
    echo "at $((at + 30)) key BackQuote"
}
shots=(daily video special daily_not_due shop_diamonds shop_sauce shop_items shop_specials offerwall offerwall_reward quests newitem)
{
    echo "at 310 click-path $play"
    echo "at 560 screenshot $work/daily.png"
    echo "at 580 click-path UserInterface/DailyRewardsScreen/Tray/VideoButton"
    echo "at 640 screenshot $work/video.png"
    echo "at 1000 screenshot $work/special.png"
    echo "at 1020 click-path UserInterface/SpecialOffer/Tray/CloseButton"
    echo "at 1050 click-path UserInterface/MainHubScreen/DailyRewardButton"
    echo "at 1085 screenshot $work/daily_not_due.png"
    echo "at 1090 click-path UserInterface/DailyRewardsScreen/Tray/CloseButton"
    echo "at 1160 click-path UserInterface/MainHubScreen/IapButton"
    echo "at 1260 screenshot $work/shop_diamonds.png"
    echo "at 1265 click-path UserInterface/InAppPurchaseScreen/Tray/Pages/ScreenDiamond/List/Pack0/Button"
    echo "at 1270 click-path UserInterface/InAppPurchaseScreen/Tray/Tabs/TabSauceButton"
    echo "at 1310 screenshot $work/shop_sauce.png"
    echo "at 1320 click-path UserInterface/InAppPurchaseScreen/Tray/Tabs/TabItemButton"
    echo "at 1360 screenshot $work/shop_items.png"
    echo "at 1370 click-path UserInterface/InAppPurchaseScreen/Tray/Tabs/TabSpecialButton"
    echo "at 1410 screenshot $work/shop_specials.png"
    echo "at 1420 click-path UserInterface/InAppPurchaseScreen/Tray/Pages/ScreenSpecial/List/OfferWall/Button"
    echo "at 1480 screenshot $work/offerwall.png"
    echo "at 1490 click-path UserInterface/OfferWall/Tray/CloseButton"
    # The wall's visit is credited: its diamonds come through the reveal.
    echo "at 1590 screenshot $work/offerwall_reward.png"
    echo "at 1620 click-path UserInterface/ProgressionRewards/Tray/CollectButton"
    echo "at 1680 click-path UserInterface/InAppPurchaseScreen/Tray/CloseButton"
    echo "at 1730 click-path UserInterface/MainHubScreen/QuestLogButton"
    echo "at 1830 screenshot $work/quests.png"
    echo "at 1840 click-path UserInterface/QuestLog/Tray/CloseButton"
    console 1890 economy newitem
    echo "at 1990 screenshot $work/newitem.png"
} >"$work/window.txt"

cp -r "$work/save" "$work/window"
in_window "$exe" --frames 2010 \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/window.txt" \
    --log-level info >"$work/window.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the run logged: $warnings"

"$python" - "$work/window" <<'PY' || fail "the doubled daily reward or the bought diamonds are not saved"
import glob, json, sys
data = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
# Day 1 pays 50 coins (the desktop's remote values), twice after the video;
# the shop's first pack is 100 diamonds and the offer wall's visit 5.
sys.exit(0 if (data["coins"], data["dailyRewardDay"], data["diamonds"]) == (100, 2, 105) else 1)
PY

for name in "${shots[@]}"; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "economy test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "economy test: passed"
exit 0
