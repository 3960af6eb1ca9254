#!/usr/bin/env bash
# The currency bar and a purchase in a real window, by clicks only: the hub
# opens with the bar showing the saved balances; a purchase of missing coins
# through the diamond prompt takes the price in diamonds, the bar counts down
# to the new balances, and a second prompt with too few diamonds leads to
# the not-enough prompt without charging anything. The console raises the
# purchase requests, as a paying screen would. Screenshots must not be flat.
# Usage: purchase_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

. "$(dirname "$0")/prelude.sh"
window_test "purchase" "$work"

need_tools xvfb-run

# A player past the first run, with some coins and diamonds.
returning_player "$work/save" coins=350 diamonds=40

bar=UserInterface/InventoryDisplayScreen/Bar
prompt=UserInterface/PromptPurchaseWithDiamonds/Tray
# console <frame> <command...>: open the console, type, submit, close.
console() {
    local f=$1
    shift
    echo "at $f key BackQuote"
    echo "at $((f + 30)) text $*"
    echo "at $((f + 35)) key Enter"
    echo "at $((f + 40)) key BackQuote"
}
{
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 800 expect-text $bar/Coins/Count 350"
    echo "at 800 expect-text $bar/Diamonds/Count 40"
    console 820 prompt COIN -1 150
    echo "at 920 expect-text $prompt/PriceRow/Price 15"
    echo "at 921 screenshot $work/prompt.png"
    echo "at 930 click-path $prompt/DiamondButton"
    echo "at 1010 expect-text $bar/Diamonds/Count 25"
    echo "at 1010 expect-text $bar/Coins/Count 0"
    echo "at 1011 screenshot $work/paid.png"
    console 1040 prompt COIN -1 300
    echo "at 1140 click-path $prompt/DiamondButton"
    echo "at 1200 expect-active UserInterface/PromptNotEnoughDiamonds true"
    echo "at 1200 expect-text $bar/Diamonds/Count 25"
    echo "at 1201 screenshot $work/not_enough.png"
    echo "at 1210 click-path UserInterface/PromptNotEnoughDiamonds/Tray/CancelButton"
} >"$work/script.txt"

cp -r "$work/save" "$work/window"
in_window "$exe" --frames 1260 \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/script.txt" \
    --log-level info >"$work/window.log" 2>&1
rc=$?
grep "Script check failed" "$work/window.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
warnings=$(grep "^\[warning\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the run logged warnings: $warnings"

for name in prompt paid not_enough; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "purchase test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "purchase test: passed"
exit 0
