#!/usr/bin/env bash
# The avatar in a real window, by clicks only: from the hub the currency
# bar's avatar button opens the editor; body type, skin tone, hair, face,
# shirt, trousers and shoes are changed and saved, and the hub avatar wears
# the new look. An outfit is bought with diamonds in the collection, put on
# (the hub avatar wears the costume) and taken off again. The save must
# hold the look and the outfit, the log no warning, and a restart must
# draw the same look on the hub. A whole match against the computer then
# shows the look on the stage and the end screen (the versus screen of a
# match against a person: tests/online/avatar_online_test.sh).
# Usage: avatar_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

. "$(dirname "$0")/prelude.sh"
window_test "avatar" "$work"
mkdir -p "$work/shots"
shots=$work/shots

need_tools xvfb-run

ui=UserInterface
# A first run as it comes (a female chef, skin tone 4, the pizza truck),
# then a player past the tutorials with diamonds for an outfit.
chef_with_truck "$work/save" coins=2000 diamonds=300 dailyRewardResetDate=tomorrow

ed=$ui/AvatarCustomizeScreen/Editor
arrows=$ed/Avatar/PlayerAvatar
up=$ui/UpgradeScreen/Tray
cells=$up/ScreenRect
{
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    echo "at 820 screenshot $shots/01_hub.png"
    echo "at 830 click-path $ui/InventoryDisplayScreen/Bar/Avatar"
    echo "at 900 screenshot $shots/02_editor.png"
    echo "at 910 click-path $ed/Gender0"
    echo "at 930 click-path $ed/Skin1"
    echo "at 950 click-path $arrows/HairNext"
    echo "at 960 click-path $arrows/HairNext"
    echo "at 970 click-path $arrows/FaceNext"
    echo "at 980 click-path $arrows/ShirtNext"
    echo "at 990 click-path $arrows/ShirtNext"
    echo "at 1000 click-path $arrows/PantsNext"
    echo "at 1010 click-path $arrows/PantsNext"
    echo "at 1020 click-path $arrows/ShoesNext"
    echo "at 1060 screenshot $shots/03_edited.png"
    echo "at 1070 click-path $ed/BackButton"
    echo "at 1120 screenshot $shots/04_save_question.png"
    echo "at 1130 click-path $ui/AvatarCustomizeScreen/Confirm/Tray/Save"
    echo "at 1220 screenshot $shots/05_hub_new_look.png"
    echo "at 1230 click-path $ui/MainHubScreen/UpgradeButton"
    echo "at 1290 click-path $up/Tabs/OutfitTab"
    echo "at 1320 screenshot $shots/06_outfits.png"
    echo "at 1330 click-path $cells/Outfits/Outfit0/BuyButton"
    echo "at 1390 click-path $cells/Outfits/Outfit0/UpgradeButton"
    echo "at 1430 screenshot $shots/07_outfit_on.png"
    echo "at 1440 click-path $up/CloseButton"
    echo "at 1520 screenshot $shots/08_hub_costume.png"
    echo "at 1530 click-path $ui/MainHubScreen/UpgradeButton"
    echo "at 1620 click-path $cells/Outfits/Outfit0/UpgradeButton"
    echo "at 1660 click-path $up/CloseButton"
    echo "at 1740 screenshot $shots/09_hub_costume_off.png"
} >"$work/script.txt"

cp -r "$work/save" "$work/window"
in_window "$exe" --frames 1750 \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/script.txt" \
    --log-level info >"$work/window.log" 2>&1
rc=$?
grep "Script check failed" "$work/window.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the run logged: $warnings"

"$python" - "$work/window" <<'PY' || fail "the save does not hold the look"
import glob, json, sys
folder = sys.argv[1]
inv = json.load(open(glob.glob(folder + "/InventoryData-*.dat")[0]))
player = json.load(open(glob.glob(folder + "/PlayerData-*.dat")[0]))
keys = inv["outfitDatas"]["m_keys"]
outfit = inv["outfitDatas"]["m_values"][keys.index(0)] if 0 in keys else {}
checks = {
    "a male chef": player.get("flagIsMale") is True,
    "skin tone 2": player.get("avatarSkinColorID") == 2,
    "a face item": player.get("avatarFaceAccessoryID") == 3,
    "the male brows": player.get("avatarBrowStyleID") == 1,
    "a male shirt": 1 <= player.get("avatarShirtStyleID", 0) <= 14,
    "outfit 0 owned": outfit.get("owned") is True,
    "no outfit worn": player.get("outfitID") == -1,
    "diamonds paid": player.get("diamonds", 300) < 300,
}
bad = [name for name, ok in checks.items() if not ok]
if bad:
    print("avatar test: not in the save:", ", ".join(bad))
    sys.exit(1)
PY

# A restart draws the saved look on the hub.
cp -r "$work/window" "$work/restart"
echo "at 310 click-path $ui/InitScreen/Main/PlayButton" >"$work/restart.txt"
echo "at 820 screenshot $shots/10_restart_hub.png" >>"$work/restart.txt"
in_window "$exe" --frames 830 \
    --dt 0.0166667 --data-dir "$work/restart" --script "$work/restart.txt" \
    --log-level info >"$work/restart.log" 2>&1 || fail "the restart exited with $?"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/restart.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the restart logged: $warnings"

# A whole match with the saved look: the stage and the end screen.
seed=7
kingdom=0
"$python" "$here/match_script.py" "$exe" "$work/probe" $seed $kingdom "$work/match.txt" \
    "$work/restart" || fail "no script for a whole match"
rm -rf "$work/probe"
cp -r "$work/restart" "$work/probe"
"$exe" --headless --frames 60000 --dt 0.0166667 --data-dir "$work/probe" --script "$work/match.txt" \
    --match $kingdom --seed $seed --move-log >"$work/headless.log" 2>&1
frame_of() { grep -o "$1 at frame [0-9]*" "$work/headless.log" | sed -n "${2:-1}p" | grep -o '[0-9]*$'; }
first=$(frame_of "Turn [0-9]* (yours)")
end=$(grep -o "END_GAME_OPEN: the local player [a-z ]*, likes [0-9]* to [0-9]* at frame [0-9]*" \
    "$work/headless.log" | head -1 | grep -o '[0-9]*$')
[ -n "$first" ] && [ -n "$end" ] || fail "the headless match did not reach its end"
cp "$work/match.txt" "$work/match_window.txt"
{
    echo "at $((first + 120)) screenshot $shots/11_stage.png"
    echo "at $((end + 200)) screenshot $shots/12_end_screen.png"
} >>"$work/match_window.txt"
rm -rf "$work/match"
cp -r "$work/restart" "$work/match"
in_window "$exe" --frames $((end + 240)) \
    --dt 0.0166667 --data-dir "$work/match" --script "$work/match_window.txt" --match $kingdom \
    --seed $seed --move-log --log-level info >"$work/match.log" 2>&1 ||
    fail "the match in the window exited with $?"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/match.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the match logged: $warnings"

for shot in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$shot")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$shot") is near-flat"
done
[ "$(ls "$shots" | wc -l)" -eq 12 ] || fail "not every screenshot was written"
echo "avatar test: passed"
exit 0
