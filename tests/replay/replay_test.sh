#!/usr/bin/env bash
# The stored recording replayed headless at 60 and at 30 fps and in a real
# SDL window under a virtual X server at 60 fps must end on one board hash,
# with every recorded move played.
# Usage: replay_test.sh <path/to/quilogrubble-replay> <work folder>
set -u

exe=${1:?path of the replay executable}
work=${2:?work folder}
here=$(cd "$(dirname "$0")" && pwd)
moves=$here/moves-k0.txt
board=(--kingdom 0 --level 1 --seed 4242)

rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "replay test: FAILED: $*"
    exit 1
}

# X and SDL keep some allocations for the life of the process.
export ASAN_OPTIONS=detect_leaks=0

expected=$(grep -c '^swap ' "$moves")
[ "$expected" -gt 0 ] || fail "no swaps in $moves"

run() {  # <name> <command...>: leaves the output in $work/<name>.out/.err
    local name=$1
    shift
    "$@" >"$work/$name.out" 2>"$work/$name.err"
    local rc=$?
    cat "$work/$name.out" "$work/$name.err"
    [ "$rc" -eq 0 ] || fail "$name exited with $rc"
    grep -qx "moves $expected" "$work/$name.out" || fail "$name did not play $expected moves"
    grep -Eqx 'hash [0-9a-f]{16}' "$work/$name.out" || fail "$name printed no hash"
}
hash_of() { grep -x 'hash [0-9a-f]*' "$work/$1.out"; }

run headless60 "$exe" --headless --fps 60 --moves "$moves" "${board[@]}"
run headless30 "$exe" --headless --fps 30 --moves "$moves" "${board[@]}"
grep -q '^changed 0$' "$work/headless60.out" && fail "no recorded move changed the board"
[ "$(hash_of headless60)" = "$(hash_of headless30)" ] || fail "60 and 30 fps end on different boards"

# A refused line is reported by its number; the run goes on to the same board.
{ echo "swap 0 0 2 0"; cat "$moves"; } >"$work/with-bad-line.txt"
"$exe" --moves "$work/with-bad-line.txt" "${board[@]}" >"$work/bad.out" 2>"$work/bad.err"
[ $? -eq 1 ] || fail "a refused line did not give exit code 1"
grep -q "with-bad-line.txt:1: \"swap 0 0 2 0\" refused" "$work/bad.err" || fail "the refused line was not reported"
[ "$(hash_of bad)" = "$(hash_of headless60)" ] || fail "a refused line changed the board"

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "replay test: xvfb-run is not installed; the window run is skipped"
    exit 77
fi
unset WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
run window60 xvfb-run -a -s "-screen 0 720x1280x24 -nolisten tcp" \
    "$exe" --window --fps 60 --moves "$moves" "${board[@]}" --log info
grep -q "Window open" "$work/window60.err" || fail "the window run opened no window"
[ "$(hash_of window60)" = "$(hash_of headless60)" ] || fail "the window run ended on another board"

echo "replay test: $expected moves, one board: $(hash_of headless60)"
exit 0
