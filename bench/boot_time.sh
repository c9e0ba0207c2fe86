#!/usr/bin/env bash
# Boot to the first frame of "MainScene", in real time, through the release game with the ad stand-in
# filling (--ads fill): headless, and windowed under xvfb. Reads the game's own log lines
# "[app] NAME: first frame N ms after start" and prints, per mode, the median of N runs of the set-up
# (the boot scene's first frame), the main scene's first frame, and what the boot adds beyond its 1.5 s
# intro animation (main - boot - 1500 ms).
#   bench/boot_time.sh [RUNS]      (default 7)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
game=build/release/skorbit
[ -x "$game" ] || { echo "boot_time: build the release game first"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: the game until its main scene has shown, then stopped. Prints "BOOT MAIN" in ms.
once() {
    local log="$work/log" data="$work/data-$RANDOM"
    rm -f "$log"
    # In a session of its own, so the stop reaches the game and not only a wrapper (xvfb-run) around it.
    setsid "$@" --ads fill --data-dir "$data" > /dev/null 2> "$log" &
    local pid=$!
    for _ in $(seq 1 400); do
        grep -q "MainScene: first frame" "$log" 2>/dev/null && break
        sleep 0.025
    done
    kill -- -"$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local boot main
    boot=$(sed -n 's/.*BootScene: first frame \([0-9]*\) ms.*/\1/p' "$log" | head -1)
    main=$(sed -n 's/.*MainScene: first frame \([0-9]*\) ms.*/\1/p' "$log" | head -1)
    echo "${boot:-0} ${main:-0}"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

measure() {  # LABEL COMMAND...
    local label=$1
    shift
    : > "$work/rows"
    for _ in $(seq 1 "$runs"); do once "$@" >> "$work/rows"; done
    local boot main beyond
    boot=$(awk '{print $1}' "$work/rows" | median)
    main=$(awk '{print $2}' "$work/rows" | median)
    beyond=$(awk '{print $2 - $1 - 1500}' "$work/rows" | median)
    printf '%-9s set-up %5s ms   main scene %5s ms   beyond the intro %4s ms   (median of %s)\n' \
        "$label" "$boot" "$main" "$beyond" "$runs"
}

measure headless "$game" --headless
if command -v xvfb-run > /dev/null; then
    measure windowed xvfb-run -a -s "-screen 0 1080x1920x24" "$game"
else
    echo "windowed  (xvfb-run is not installed)"
fi
