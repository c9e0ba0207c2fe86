#!/usr/bin/env bash
# The release game in a window under xvfb, the bot playing, at 540x960 and 1080x2340, with SDL's
# software renderer and with its OpenGL ES 2 renderer (what a phone draws with; Mesa's llvmpipe here, so
# on the CPU): per renderer and size the peak resident memory (/usr/bin/time -v) and the frame times of
# --stats (tick, draw and present; and the p99 of the tick and of the present apart), each the median
# of RUNS runs, interleaved by renderer and size.
#   bench/window_stats.sh [RUNS] [FRAMES] [GAME]   (defaults 3, 3600, build/release/skorbit)
#   RENDERERS="software" bench/window_stats.sh     (default "software opengles2")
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

renderers=(${RENDERERS:-software opengles2})
for i in $(seq 1 "$runs"); do
    for renderer in "${renderers[@]}"; do
        for size in 540x960 1080x2340; do
            data="$work/data-$renderer-$size-$i"
            SDL_RENDER_DRIVER=$renderer xvfb-run -a -s "-screen 0 1200x2400x24" \
                /usr/bin/time -v "$game" --autoplay --seed 1 --frames "$frames" --stats --size "$size" \
                --data-dir "$data" > "$work/out" 2> "$work/err" || true
            # The renderer SDL made (it may refuse the one asked for).
            if ! grep -q "\[render\] $renderer " "$work/err"; then
                echo "window_stats: no $renderer renderer: $(grep -m1 '\[render\]' "$work/err")"
                continue
            fi
            rss=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/err")
            line=$(grep '^frames:' "$work/out" || echo "frames: n=0 median=0 p90=0 p99=0 max=0")
            # The log's two parts of each frame: the tick (which draws) and the present.
            tick=$(sed -n 's/.*\[app\] tick and draw frames: .* p99=\([0-9.]*\).*/\1/p' "$data/skorbit.log" | tail -1)
            present=$(sed -n 's/.*\[app\] present frames: .* p99=\([0-9.]*\).*/\1/p' "$data/skorbit.log" | tail -1)
            echo "$renderer-$size ${rss:-0} $line tickp99=${tick:-0} presentp99=${present:-0}" >> "$work/rows"
        done
    done
done

for renderer in "${renderers[@]}"; do
    for size in 540x960 1080x2340; do
        grep "^$renderer-$size " "$work/rows" > "$work/this" || continue
        rss=$(awk '{print int($2 / 1024)}' "$work/this" | median)
        field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" "$work/this" | median; }
        printf '%-9s %-10s RSS %4s MB   frames: median %5s  p90 %5s  p99 %5s  max %6s ms   p99 of the tick %5s, of the present %5s   (median of %s runs of %s frames)\n' \
            "$renderer" "$size" "$rss" "$(field median)" "$(field p90)" "$(field p99)" "$(field max)" "$(field tickp99)" \
            "$(field presentp99)" "$(wc -l < "$work/this")" "$frames"
    done
done
