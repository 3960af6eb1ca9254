#!/usr/bin/env python3
"""Moves src/app's root files into common/ (vocabulary) and shell/ (wiring),
and the files listed in DOWN to the area their includes put them in, with
git mv, their tests beside them, and rewrites every include of them.

Re-run after a merge: files already moved are left alone and the include
rewrite runs again over src, tests, bench and tools.
"""
import os
import re
import subprocess

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
COMMON = """ActionQueue CloudKeys ConstantsApp ConstantsEvent FLOW GameStateEnum I18n
I18nValueId LocalizedText PersistAcrossScenes PlayerMode Promise ScreenAssets
ScreenHooks ScreenList ScreensToCome ScreenTransition ServiceSettings
ShellStandIn SwipeController TextFormat TransitionManager""".split()
# The player's tutorial progress is a question about the player record.
DATA = ["Tutorial"]
SHELL = """AttributionCallbacks AttributionRecords Autoplay ComputerMatch DeepLinks
FlowChains FlowData FlowHubChains FlowMatchChains FlowScreenTable FlowSteps
FlowTable Main MainFirstFrame MainFlow MainFlowOps MainGameStart MainMessaging
MainRecordPackages SceneCatalog SceneLoader""".split()
TEST_ONLY = {"FlowWorld": "shell", "ShellFixture": "shell", "I18nKeys": "common"}
# Files moved to the area their includes put them in: (from, to) under
# src/app; the test beside each moves with it.
DOWN = [("grid/TileType", "data/TileType"),
        # Assemblies that sit above the pieces they put together.
        ("battle/ObjectivesHud", "singleplayer/ObjectivesHud"),
        ("battle/MatchHud", "ui/ingame/MatchHud"),
        # Screens: they are built of the ui's prompts.
        ("network/ScreenRejoinMatch", "ui/ingame/ScreenRejoinMatch"),
        ("network/ScreenRematchPrompt", "ui/endgame/ScreenRematchPrompt"),
        # Plain helpers every area may use.
        ("startup/VersionCheck", "common/VersionCheck"),
        ("states/SceneMusic", "common/SceneMusic")]


def dest(stem):
    if stem in COMMON:
        return "common"
    if stem in DATA:
        return "data"
    if stem in SHELL:
        return "shell"
    return None


def git_mv(src, dst):
    os.makedirs(os.path.dirname(os.path.join(HERE, dst)), exist_ok=True)
    subprocess.run(["git", "mv", src, dst], cwd=HERE, check=True)


def main():
    moved = {}
    for name in sorted(os.listdir(os.path.join(HERE, "src/app"))):
        stem, ext = os.path.splitext(name)
        if ext not in (".h", ".cpp"):
            continue
        area = dest(stem)
        if not area:
            raise SystemExit(f"src/app/{name}: no area named for it in this script")
        git_mv(f"src/app/{name}", f"src/app/{area}/{name}")
    for name in sorted(os.listdir(os.path.join(HERE, "tests/app"))):
        stem, ext = os.path.splitext(name)
        if ext not in (".h", ".cpp"):
            continue
        base = stem[:-5] if stem.endswith("_test") else stem
        area = dest(base) or TEST_ONLY.get(base)
        if not area:
            raise SystemExit(f"tests/app/{name}: no area named for it in this script")
        git_mv(f"tests/app/{name}", f"tests/app/{area}/{name}")
    for old, new in DOWN:
        for top, suffix in (("src/app", ".h"), ("src/app", ".cpp"), ("tests/app", "_test.cpp")):
            if os.path.exists(os.path.join(HERE, f"{top}/{old}{suffix}")):
                git_mv(f"{top}/{old}{suffix}", f"{top}/{new}{suffix}")
        moved[f"app/{old}.h"] = f"app/{new}.h"
    # Every root header's new home, by its old include path.
    for stem in COMMON + DATA + SHELL:
        moved[f"app/{stem}.h"] = f"app/{dest(stem)}/{stem}.h"
    for stem, area in TEST_ONLY.items():
        moved[f"app/{stem}.h"] = f"app/{area}/{stem}.h"
    moved["../FlowWorld.h"] = "app/shell/FlowWorld.h"
    include = re.compile(r'^(\s*#\s*include\s+")([^"]+)(")', re.M)
    for top in ("src", "tests", "bench", "tools"):
        for dirpath, _, names in os.walk(os.path.join(HERE, top)):
            for name in names:
                if not name.endswith((".h", ".cpp", ".hpp", ".cc")):
                    continue
                path = os.path.join(dirpath, name)
                text = open(path, encoding="utf-8").read()
                new = include.sub(lambda m: m.group(1) + moved.get(m.group(2), m.group(2)) + m.group(3), text)
                if new != text:
                    open(path, "w", encoding="utf-8").write(new)


if __name__ == "__main__":
    main()
