#!/usr/bin/env bash
# The collection in a real window, by clicks only: from the hub (moved to
# kingdom 1) the collection opens; the noodle truck is bought with coins,
# levelled up on its detail screen to the end of its tier, evolved to tier 2
# on the comparison screen and equipped in kingdom 1; a recipe is bought and
# put into the truck's new slot, and an emote is bought. The save must then
# hold all of it, the coins must be what the prices leave, the log must
# carry no warning, and the screenshots must not be flat; each purchase
# throws its coins where the click landed (pictures mid-burst).
# Usage: collection_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}

. "$(dirname "$0")/prelude.sh"
window_test "collection" "$work"
mkdir -p "$work/shots"
shots=$work/shots

need_tools xvfb-run

ui=UserInterface
# A first run (the pizza truck in kingdom 0), then a player past the
# tutorials with 2000 coins, kingdom 1 open and a truck and recipe unlocked.
chef_with_truck "$work/save" coins=2000 diamonds=50 dailyRewardResetDate=tomorrow 'tutorialsCompleted=[0,2,3,4,5,6,7,8,9,10,11,-12,12,13,17,18,19,27,28,29,30]'
"$python" "$here/collection_save.py" "$work/save" || fail "the inventory save is not as expected"

hub=$ui/MainHubScreen
up=$ui/UpgradeScreen/Tray
cells=$up/ScreenRect
detail=$ui/SecondaryUpgradeScreen/Tray
compare=$ui/UpgradeComparison/Tray
bar=$ui/InventoryDisplayScreen/Bar
{
    echo "at 310 click-path $ui/InitScreen/Main/PlayButton"
    echo "at 820 click-path $hub/NextKingdom"
    echo "at 900 click-path $hub/UpgradeButton"
    echo "at 960 screenshot $shots/01_collection.png"
    echo "at 980 click-path $cells/Trucks/Truck3/BuyButton"
    echo "at 988 screenshot $shots/02a_buy_burst.png"
    echo "at 1040 expect-text $bar/Coins/Count 1850"
    echo "at 1040 screenshot $shots/02_truck_bought.png"
    echo "at 1050 click-path $cells/Trucks/Truck3/UpgradeButton"
    echo "at 1100 screenshot $shots/03_detail.png"
    echo "at 1110 click-path $detail/BuyButton"
    echo "at 1118 screenshot $shots/03a_detail_burst.png"
    echo "at 1140 click-path $detail/BuyButton"
    echo "at 1150 expect-text $detail/BuyButton/Label Evolve"
    echo "at 1170 screenshot $shots/04_evolve.png"
    echo "at 1180 click-path $detail/BuyButton"
    echo "at 1230 expect-text $compare/BuyButton/Cost/Amount 300"
    echo "at 1230 screenshot $shots/05_comparison.png"
    echo "at 1240 click-path $compare/BuyButton"
    echo "at 1248 screenshot $shots/05a_comparison_burst.png"
    echo "at 1330 expect-text $detail/Stats/SlotsNum 2"
    echo "at 1335 click-path $detail/EquipButton"
    echo "at 1340 expect-text $detail/EquipButton/Label Unequip"
    echo "at 1350 screenshot $shots/06_truck_equipped.png"
    echo "at 1360 click-path $detail/CloseButton"
    echo "at 1420 screenshot $shots/07_top_area.png"
    echo "at 1430 click-path $up/Tabs/RecipeTab"
    echo "at 1450 click-path $cells/Recipes/Recipe4/BuyButton"
    echo "at 1500 click-path $cells/Recipes/Recipe4"
    echo "at 1560 click-path $detail/EquipButton"
    echo "at 1570 expect-text $detail/EquipButton/Label Unequip"
    echo "at 1580 screenshot $shots/08_recipe_equipped.png"
    echo "at 1590 click-path $detail/CloseButton"
    echo "at 1650 click-path $up/Tabs/FoodmojiTab"
    echo "at 1680 click-path $cells/Emotes/Emote1/BuyButton"
    echo "at 1720 screenshot $shots/09_emote_bought.png"
    echo "at 1730 click-path $up/CloseButton"
    echo "at 1800 expect-text $bar/Coins/Count 1020"
    echo "at 1800 screenshot $shots/10_hub.png"
} >"$work/script.txt"

cp -r "$work/save" "$work/window"
in_window "$exe" --frames 1810 \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/script.txt" \
    --log-level info >"$work/window.log" 2>&1
rc=$?
grep "Script check failed" "$work/window.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
warnings=$(grep "^\[warning\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the run logged warnings: $warnings"

"$python" - "$work/window" <<'PY' || fail "the save does not hold the walk"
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
    "truck 3 carries recipe 4": truck.get("recipeIDs") == [3, 4],
    "recipe 4 owned": record("recipeDatas", 4).get("owned") is True,
    "recipe 3 owned with its truck": record("recipeDatas", 3).get("owned") is True,
    "emote 1 owned": record("foodmojiDatas", 1).get("owned") is True,
    "coins 2000 - 150 - 100 - 200 - 300 - 200 - 30": player.get("coins") == 1020,
}
bad = [name for name, ok in checks.items() if not ok]
if bad:
    print("collection test: not in the save:", ", ".join(bad))
    sys.exit(1)
PY

for shot in "$shots"/*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$shot")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$(basename "$shot") is near-flat"
done
[ "$(ls "$shots" | wc -l)" -eq 13 ] || fail "not every screenshot was written"
echo "collection test: passed"
exit 0
