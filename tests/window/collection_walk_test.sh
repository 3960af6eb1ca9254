#!/usr/bin/env bash
# The collection and the avatar walked by clicks only, in real windows, from
# a player past the lessons with no coins in kingdom 0, with no save edit
# after the starting one. Matches against the computer (the local player
# moves by itself: --autoplay) are started from the hub by clicks, one per
# launch, until they have paid the noodle truck's way through its first tier
# and an emote, opened kingdom 1 with their stars and the first matches'
# gifts have paid an outfit's diamonds (the saves are read between launches
# to count, never written). Then one launch: kingdom 1, the collection (the
# noodle truck bought, levelled up, evolved on the comparison screen and
# equipped in kingdom 1), an outfit bought with diamonds, the shop's emote
# bought, the avatar editor (body type, skin, hair, face, clothes; saved).
# A restart shows the saved look on the hub, and a match in kingdom 1 shows
# it on the versus screen, the stage and the end screen; the bought emote is
# sent from the match's emote button and shows in the bubble.
#
# The scripts wait for what they click (wait-for, click-if), so a match's
# length, a reward that comes or not, and a loaded machine's pace do not
# matter; each wait is bounded, and a launch that stops making progress is
# stopped. No launch may log a warning.
# Usage: collection_walk_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

. "$(dirname "$0")/prelude.sh"
window_test "collection walk" "$work"
need_tools xvfb-run
shots=$work/shots
mkdir -p "$shots"

# Offline: a game-server port nobody listens on, so the search ends with
# the computer.
closed=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$closed
# The window draws every frame but need not wait for the screen's refresh.
export SDL_RENDER_VSYNC=0

ui=UserInterface
hub=$ui/MainHubScreen
cont=$ui/EndGameScreen/Buttons/Row/ContinueButton
board=$ui/Leaderboard/Tray
reward=$ui/ProgressionRewards/Tray
lesson=$ui/TutorialPopup/ClickWall
up=$ui/UpgradeScreen/Tray
cells=$up/ScreenRect
detail=$ui/SecondaryUpgradeScreen/Tray
compare=$ui/UpgradeComparison/Tray
shop=$ui/InAppPurchaseScreen/Tray
ed=$ui/AvatarCustomizeScreen/Editor
arrows=$ed/Avatar/PlayerAvatar
emotes=GameStateGameplayPvp/MatchCanvas/MatchHud/Emotes/ChatBubbleButton

# The starting save: a first run (the pizza truck in kingdom 0), then past
# every lesson with no coins or diamonds.
chef_with_truck "$work/data" coins=0 diamonds=0 dailyRewardResetDate=tomorrow

# The script clock: each step `at` frames after the one before.
t=0
at() {
    t=$((t + $1))
    shift
    echo "at $t $*"
}
start() {
    t=0
    at 310 click-path $ui/InitScreen/Main/PlayButton
    at 1 wait-for $hub/PlayButton 3000
    # The hub's own entrance.
    at 300 screenshot "$shots/$1_hub.png"
}
# After a match: its end screen, the leaderboard and what it pays.
after_match() { # name
    at 1 wait-for $cont 40000
    at 1 screenshot "$shots/$1_end_screen.png"
    # The quest card that moved comes up after the buttons.
    at 450 screenshot "$shots/$1_end_screen_quest.png"
    at 10 click-path $cont
    at 1 wait-for $board/CloseButton 2000
    # The stars fly in first.
    at 600 screenshot "$shots/$1_leaderboard.png"
    at 10 click-path $board/CloseButton
    at 1 click-if $reward/CollectButton 300
    at 1 click-if $lesson 30
    for _ in 1 2 3 4; do
        at 60 click-if $reward/CollectButton 150
        at 1 click-if $lesson 30
    done
    at 1 wait-for $hub/PlayButton 3000
    at 200 screenshot "$shots/$1_hub_after.png"
}

. "$here/../online/stop_windows.sh"
launch() { # name script [headless]
    if [ "${3:-}" = headless ]; then
        "$exe" --headless --dt 0.0166667 --data-dir "$work/data" --script "$2" --autoplay 1 \
            --log-level info >"$work/$1.log" 2>&1 &
    else
        SDL_AUDIODRIVER=none xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --dt 0.0166667 \
            --data-dir "$work/data" --script "$2" --autoplay 1 --log-level info >"$work/$1.log" 2>&1 &
    fi
    local runner=$! rc
    gone() { ! kill -0 "$runner" 2>/dev/null; }
    # Its log and pictures grow while it plays; a game that stops moving is stopped.
    if ! wait_while_progressing 180 "$work" gone "$runner"; then
        stop_windows "$runner"
        fail "the $1 launch made no progress for three minutes (see $work/$1.log)"
    fi
    wait "$runner"
    rc=$?
    grep "Script check failed" "$work/$1.log"
    [ "$rc" -eq 0 ] || fail "the $1 launch exited with $rc (see $work/$1.log)"
    [ "${3:-}" = headless ] ||
        ! grep -q "running headless" "$work/$1.log" || fail "the $1 launch did not open a window"
    local warnings
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$1.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $1 launch logged: $warnings"
}

