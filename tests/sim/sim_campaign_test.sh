#!/usr/bin/env bash
# The campaign mode on a few levels: a line per run, the summary, the CSV
# with one row a level, the plot drawn, no warning, and every level won.
set -euo pipefail
sim="$1"
# The plot is drawn with Pillow (python3-pil, installed by scripts/setup).
if ! /usr/bin/python3 -c "import PIL" 2>/dev/null; then
  echo "python3-pil is not installed; skipped"; exit 77
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$sim" --campaign --cities 1 --levels 1,5,9 --seeds 2 --jobs 2 \
  --csv "$out/campaign.csv" --png "$out/campaign.png" --log warning >"$out/stdout" 2>"$out/stderr"
if [ -s "$out/stderr" ]; then
  echo "warnings or errors:"; head -20 "$out/stderr"; exit 1
fi
runs=$(grep -c '^level 1/[159] seed [12] \(won\|lost\) stars [0-3] moves ' "$out/stdout")
[ "$runs" -eq 6 ] || { echo "expected 6 run lines, got $runs"; cat "$out/stdout"; exit 1; }
grep -q '^campaign levels 3 runs 6 ' "$out/stdout" || { cat "$out/stdout"; exit 1; }
grep -q '^never won 0$' "$out/stdout" || { cat "$out/stdout"; exit 1; }
rows=$(($(wc -l <"$out/campaign.csv") - 1))
[ "$rows" -eq 3 ] || { echo "expected 3 CSV rows, got $rows"; cat "$out/campaign.csv"; exit 1; }
grep -q '^1,5,.*Meals' "$out/campaign.csv" || { cat "$out/campaign.csv"; exit 1; }
grep -q '^1,9,.*Concrete' "$out/campaign.csv" || { cat "$out/campaign.csv"; exit 1; }
[ "$(head -c 8 "$out/campaign.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  { echo "no PNG written"; exit 1; }
