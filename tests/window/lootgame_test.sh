#!/usr/bin/env bash
# The loot game in a real window (opened from the developer console, as
# nothing in the game opens it), played by clicks: Stop pays the two coin
# tiers (one merged coin icon), Try again costs 5 diamonds and starts at the
# tier reached, a second Stop adds the diamond tier and prices the next
# run at 10, Close leaves. The rewards and the spend must be in the saved
# record, no picture may be near-flat, and the run logs no warning beyond
# the missing sound device. The bar's timing is fixed by the frame time.
# Usage: lootgame_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

. "$(dirname "$0")/prelude.sh"
window_test "loot game" "$work"

need_tools xvfb-run

play=UserInterface/InitScreen/Main/PlayButton
# A player past the tutorials with 40 diamonds and no popup due.
returning_player "$work/save" coins=0 diamonds=40 'dailyRewardResetDate="9999-01-01T00:00:00Z"'

tray=UserInterface/LootGame/Tray
diamonds=UserInterface/InventoryDisplayScreen/Bar/Diamonds/Count
shots=(running result_first retry result_second closed)
{
    echo "at 310 click-path $play"
    echo "at 640 key BackQuote"
    echo "at 670 text flow LOOT_GAME_OPEN"
    echo "at 675 key Enter"
    echo "at 680 key BackQuote"
    echo "at 830 screenshot $work/running.png"
    echo "at 841 click-path $tray/RunPanel/StopButton"
    echo "at 870 expect-active $tray/EndPrompt true"
    echo "at 870 expect-text $tray/EndPrompt/Top/RewardIcon/Amount 75"
    echo "at 870 expect-text $tray/EndPrompt/Bottom/TryAgainButton/Cost 5"
    echo "at 870 screenshot $work/result_first.png"
    echo "at 880 click-path $tray/EndPrompt/Bottom/TryAgainButton"
    echo "at 900 expect-active $tray/EndPrompt false"
    echo "at 900 expect-text $diamonds 35"
    echo "at 900 screenshot $work/retry.png"
    echo "at 911 click-path $tray/RunPanel/StopButton"
    echo "at 940 expect-text $tray/EndPrompt/Bottom/TryAgainButton/Cost 10"
    echo "at 940 screenshot $work/result_second.png"
    echo "at 950 click-path $tray/CloseButton"
    echo "at 1000 screenshot $work/closed.png"
} >"$work/window.txt"

cp -r "$work/save" "$work/window"
# The software renderer: this test looks at one screen, and llvmpipe's
# start-up and threads cost more than they give here.
SDL_RENDER_DRIVER=software in_window "$exe" \
    --frames 1010 --dt 0.0166667 --data-dir "$work/window" --script "$work/window.txt" \
    --log-level info >"$work/window.log" 2>&1
rc=$?
grep "Script check failed" "$work/window.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the run logged: $warnings"
grep -q "\[ScreenLootGame\] Stopped at .*: 2 of 5 tiers, try 1" "$work/window.log" ||
    fail "the first stop did not reach the two coin tiers"
grep -q "\[ScreenLootGame\] Stopped at .*: 3 of 5 tiers, try 2" "$work/window.log" ||
    fail "the retry did not reach the diamond tier"

"$python" - "$work/window" <<'PY' || fail "the loot and the retry's price are not in the save"
import glob, json, sys
data = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
# 25 + 50 coins once, 3 diamonds won, 5 paid for the retry.
sys.exit(0 if (data["coins"], data["diamonds"]) == (75, 38) else 1)
PY

for name in "${shots[@]}"; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "loot game test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "loot game test: passed"
exit 0
