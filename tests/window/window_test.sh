#!/usr/bin/env bash
# Launches the game from the logos to the hub: the start-up screen shows
# Play, a click on it signs in and loads, and the hub scene's root appears.
# Run once headless (always) and once in a real SDL window under a virtual X
# server, with screenshots of the start-up screen and of the hub.
# Usage: window_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

fail() {
    echo "window test: FAILED: $*"
    exit 1
}

# Frames at a fixed 1/60 s: the first scene waits 1.5 s for the expansion
# file, the logos take 2 s, the connect and load phases 1 s each, then the
# cover and the hub scene load.
play=UserInterface/InitScreen/Main/PlayButton
frames=720
write_script() {  # <file> [screenshots folder]
    {
        echo "# The start-up screen waits for Play."
        echo "at 300 expect-active $play true"
        [ -n "${2:-}" ] && echo "at 300 screenshot $2/before.png"
        echo "at 310 click-path $play"
        echo "# Signed in, loaded, and in the hub."
        echo "at 700 expect-active GameStateHub true"
        [ -n "${2:-}" ] && echo "at 700 screenshot $2/after.png"
    } >"$1"
}

# X and SDL keep some allocations for the life of the process.
export ASAN_OPTIONS=detect_leaks=0

write_script "$work/headless.txt"
echo "window test: headless launch to the hub"
"$exe" --headless --frames $frames --dt 0.0166667 --data-dir "$work/headless-data" \
    --script "$work/headless.txt" --log-level info >"$work/headless.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { cat "$work/headless.log"; fail "the headless run exited with $rc"; }
grep -q "Script check failed" "$work/headless.log" && { cat "$work/headless.log"; fail "a headless script check failed"; }
grep -q "Load Complete" "$work/headless.log" || fail "the headless run never finished loading"

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "window test: Xvfb is not installed; the window part is skipped"
    exit 77
fi

xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

. "$(dirname "$0")/start_xvfb.sh"
start_xvfb "$work/xvfb.log"
if [ -z "$display" ]; then
    echo "window test: could not start Xvfb"
    cat "$work/xvfb.log"
    exit 1
fi
echo "window test: Xvfb on $display"

write_script "$work/click.txt" "$work"

export DISPLAY=$display
unset WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

echo "window test: running $exe"
"$exe" --frames $frames --dt 0.0166667 --data-dir "$work/data" --script "$work/click.txt" \
    --screenshot "$work/final.png" --log-level info >"$work/run.log" 2>&1
rc=$?
cat "$work/run.log"

[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/run.log" && fail "the game did not open a window"
grep -q "Script check failed" "$work/run.log" && fail "a script check failed"
for f in before after final; do
    [ -s "$work/$f.png" ] || fail "$f.png was not written"
done
cmp -s "$work/before.png" "$work/after.png" && fail "before.png and after.png are identical"
[ -s "$work/data/prefs.json" ] || fail "preferences were not saved on quit"

echo "window test: the start-up screen and the hub differ, checks passed, prefs saved"
exit 0
