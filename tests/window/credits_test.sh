#!/usr/bin/env bash
# The credits screen in the game as it is launched: opened from the
# developer console (flow CREDITS_OPEN) over the first-run screen, its tray
# slid up with the team and the licences, closed by its close button. Run
# headless with checks, then in a window under a virtual X server with a
# screenshot of the open tray. No warning but the missing loading-overlay
# package.
# Usage: credits_test.sh <path/to/quilogrubble> <work folder> [shots folder]
set -u
exe=${1:?path of the game executable}
work=${2:?work folder}
shots=${3:-$work}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
rm -rf "$work"
mkdir -p "$work" "$shots"
work=$(cd "$work" && pwd)
shots=$(cd "$shots" && pwd)
fail() {
    echo "credits test: FAILED: $*"
    exit 1
}
tray=UserInterface/Credits/Tray
write_script() { # file [screenshot]
    {
        echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
        echo "at 525 click-path UserInterface/TutorialPopup/ClickWall"
        echo "at 900 key BackQuote"
        echo "at 960 text flow CREDITS_OPEN"
        echo "at 970 key Enter"
        echo "at 990 key BackQuote"
        echo "at 1060 expect-text $tray/Title Credits"
        [ -n "${2:-}" ] && echo "at 1062 screenshot $2"
        echo "at 1070 click-path $tray/CloseButton"
        # Gone: the first-run screen below takes clicks again.
        echo "at 1130 click-path UserInterface/IntroTruckSelect/AvatarStep/RandomClothes"
    } >"$1"
}
export ASAN_OPTIONS=detect_leaks=0
unset WAYLAND_DISPLAY
write_script "$work/headless.txt"
QG_SERVER_HOST=none "$exe" --headless --frames 1140 --dt 0.0166667 --data-dir "$work/data" \
    --script "$work/headless.txt" --log-level info >"$work/headless.log" 2>&1 ||
    { tail -20 "$work/headless.log"; fail "the game exited with $?"; }
grep -q "Script check failed" "$work/headless.log" &&
    { grep "Script check failed" "$work/headless.log"; fail "a check failed headless"; }
warnings=$(grep "^\[warning\]" "$work/headless.log" | grep -v "screens/screenloading\|No screen template: nothing is opened")
[ -z "$warnings" ] || { echo "$warnings"; fail "unexpected warnings"; }

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "credits test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi
write_script "$work/window.txt" "$shots/credits.png"
QG_SERVER_HOST=none SDL_AUDIODRIVER=none xvfb-run -a -s "-screen 0 720x1280x24" "$exe" \
    --frames 1140 --dt 0.0166667 --data-dir "$work/window" --script "$work/window.txt" \
    --log-level info >"$work/window.log" 2>&1 || fail "the game exited with $? in the window"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
grep -q "Script check failed" "$work/window.log" &&
    { grep "Script check failed" "$work/window.log"; fail "a check failed in the window"; }
[ -s "$shots/credits.png" ] || fail "credits.png was not written"
share=$("$python" "$here/picture_stats.py" coverage "$shots/credits.png")
"$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" || fail "credits.png is near-flat"
echo "credits test: opened, read and closed"
