# Sourced by the online window tests. Stops games started in the background
# as `xvfb-run ... GAME &`. Each xvfb-run stops its X server only when its
# game ends: a signal to xvfb-run itself kills the script and leaves the
# server running. So the games are stopped (TERM, then KILL) and each
# xvfb-run is left to end by itself; every wait is bounded.
# Usage: stop_windows PID...   (the xvfb-run process ids, $! of each)

# Waits up to $1 tenths of a second for the given processes to be gone.
windows_gone_within() {
    local tenths=$1 pid alive
    shift
    for _ in $(seq "$tenths"); do
        alive=0
        for pid in "$@"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" = 0 ] && return 0
        sleep 0.1
    done
    return 1
}

stop_windows() {
    local runner child games=() servers=()
    for runner in "$@"; do
        kill -0 "$runner" 2>/dev/null || continue
        for child in $(pgrep -P "$runner"); do
            if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = Xvfb ]; then
                servers+=("$child")
            else
                games+=("$child")
            fi
        done
    done
    [ ${#games[@]} -gt 0 ] && kill "${games[@]}" 2>/dev/null
    if ! windows_gone_within 100 "${games[@]}" "$@"; then
        [ ${#games[@]} -gt 0 ] && kill -KILL "${games[@]}" 2>/dev/null
        windows_gone_within 50 "$@"
    fi
    # xvfb-run has signalled its server; give it a moment to go.
    if [ ${#servers[@]} -gt 0 ] && ! windows_gone_within 50 "${servers[@]}"; then
        echo "stop_windows: an X server outlived its xvfb-run; stopping it" >&2
        kill "${servers[@]}" 2>/dev/null
    fi
}

# Waits until CHECK (a command) succeeds while the games make progress:
# it gives up only when nothing in FOLDER (their logs and pictures) has
# changed for STALL seconds, or every given process has ended with CHECK
# still failing. A loaded machine slows the games down; it never fails
# the wait by itself.
# Usage: wait_while_progressing STALL FOLDER CHECK PID...
wait_while_progressing() {
    local stall=$1 folder=$2 check=$3 last now quiet=0 pid alive
    shift 3
    last=$(du -sb "$folder" 2>/dev/null | cut -f1)
    while ! $check; do
        alive=0
        for pid in "$@"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" = 0 ] && { $check; return; }
        sleep 1
        now=$(du -sb "$folder" 2>/dev/null | cut -f1)
        if [ "$now" != "$last" ]; then
            last=$now quiet=0
        else
            quiet=$((quiet + 1))
            [ "$quiet" -ge "$stall" ] && { echo "no progress in $folder for ${stall} s" >&2; return 1; }
        fi
    done
    # Not the loop's own status: that of its last step, a quiet second's
    # test, would read as a failure.
    return 0
}