saved() { # python expression over p (player), inv (inventory), k0 (kingdom 0)
    "$python" - "$work/data" "$1" <<'PY'
import glob, json, sys
folder = sys.argv[1]
p = json.load(open(glob.glob(folder + "/PlayerData-*.dat")[0]))
inv = json.load(open(glob.glob(folder + "/InventoryData-*.dat")[0]))
def record(kind, item):
    keys = inv[kind]["m_keys"]
    return inv[kind]["m_values"][keys.index(item)] if item in keys else {}
k0 = record("kingdomDatas", 0)
print(eval(sys.argv[2]))
PY
}

# The noodle truck (150), its two level-ups (100, 200) and its evolution
# (300), and the shop's first emote (30).
need_coins=780
need_diamonds=10
enough="p['coins'] >= $need_coins and p['diamonds'] >= $need_diamonds and \
record('truckDatas', 3).get('unlocked') is True and record('kingdomDatas', 1).get('unlocked') is True"
matches=0
while [ "$(saved "$enough")" != True ]; do
    matches=$((matches + 1))
    # A loss pays too; even a losing run gets there within this many.
    [ "$matches" -le 12 ] || fail "twelve matches did not pay the walk's way"
    {
        start "m$matches"
        at 10 click-path $hub/PlayButton
        after_match "m$matches"
        at 10 quit
    } >"$work/match$matches.txt"
    # The first match is watched in the window; the others only earn the
    # walk's coins, by the same clicks, and run headless at full speed.
    launch "match$matches" "$work/match$matches.txt" "$([ "$matches" -gt 1 ] && echo headless)"
    grep -o "\[ScreenEndGame\] \(Won\|Lost\) .*stars" "$work/match$matches.log" ||
        fail "match $matches did not reach its end screen"
    echo "collection walk test: after match $matches: $(saved "f\"{p['coins']} coins, {p['diamonds']} diamonds, {k0.get('stars')} stars\"")"
done

# Kingdom 1, the collection, the shop and the avatar editor.
{
    start c0
    at 10 click-path $hub/NextKingdom
    at 1 click-if $lesson 120
    at 120 screenshot "$shots/c1_kingdom1.png"
    at 10 click-path $hub/UpgradeButton
    at 1 wait-for $cells/Trucks/Truck3/BuyButton 600
    at 60 screenshot "$shots/c2_collection.png"
    at 10 click-path $cells/Trucks/Truck3/BuyButton
    at 1 wait-for $cells/Trucks/Truck3/UpgradeButton 600
    at 60 screenshot "$shots/c3_truck_bought.png"
    at 10 click-path $cells/Trucks/Truck3/UpgradeButton
    at 1 wait-for $detail/BuyButton 600
    at 50 screenshot "$shots/c4_detail.png"
    at 10 click-path $detail/BuyButton
    at 30 click-path $detail/BuyButton
    at 10 expect-text $detail/BuyButton/Label Evolve
    at 20 screenshot "$shots/c5_evolve.png"
    at 10 click-path $detail/BuyButton
    at 1 wait-for $compare/BuyButton 600
    at 50 screenshot "$shots/c6_comparison.png"
    at 10 click-path $compare/BuyButton
    at 1 wait-for $detail/EquipButton 600
    at 90 expect-text $detail/Stats/SlotsNum 2
    at 5 click-path $detail/EquipButton
    at 10 expect-text $detail/EquipButton/Label Unequip
    at 10 screenshot "$shots/c7_truck_equipped.png"
    at 10 click-path $detail/CloseButton
    # No recipe is for sale yet (kingdom 0's recipe comes with the truck): the
    # pizza recipe goes into the new slot.
    at 60 click-path $up/Tabs/RecipeTab
    at 1 wait-for $cells/Recipes/Recipe0 600
    at 20 click-path $cells/Recipes/Recipe0
    at 1 wait-for $detail/EquipButton 600
    at 50 click-path $detail/EquipButton
    at 10 expect-text $detail/EquipButton/Label Unequip
    at 10 screenshot "$shots/c8_recipe_equipped.png"
    at 10 click-path $detail/CloseButton
    at 60 click-path $up/Tabs/OutfitTab
    at 1 wait-for $cells/Outfits/Outfit0/BuyButton 600
    at 30 click-path $cells/Outfits/Outfit0/BuyButton
    at 60 screenshot "$shots/c9_outfit_bought.png"
    at 10 click-path $up/CloseButton
    at 1 wait-for $hub/IapButton 600
    at 60 click-path $hub/IapButton
    at 1 wait-for $shop/Tabs/TabItemButton 600
    at 60 click-path $shop/Tabs/TabItemButton
    at 1 wait-for $shop/Pages/ScreenItem/List/Emote0/Button 600
    at 30 click-path $shop/Pages/ScreenItem/List/Emote0/Button
    at 60 screenshot "$shots/c10_emote_bought.png"
    at 10 click-path $shop/CloseButton
    at 1 wait-for $ui/InventoryDisplayScreen/Bar/Avatar 600
    at 60 click-path $ui/InventoryDisplayScreen/Bar/Avatar
    at 1 wait-for $ed/Gender0 600
    at 40 screenshot "$shots/d1_editor.png"
    at 10 click-path $ed/Gender0
    at 20 click-path $ed/Skin1
    at 20 click-path $arrows/HairNext
    at 10 click-path $arrows/HairNext
    at 10 click-path $arrows/FaceNext
    at 10 click-path $arrows/ShirtNext
    at 10 click-path $arrows/ShirtNext
    at 10 click-path $arrows/PantsNext
    at 10 click-path $arrows/PantsNext
    at 10 click-path $arrows/ShoesNext
    at 40 screenshot "$shots/d2_edited.png"
    at 10 click-path $ed/BackButton
    at 1 wait-for $ui/AvatarCustomizeScreen/Confirm/Tray/Save 600
    at 20 click-path $ui/AvatarCustomizeScreen/Confirm/Tray/Save
    at 1 wait-for $hub/UpgradeButton 600
    at 100 screenshot "$shots/d3_hub_new_look.png"
    at 10 quit
} >"$work/collection.txt"
launch collection "$work/collection.txt"

