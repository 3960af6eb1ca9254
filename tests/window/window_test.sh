#!/usr/bin/env bash
# Runs the game in a real SDL window under a virtual X server: screenshots
# before and after clicking the demo button, and a label check in between.
# Usage: window_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "window test: Xvfb is not installed; skipping"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

# A display that answers within a few seconds, or nothing.
wait_for_display() {
    local display=$1 pid=$2
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 1
        if command -v xdpyinfo >/dev/null 2>&1; then
            xdpyinfo -display "$display" >/dev/null 2>&1 && return 0
        elif [ -S "/tmp/.X11-unix/X${display#:}" ]; then
            sleep 0.2
            return 0
        fi
        sleep 0.1
    done
    return 1
}

display=""
for n in $(seq 99 120); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if wait_for_display ":$n" "$xvfb_pid"; then
        display=":$n"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
done
if [ -z "$display" ]; then
    echo "window test: could not start Xvfb on :99..:120"
    cat "$work/xvfb.log"
    exit 1
fi
echo "window test: Xvfb on $display"

cat >"$work/click.txt" <<SCRIPT
# Before: nothing tapped yet.
at 5 expect-text Canvas/Count Taps: 0
at 5 screenshot $work/before.png
at 6 click-path Canvas/TapButton
at 9 expect-text Canvas/Count Taps: 1
at 10 screenshot $work/after.png
SCRIPT

export DISPLAY=$display
unset WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
# X and SDL keep some allocations for the life of the process.
export ASAN_OPTIONS=detect_leaks=0

echo "window test: running $exe"
"$exe" --frames 12 --dt 0.0166667 --data-dir "$work/data" --script "$work/click.txt" \
    --screenshot "$work/final.png" --log-level info >"$work/run.log" 2>&1
rc=$?
cat "$work/run.log"

fail() {
    echo "window test: FAILED: $*"
    exit 1
}
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/run.log" && fail "the game did not open a window"
grep -q "Script check failed" "$work/run.log" && fail "a script check failed"
for f in before after final; do
    [ -s "$work/$f.png" ] || fail "$f.png was not written"
done
cmp -s "$work/before.png" "$work/after.png" && fail "before.png and after.png are identical"
[ -s "$work/data/prefs.json" ] || fail "preferences were not saved on quit"

echo "window test: before.png and after.png differ, label checks passed, prefs saved"
exit 0
