#!/usr/bin/env bash
# The release game in a window under xvfb with SDL's software renderer, the bot playing, at 540x960 and
# 1080x2340: per size the peak resident memory (/usr/bin/time -v) and the frame times of --stats
# (tick, draw and present), each the median of RUNS runs, interleaved by size.
#   bench/window_stats.sh [RUNS] [FRAMES] [GAME]   (defaults 3, 3600, build/release/skorbit)
# Frame times on a machine shared with other work are noisy: compare runs made side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
frames=${2:-3600}
game=${3:-build/release/skorbit}
[ -x "$game" ] || { echo "window_stats: build the release game first"; exit 2; }
command -v xvfb-run > /dev/null || { echo "window_stats: xvfb-run is not installed"; exit 2; }
[ -x /usr/bin/time ] || { echo "window_stats: /usr/bin/time is not installed (Debian package time)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for i in $(seq 1 "$runs"); do
    for size in 540x960 1080x2340; do
        data="$work/data-$size-$i"
        SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1200x2400x24" \
            /usr/bin/time -v "$game" --autoplay --seed 1 --frames "$frames" --stats --size "$size" \
            --data-dir "$data" > "$work/out" 2> "$work/err" || true
        rss=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/err")
        line=$(grep '^frames:' "$work/out" || echo "frames: n=0 median=0 p90=0 p99=0 max=0")
        echo "$size ${rss:-0} $line" >> "$work/rows"
    done
done

for size in 540x960 1080x2340; do
    grep "^$size " "$work/rows" > "$work/this" || true
    rss=$(awk '{print int($2 / 1024)}' "$work/this" | median)
    field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" "$work/this" | median; }
    printf '%-10s RSS %4s MB   frames: median %5s  p90 %5s  p99 %5s  max %6s ms   (median of %s runs of %s frames)\n' \
        "$size" "$rss" "$(field median)" "$(field p90)" "$(field p99)" "$(field max)" "$runs" "$frames"
done
