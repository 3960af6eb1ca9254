#!/usr/bin/env python3
"""Readies a first-run save for the collection walk, as a few matches in
kingdom 0 would leave it: kingdom 1 open (its stars), the noodle truck (3)
the kebab-swap recipe (4) and the yum emote (1) unlocked by kingdom
rewards, so there is a
truck to buy with coins, equip in kingdom 1, and a recipe for its slot.

Usage: collection_save.py <save folder>
"""
import glob
import json
import sys


def main(argv):
    saves = glob.glob(argv[1] + "/InventoryData-*.dat")
    if not saves:
        sys.exit("no inventory save in " + argv[1])
    with open(saves[0]) as f:
        data = json.load(f)
    kingdoms = data["kingdomDatas"]
    if 0 not in kingdoms["m_keys"]:
        sys.exit("the first run assigned no kingdom")
    first = kingdoms["m_values"][kingdoms["m_keys"].index(0)]
    second = dict(first, id=1, unlocked=True, assignedTruckID=-1, idleGameEndDate="",
                  stars=4, wins=2, totalGamesPlayed=2)
    if 1 in kingdoms["m_keys"]:
        kingdoms["m_values"][kingdoms["m_keys"].index(1)] = second
    else:
        kingdoms["m_keys"].append(1)
        kingdoms["m_values"].append(second)
    for key, item in (("truckDatas", 3), ("recipeDatas", 4), ("foodmojiDatas", 1)):
        records = data[key]
        if item in records["m_keys"]:
            records["m_values"][records["m_keys"].index(item)]["unlocked"] = True
        else:
            template = dict(records["m_values"][0]) if records["m_values"] else {}
            template.pop("level", None)
            if key != "foodmojiDatas":
                template["level"] = 1
            template.update(id=item, unlocked=True, newlyUnlocked=True, owned=False)
            if key == "truckDatas":
                template.update(recipeIDs=[3], assignedKingdomID=-1)
            records["m_keys"].append(item)
            records["m_values"].append(template)
    with open(saves[0], "w") as f:
        json.dump(data, f, separators=(",", ":"))


if __name__ == "__main__":
    main(sys.argv)
