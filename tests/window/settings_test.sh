#!/usr/bin/env bash
# The settings screen in a real window against quilogrubble-server on
# 127.0.0.1, by clicks only. First launch: a new player's first-run choice,
# the hub, the settings with each of its four tabs, music and one
# notification switched off, help, FAQ and the two web pages (the browser
# hook only logs them: QG_BROWSER=log). Second launch: the music stays
# muted from the save, the switch shows it, and the account is deleted:
# confirm, the loading overlay, the success prompt, Continue, the logo and
# the first-run choice again. The server no longer has the account or its
# saves, and a third launch starts fresh too. Screenshots must not be
# near-flat; no run logs a warning beyond the missing sound device.
# Usage: settings_test.sh <quilogrubble> <quilogrubble-server> <assets> <work> [shots]
set -u
exe=${1:?game} server=${2:?server} assets=${3:?assets} work=${4:?work folder} shots=${5:-$4/shots}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
command -v xvfb-run >/dev/null 2>&1 || { echo "settings test: no xvfb-run; skipped"; exit 77; }
rm -rf "$work"; mkdir -p "$work" "$shots"
work=$(cd "$work" && pwd); shots=$(cd "$shots" && pwd)
fail() { echo "settings test: FAILED: $*"; exit 1; }
export ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=none QG_BROWSER=log
unset WAYLAND_DISPLAY

server_pid=
trap 'kill $server_pid 2>/dev/null' EXIT
. "$here/../online/game_server.sh"
start_game_server "$server" "$assets" "$work" debug || fail "the server did not start"
export QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$port QG_SERVER_KEY=$key

ui=UserInterface
intro=$ui/IntroTruckSelect
set_=$ui/Settings/Tray
pages=$set_/Pages
launch() { # name frames
    xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --frames "$2" --dt 0.0166667 \
        --data-dir "$work/data" --assets "$assets" --script "$work/$1.txt" --log-level info \
        >"$work/$1.log" 2>&1 || fail "the $1 launch exited with $?"
    grep -q "running headless" "$work/$1.log" && fail "the $1 launch opened no window"
    local warnings
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$1.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $1 launch logged: $warnings"
}
shot() { echo "at $1 screenshot $shots/$2.png"; }
saved() { # file-stem python-expression-over-d
    "$python" -c "import glob,json,sys; d=json.load(open(glob.glob('$work/data/$1-*.dat')[0])); print($2)"
}

{
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    echo "at 525 click-path $ui/TutorialPopup/ClickWall"
    echo "at 530 click-path $intro/AvatarStep/RandomClothes"
    echo "at 560 click-path $intro/NextButton"
    echo "at 600 click-path $intro/TruckStep/Truck2"
    echo "at 700 click-path $intro/NextButton"
    echo "at 750 click-path $intro/Confirm/Tray/Yes"
    echo "at 950 click-path $ui/MainHubScreen/SettingsButton"
    shot 1010 01_settings_general
    echo "at 1020 click-path $pages/ScreenGeneral/Music/Switch"
    echo "at 1030 click-path $pages/ScreenGeneral/HelpButton"
    echo "at 1035 click-path $pages/ScreenGeneral/FaqButton"
    shot 1050 02_settings_music_off
    echo "at 1052 click-path $pages/ScreenGeneral/CreditsButton"
    shot 1085 02b_credits_from_settings
    echo "at 1088 click-path $ui/Credits/Tray/CloseButton"
    echo "at 1130 click-path $set_/Tabs/TabTechnicalButton"
    shot 1160 03_settings_technical
    echo "at 1170 click-path $pages/ScreenTechnical/TermsButton"
    echo "at 1175 click-path $pages/ScreenTechnical/PrivacyButton"
    echo "at 1180 click-path $set_/Tabs/TabLanguageButton"
    shot 1210 04_settings_language
    echo "at 1220 click-path $set_/Tabs/TabNotificationsButton"
    echo "at 1230 click-path $pages/ScreenNotifications/Deals/Switch"
    shot 1260 05_settings_notifications
    echo "at 1270 click-path $set_/CloseButton"
    shot 1330 06_hub_after_settings
} >"$work/first.txt"
launch first 1350
for page in terms-of-use privacy-policy; do
    grep -q "Browser: opening https://www.quilogames.com/$page/ (logged only)" "$work/first.log" ||
        fail "the $page page did not go to the browser hook"
done
grep -q "Browser: opening https://help.quilogames.com/faq/" "$work/first.log" || fail "the FAQ did not open"
[ "$(saved GameData "d['isMusicMuted'], d['dealNotificationEnabled'], d['isSfxMuted']")" = "True False False" ] ||
    fail "the music mute or the deals wish is not saved"
user=$(sed -n 's/.*authenticated [a-z]* user \([0-9a-f-]*\).*/\1/p' "$work/server.log" | head -1)
[ -n "$user" ] || fail "the first launch made no server account"

{
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    echo "at 600 click-path $ui/MainHubScreen/SettingsButton"
    shot 660 07_settings_music_still_off
    echo "at 670 click-path $set_/Tabs/TabTechnicalButton"
    echo "at 700 click-path $pages/ScreenTechnical/DeleteAccountButton"
    shot 740 08_delete_confirm
    echo "at 750 click-path $ui/PromptConfirm/Tray/ConfirmButton"
    shot 920 09_delete_done
    echo "at 930 click-path $ui/PromptContinue/Tray/Button"
    echo "at 1280 click-path $ui/InitScreen/Main/PlayButton"
    shot 1490 10_first_run_again
} >"$work/second.txt"
launch second 1500
grep -q "Sound choices: music off" "$work/second.log" || fail "the saved music mute was not applied at load"
grep -q "Account deletion: the account and its saves are deleted" "$work/second.log" ||
    fail "the account deletion did not succeed"
grep -q "deleted account $user" "$work/server.log" || fail "the server did not delete account $user"
grep -q "No server data for App.Data.Save.PlayerData." "$work/second.log" ||
    fail "the restart found server copies of the deleted account"
[ "$(saved PlayerData "d['isFirstPlay']")" = True ] || fail "the restart did not start fresh"
"$python" - "$work/server-data" "$user" <<'PY' || fail "the server still holds the deleted account or its saves"
import glob, sqlite3, sys
db = sqlite3.connect(glob.glob(sys.argv[1] + "/*.db")[0] if glob.glob(sys.argv[1] + "/*.db") else glob.glob(sys.argv[1] + "/*")[0])
user = sys.argv[2]
left = db.execute("SELECT COUNT(*) FROM users WHERE id = ?", (user,)).fetchone()[0]
left += db.execute("SELECT COUNT(*) FROM storage WHERE user_id = ?", (user,)).fetchone()[0]
sys.exit(1 if left else 0)
PY

{
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    shot 520 11_later_launch_first_run
} >"$work/third.txt"
launch third 530
[ "$(saved PlayerData "d['isFirstPlay'], d['coins']")" = "True 0" ] || fail "the later launch did not start fresh"

for picture in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$picture")
    echo "settings test: the eight commonest colours cover $share of $(basename "$picture")"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$picture") is near-flat"
done
echo "settings test: passed"
exit 0
