#!/usr/bin/env bash
# Pictures of a real window under a virtual X server: the start-up screen
# with element names off (a normal run) and on (the F4 overlay toggle), a
# board mid-cascade from the replay tool, and the skeleton rig scene. The
# names may only add to the picture; the board and the rig must show art,
# not near-flat placeholder boxes (the eight commonest colours cover well
# under 80% of the picture).
# Usage: draw_test.sh <quilogrubble> <quilogrubble-replay> <moves file> <work folder>
set -u

game=${1:?path of the game executable}
replay=${2:?path of the replay executable}
moves=${3:?move list}
work=${4:?work folder}
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

fail() {
    echo "draw test: FAILED: $*"
    exit 1
}

command -v Xvfb >/dev/null 2>&1 || { echo "draw test: Xvfb is not installed; skipped"; exit 77; }
/usr/bin/python3 -c "import PIL" 2>/dev/null || { echo "draw test: python3-pil is not installed; skipped"; exit 77; }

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
[ -n "$display" ] || { cat "$work/xvfb.log"; fail "could not start Xvfb"; }
export DISPLAY=$display
unset WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0

stat() { /usr/bin/python3 "$here/picture_stats.py" "$@"; }
below() { /usr/bin/python3 -c "import sys; sys.exit(0 if float('$1') < float('$2') else 1)"; }

# 1. The start-up screen, names off, on, and off again.
play=UserInterface/InitScreen/Main/PlayButton
{
    echo "at 300 expect-active $play true"
    echo "at 300 screenshot $work/names-off.png"
    echo "at 301 key F4"
    echo "at 304 screenshot $work/names-on.png"
    echo "at 305 key F4"
    echo "at 308 screenshot $work/names-off-again.png"
} >"$work/names.txt"
"$game" --frames 310 --dt 0.0166667 --data-dir "$work/data" --script "$work/names.txt" \
    --log-level info >"$work/names.log" 2>&1 || { cat "$work/names.log"; fail "the game exited with $?"; }
grep -q "running headless" "$work/names.log" && fail "the game did not open a window"
grep -q "Script check failed" "$work/names.log" && { cat "$work/names.log"; fail "a script check failed"; }
grep -q "\[warning\]" "$work/names.log" && { grep "\[warning\]" "$work/names.log"; fail "a normal run logged a warning"; }
for f in names-off names-on names-off-again; do
    [ -s "$work/$f.png" ] || fail "$f.png was not written"
done
on=$(stat diff "$work/names-off.png" "$work/names-on.png")
again=$(stat diff "$work/names-off.png" "$work/names-off-again.png")
echo "draw test: names on change $on of the picture; off again $again"
below 0.002 "$on" || fail "turning names on changed almost nothing ($on)"
below "$again" "$on" || fail "names off again ($again) differs as much as names on ($on)"
below "$on" 0.5 || fail "names on changed more than half the picture ($on)"

# 2. A board mid-cascade from the replay.
"$replay" --moves "$moves" --window --screenshot "$work/board.png" --at 150 \
    >"$work/replay.out" 2>"$work/replay.log" || { cat "$work/replay.log"; fail "the replay failed"; }
[ -s "$work/board.png" ] || fail "board.png was not written"
board=$(stat coverage "$work/board.png")
echo "draw test: board mid-cascade, eight commonest colours cover $board"
below "$board" 0.80 || fail "the board is near-flat ($board)"

# 3. The skeleton rig.
"$game" --scene skeleton-rig --frames 40 --dt 0.0166667 --data-dir "$work/rig-data" \
    --screenshot "$work/rig.png" --log-level info >"$work/rig.log" 2>&1 || { cat "$work/rig.log"; fail "the rig scene failed"; }
[ -s "$work/rig.png" ] || fail "rig.png was not written"
rig=$(stat coverage "$work/rig.png")
echo "draw test: skeleton rig, eight commonest colours cover $rig"
below "$rig" 0.80 || fail "the rig is near-flat ($rig)"

echo "draw test: passed"
exit 0
