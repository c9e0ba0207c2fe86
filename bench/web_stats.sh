#!/usr/bin/env bash
# The browser build beside the desktop game: the download, the boot and the frame times of the bot at
# 540x960 in headless chromium (bench/web_stats.mjs), then the same of the release game in a window
# under xvfb with the software renderer (the path the browser build draws with), each the median of
# RUNS runs.
#   bench/web_stats.sh [RUNS] [FRAMES]   (defaults 5, 3600; scripts/web.sh --build and the release
#                                         preset first)
# Frame times on a machine shared with other work are noisy: compare runs made side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
frames=${2:-3600}
game=build/release/skorbit
[ -x "$game" ] || { echo "web_stats: build the release game first"; exit 2; }
command -v xvfb-run > /dev/null || { echo "web_stats: xvfb-run is not installed"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== in headless chromium"
node bench/web_stats.mjs "$runs" "$frames"

echo "== the desktop game"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
SDL_RENDER_DRIVER=software bench/boot_time.sh "$runs"
for i in $(seq 1 "$(( runs < 3 ? runs : 3 ))"); do
    data="$work/data-$i"
    SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1200x2400x24" \
        "$game" --autoplay --seed 1 --frames "$frames" --stats --size 540x960 --data-dir "$data" \
        > "$work/out" 2> /dev/null || true
    line=$(grep '^frames:' "$work/out" || echo "frames: n=0 median=0 p90=0 p99=0 max=0")
    tick=$(sed -n 's/.*\[app\] tick and draw frames: .* p99=\([0-9.]*\).*/\1/p' "$data/skorbit.log" | tail -1)
    present=$(sed -n 's/.*\[app\] present frames: .* p99=\([0-9.]*\).*/\1/p' "$data/skorbit.log" | tail -1)
    echo "$line tickp99=${tick:-0} presentp99=${present:-0}" >> "$work/rows"
done
field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" "$work/rows" | median; }
printf '540x960   frames: median %s  p90 %s  p99 %s  max %s ms   p99 of the tick %s, of the present %s   (median of %s runs of %s frames)\n' \
    "$(field median)" "$(field p90)" "$(field p99)" "$(field max)" "$(field tickp99)" "$(field presentp99)" \
    "$(wc -l < "$work/rows")" "$frames"
