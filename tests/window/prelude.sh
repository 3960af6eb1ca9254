# Sourced by the window tests: the set-up they share.
#   window_test NAME WORK   `work` becomes a fresh, absolute folder; `fail`
#                           ends the test with NAME in its message; no leak
#                           checks (the window's drivers leak); X only.
#   need_tools TOOL...      skips the test (77) when a tool is missing.
#   returning_player SAVE [FIELD=VALUE...]
#                           a new player's first run saves into SAVE, and
#                           past_tutorials.py then moves that save past the
#                           first-run tutorials with the fields given.
#   chef_with_truck SAVE [FIELD=VALUE...]
#                           the same, the first run going through the truck
#                           choice (the pizza truck in kingdom 0).
#   in_window COMMAND...    runs COMMAND on a virtual screen of the game's
#                           size, without sound.
# Needs `exe`; passes `assets` on when it is set.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3

window_test() {
    test_name=$1
    work=$2
    rm -rf "$work"
    mkdir -p "$work"
    work=$(cd "$work" && pwd)
    export ASAN_OPTIONS=detect_leaks=0
    unset WAYLAND_DISPLAY
}

fail() {
    echo "$test_name test: FAILED: $*"
    exit 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$test_name test: $tool is not installed (scripts/setup installs it); skipped"
            exit 77
        fi
    done
}

# The save runs meet no game server unless the test set one.
save_run() { # SAVE FRAMES SCRIPT
    QG_SERVER_HOST=${QG_SERVER_HOST:-none} "$exe" --headless --frames "$2" --dt 0.0166667 \
        --data-dir "$1" ${assets:+--assets "$assets"} --script "$3" \
        --log-level error >"$1.log" 2>&1 || fail "the save run exited with $?"
}

returning_player() {
    local save=$1
    shift
    save_run "$save" 720 <(echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton")
    "$python" "$here/past_tutorials.py" "$save" "$@" || fail "no player save to start from"
}

chef_with_truck() {
    local save=$1 intro=UserInterface/IntroTruckSelect
    shift
    save_run "$save" 1000 <(
        echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
        echo "at 545 click-path UserInterface/TutorialPopup/ClickWall"
        echo "at 560 click-path $intro/NextButton"
        echo "at 600 click-path $intro/TruckStep/Truck0"
        echo "at 700 click-path $intro/NextButton"
        echo "at 750 click-path $intro/Confirm/Tray/Yes"
    )
    "$python" "$here/past_tutorials.py" "$save" "$@" || fail "no player save to start from"
}

in_window() {
    SDL_AUDIODRIVER=none xvfb-run -a -s "-screen 0 720x1280x24" "$@"
}
