# Sourced by the online tests that play in two SDL2 windows: the set-up they
# share.
#   two_window_test NAME GAME SERVER ASSETS WORK [SHOTS]
#                           sets game, server, assets, work and shots (fresh,
#                           absolute folders), `fail` with NAME in its
#                           message, skips (77) without xvfb-run, and starts
#                           the game server (port, key); on exit the windows
#                           go first (their X servers with them), then the
#                           server.
#   open_window I NAME FRAMES GAME-ARGS...
#                           window I (1 or 2) as the Play Games player NAME,
#                           playing its script $work/wI.txt into $work/wI.log
#                           for FRAMES frames; its pid joins `windows`.
#   mid_match_frame LOG     the frame of the match's middle settled move (a
#                           lucky first turn can end a match in three).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

two_window_test() {
    test_name=$1 game=$2 server=$3 assets=$4 work=$5 shots=${6:-$5/shots}
    command -v xvfb-run >/dev/null 2>&1 || { echo "$test_name: no xvfb-run; skipped"; exit 77; }
    rm -rf "$work"
    mkdir -p "$work" "$shots"
    work=$(cd "$work" && pwd)
    shots=$(cd "$shots" && pwd)
    export ASAN_OPTIONS=detect_leaks=0
    unset WAYLAND_DISPLAY
    windows=()
    . "$here/stop_windows.sh"
    server_pid=
    trap 'stop_windows "${windows[@]}"; kill $server_pid 2>/dev/null' EXIT
    . "$here/game_server.sh"
    start_game_server "$server" "$assets" "$work" info || fail "the server did not start"
}

fail() {
    echo "$test_name: FAILED: $*"
    exit 1
}

open_window() {
    local i=$1 name=$2 frames=$3
    shift 3
    QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$port QG_SERVER_KEY=$key QG_GOOGLE_TOKEN=gpgs-token-$i \
    QG_GOOGLE_NAME=$name SDL_AUDIODRIVER=none \
    xvfb-run -a -s "-screen 0 720x1280x24" "$game" --frames "$frames" \
        --data-dir "$work/p$i" --assets "$assets" --script "$work/w$i.txt" "$@" \
        >"$work/w$i.log" 2>&1 &
    windows+=($!)
}

mid_match_frame() {
    local settled
    settled=$(grep -o "Settled [0-9]* hash [0-9a-f]* at frame [0-9]*" "$1")
    [ -n "$settled" ] || return 0
    echo "$settled" | sed -n "$((($(echo "$settled" | wc -l) + 1) / 2))p" | grep -o '[0-9]*$'
}