"$python" - "$work/data" <<'PY' || fail "the save does not hold the walk"
import glob, json, sys
folder = sys.argv[1]
inv = json.load(open(glob.glob(folder + "/InventoryData-*.dat")[0]))
player = json.load(open(glob.glob(folder + "/PlayerData-*.dat")[0]))
def record(kind, item):
    keys = inv[kind]["m_keys"]
    return inv[kind]["m_values"][keys.index(item)] if item in keys else {}
truck = record("truckDatas", 3)
checks = {
    "truck 3 owned": truck.get("owned") is True,
    "truck 3 at level 4": truck.get("level") == 4,
    "truck 3 in kingdom 1": truck.get("assignedKingdomID") == 1,
    "kingdom 1 has truck 3": record("kingdomDatas", 1).get("assignedTruckID") == 3,
    "truck 3 carries recipe 0": truck.get("recipeIDs") == [3, 0],
    "the player in kingdom 1": player.get("kingdomID") == 1,
    "outfit 0 owned": record("outfitDatas", 0).get("owned") is True,
    "emote 1 owned": record("foodmojiDatas", 1).get("owned") is True,
    "a male chef": player.get("flagIsMale") is True,
    "skin tone 2": player.get("avatarSkinColorID") == 2,
    "a face item": player.get("avatarFaceAccessoryID") == 3,
}
bad = [name for name, ok in checks.items() if not ok]
if bad:
    print("collection walk test: not in the save:", ", ".join(bad))
    sys.exit(1)
PY

# A restart: the saved look on the hub; a match in kingdom 1 with the new
# truck, the look on the versus screen, the stage and the end screen, and
# the bought emote sent from the match.
{
    start k1
    at 10 click-path $hub/PlayButton
    # The search gives up on a person; the versus screen follows it for a
    # few seconds.
    at 450 screenshot "$shots/k1_versus_1.png"
    for i in 2 3 4; do at 60 screenshot "$shots/k1_versus_$i.png"; done
    at 1 wait-for $emotes 6000
    at 300 screenshot "$shots/k1_stage.png"
    at 10 click-path $emotes
    at 1 wait-for $emotes/EmoteStrip/Strip/Emote1 120
    at 30 click-path $emotes/EmoteStrip/Strip/Emote1
    at 1 wait-for $emotes/Mood3 120
    at 20 click-path $emotes/Mood3
    at 30 screenshot "$shots/k1_emote.png"
    after_match k1
    at 10 quit
} >"$work/kingdom1.txt"
launch kingdom1 "$work/kingdom1.txt"
grep -q "Match start against the computer" "$work/kingdom1.log" || fail "the kingdom 1 match was not against the computer"
grep -q "\[ScreenEndGame\] \(Won\|Lost\)" "$work/kingdom1.log" || fail "the kingdom 1 match did not end"
[ "$(saved "record('kingdomDatas', 1).get('totalGamesPlayed')")" = 1 ] ||
    fail "the match is not counted in kingdom 1"

for shot in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$shot")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$shot") is near-flat"
done
echo "collection walk test: passed after $matches matches in kingdom 0 and one in kingdom 1"
exit 0
