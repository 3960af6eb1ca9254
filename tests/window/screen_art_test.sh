#!/usr/bin/env bash
# The start-up screen must be drawn from the art, not flat boxes. First every
# sprite a template names must exist in its art sheet; then, in a window under
# a virtual X server, the start-up screenshot must not be near-flat: flat
# boxes leave almost the whole frame in a handful of colours, while glyphs,
# gradients and nine-sliced shapes spread it over many.
# Usage: screen_art_test.sh <path/to/quilogrubble> <assets folder> <work folder>
set -u

exe=${1:?path of the game executable}
assets=${2:?assets folder}
work=${3:?work folder}
python=/usr/bin/python3

rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "screen art test: FAILED: $*"
    exit 1
}

if ! "$python" -c 'import PIL' 2>/dev/null; then
    echo "screen art test: $python has no PIL (python3-pil); skipped"
    exit 77
fi

"$python" - "$assets" <<'PY' || fail "a template names a sprite that no art sheet has"
import json, pathlib, sys
root = pathlib.Path(sys.argv[1]) / "AssetBundles"
known = set()
for sheet in (root / "art").iterdir():
    for s in json.loads((sheet / "sprites.json").read_text())["sprites"]:
        known.add(sheet.name + "/" + s["name"])
bad = []
def walk(node, where):
    for c in node.get("components", []):
        sprite = c.get("sprite")
        if isinstance(sprite, str) and "/" in sprite and sprite.split("/")[0] in {
                p.name for p in (root / "art").iterdir()} and sprite not in known:
            bad.append(f"{where}/{node.get('name')}: {sprite}")
    for child in node.get("children", []):
        walk(child, where + "/" + str(node.get("name")))
count = 0
for f in root.rglob("*.prefab.json"):
    walk(json.loads(f.read_text()), f.relative_to(root).as_posix())
    count += 1
for b in bad:
    print("unknown sprite", b)
print(f"screen art test: {count} templates checked against {len(known)} sprites")
sys.exit(1 if bad else 0)
PY

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "screen art test: xvfb-run is not installed; the screenshot part is skipped"
    exit 77
fi

# The start-up screen waits for Play from about frame 220 (see window_test.sh).
echo "at 300 screenshot $work/startup.png" >"$work/script.txt"
export ASAN_OPTIONS=detect_leaks=0
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --frames 310 --dt 0.0166667 \
    --data-dir "$work/data" --script "$work/script.txt" --log-level info \
    >"$work/run.log" 2>&1
rc=$?
cat "$work/run.log"
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/run.log" && fail "the game did not open a window"
[ -s "$work/startup.png" ] || fail "startup.png was not written"

"$python" - "$work/startup.png" <<'PY' || fail "the start-up screen is near-flat"
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
counts = sorted((n for n, _ in im.getcolors(im.width * im.height)), reverse=True)
share = sum(counts[:8]) / (im.width * im.height)
print(f"screen art test: the eight commonest colours cover {share:.1%} of the start-up screen")
sys.exit(0 if share < 0.80 else 1)
PY
echo "screen art test: passed"
exit 0
