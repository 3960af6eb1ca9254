# Sourced by the window tests: starts a virtual X server on a display it picks
# itself (-displayfd), so a socket left behind by a killed server never
# blocks a display number. Sets `display` (":N", empty on failure) and
# `xvfb_pid`; the server's output goes to the given log.
start_xvfb() {
    local log=$1 numfile
    numfile=$(mktemp)
    display=""
    Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$numfile" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        if [ -s "$numfile" ]; then
            display=":$(tr -dc '0-9' <"$numfile")"
            break
        fi
        sleep 0.1
    done
    rm -f "$numfile"
    if [ -z "$display" ] || [ "$display" = ":" ]; then
        display=""
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
        return 1
    fi
    sleep 0.2
}
