#!/usr/bin/env python3
"""Turns the player save a first headless run wrote into a returning player's,
past every tutorial, so a window test starts in the hub. Extra FIELD=VALUE
arguments set save fields (VALUE is JSON; "tomorrow" is the UTC time a day
from now, for a daily reward that is not due yet).

Usage: past_tutorials.py <save folder> [FIELD=VALUE ...]
"""
import datetime
import glob
import json
import sys

# Every step of the tutorial script, and the stored step one past its last
# (31): no lesson opens again, the collection's recipe lesson (17) included.
PAST_EVERY_TUTORIAL = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12] + list(range(12, 31))
SCRIPT_OVER = 31
# The campaign's own lessons, as the tutorials package names them.
CAMPAIGN_TUTORIALS = ["GameplayIntro", "MechanicTileCounts", "MechanicBreakIce",
                      "MechanicPickyCustomers", "MechanicTakeout", "MechanicHashtags",
                      "Loss 1", "Loss 2"]


def value_of(text):
    if text == "tomorrow":
        tomorrow = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(days=1)
        return tomorrow.strftime("%Y-%m-%dT%H:%M:%SZ")
    return json.loads(text)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    saves = glob.glob(argv[1] + "/PlayerData-*.dat")
    if not saves:
        sys.exit("no player save in " + argv[1])
    path = saves[0]
    with open(path) as f:
        data = json.load(f)
    data["isFirstPlay"] = False
    data["tutorialsCompleted"] = PAST_EVERY_TUTORIAL
    data["tutorialStep"] = SCRIPT_OVER
    data["spTutorialsCompleted"] = CAMPAIGN_TUTORIALS
    # The shipped vote event's question is answered, so the hub opens on
    # nothing; the vote event test sets these back.
    data["lastRudevezozIdAnswered"] = 1
    data["rudevezozSelection"] = 1
    for pair in argv[2:]:
        field, _, text = pair.partition("=")
        data[field] = value_of(text)
    with open(path, "w") as f:
        json.dump(data, f, separators=(",", ":"))


if __name__ == "__main__":
    main(sys.argv)
