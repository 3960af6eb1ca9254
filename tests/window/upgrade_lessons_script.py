#!/usr/bin/python3
"""Writes the click script of a player who has just finished the first
match's and the idle minigame's lessons and follows the collection's truck
and recipe upgrade lessons: the hub's collection button, the truck lesson's
page, its reward, the callout on the truck's card, the level-up page, the
detail screen closed, the recipe tab, the recipe lesson's pages, its reward,
the callout on the comparison screen's upgrade, the last page; until the
script rests at the truck-equip step.

Grown one answer at a time as tutorial_script.py grows its own: run
headless with the script so far, answer the first event not yet answered a
moment later, run again.

  upgrade_lessons_script.py EXE SAVE_DIR DATA_DIR SEED OUT_SCRIPT
SAVE_DIR is copied to DATA_DIR before each run.
"""
import re
import shutil
import subprocess
import sys

UI = "UserInterface"
PLAY = UI + "/InitScreen/Main/PlayButton"
WALL = UI + "/TutorialPopup/ClickWall"
CALLOUT = UI + "/TutorialPopup/ScreenRect/{}/Button"
HUB = UI + "/MainHubScreen"
COLLECT = UI + "/ProgressionRewards/Tray/CollectButton"
DETAIL_CLOSE = UI + "/SecondaryUpgradeScreen/Tray/CloseButton"
RECIPE_TAB = UI + "/UpgradeScreen/Tray/Tabs/RecipeTab"

OPENS = re.compile(r"\[ScreenTutorialPopup\] Step (\w+) \(-?\d+\) opens at frame (\d+)")
CLOSES = re.compile(r"\[ScreenTutorialPopup\] Closing step (\w+) \(-?\d+\) at frame (\d+)")
GRANTED = re.compile(r"\[ScreenProgressionRewards\] Shown and granted: .* at frame (\d+)")
DONE = "Closing step RECIPE_UPGRADE_3"
MAX_ROUNDS = 40
RUN_ON = 900  # frames run past the last answer

PREFIX = [f"at 310 click-path {PLAY}", f"at 820 click-path {HUB}/UpgradeButton"]
WALL_PAGES = {"TRUCK_UPGRADE": 1, "TRUCK_UPGRADE_4": 1, "RECIPE_UPGRADE": 2,
              "RECIPE_UPGRADE_3": 1}
CALLOUTS = {"TRUCK_UPGRADE_3": "TruckCardCallout", "RECIPE_UPGRADE_2": "RecipeUpgradeCallout"}
READ = 40


def run(exe, save, data, seed, lines, path):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(save, data)
    last = max(int(line.split()[1]) for line in lines)
    out = subprocess.run([exe, "--headless", "--frames", str(last + RUN_ON), "--dt", "0.0166667",
                          "--data-dir", data, "--script", path, "--seed", str(seed),
                          "--log-level", "info"],
                         capture_output=True, text=True)
    return out.stdout + out.stderr


def events(log):
    found = []
    for line in log.splitlines():
        if m := OPENS.search(line):
            found.append((int(m.group(2)), "opens", m.group(1)))
        elif m := CLOSES.search(line):
            found.append((int(m.group(2)), "closes", m.group(1)))
        elif m := GRANTED.search(line):
            found.append((int(m.group(1)), "granted", None))
    found.sort(key=lambda e: e[0])
    return found


def answer(event):
    frame, kind, detail = event
    if kind == "opens" and detail in WALL_PAGES:
        return [f"at {frame + READ * (i + 1)} click-path {WALL}"
                for i in range(WALL_PAGES[detail])]
    if kind == "opens" and detail in CALLOUTS:
        return [f"at {frame + READ} click-path {CALLOUT.format(CALLOUTS[detail])}"]
    if kind == "granted":
        return [f"at {frame + 90} click-path {COLLECT}"]
    if kind == "closes" and detail == "TRUCK_UPGRADE_4":
        # The level bought: back to the collection, then its recipe tab.
        return [f"at {frame + 60} click-path {DETAIL_CLOSE}",
                f"at {frame + 120} click-path {RECIPE_TAB}"]
    return []


def main(argv):
    exe, save, data, seed, out = argv[1:6]
    lines = list(PREFIX)
    answered = set()
    for _ in range(MAX_ROUNDS):
        log = run(exe, save, data, seed, lines, out)
        if "Script check failed" in log:
            print("\n".join(line for line in log.splitlines() if "Script check failed" in line))
            sys.exit("upgrade_lessons_script: a check failed")
        if DONE in log:
            print(f"upgrade_lessons_script: {len(lines)} lines, the upgrade lessons are over")
            return
        pending = None
        for event in events(log):
            key = (event[0], event[1], str(event[2]))
            if key in answered:
                continue
            answered.add(key)
            if reply := answer(event):
                pending = reply
                break
        if not pending:
            tail = "\n".join(log.splitlines()[-30:])
            sys.exit("upgrade_lessons_script: nothing left to answer and the lessons not over\n"
                     + tail)
        lines += pending
        lines.sort(key=lambda line: int(line.split()[1]))
    sys.exit("upgrade_lessons_script: too many rounds")


if __name__ == "__main__":
    main(sys.argv)
