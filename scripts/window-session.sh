#!/usr/bin/env bash
# Plays a short session in the game's window as a person would, with xdotool's mouse and keys on an X
# display, and records it: the Heroes tab with an upgrade, back home, a run steered left and right, then
# Back twice, which quits (the record is saved). Run it under xvfb-run; the game draws with SDL's
# software renderer, so the recording replays headless to the same pixels.
#
#   xvfb-run -a -s '-screen 0 1280x1024x24' scripts/window-session.sh GAME RECORDING DATA_DIR
set -euo pipefail
game=$1 recording=$2 data=$3
command -v xdotool >/dev/null || { echo "window-session: xdotool is not installed" >&2; exit 77; }
mkdir -p "$data"
SDL_RENDER_DRIVER=software "$game" --size 540x960 --lang en --data-dir "$data" --record "$recording" \
  --frames 7200 >"$data/window-session.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# The home screen is up once the main scene has shown its first frame.
for _ in $(seq 1 400); do
  grep -q "MainScene: first frame" "$data/skorbit.log" 2>/dev/null && break
  kill -0 $pid 2>/dev/null || { cat "$data/window-session.out" >&2; exit 1; }
  sleep 0.05
done
window=$(xdotool search --name '^Skorbit$' | head -1)
[ -n "$window" ] || { echo "window-session: the game's window did not open" >&2; exit 1; }
at() { xdotool mousemove --window "$window" "$1" "$2"; }
at 60 900; xdotool sleep 0.6 click 1 sleep 0.8      # Heroes
at 270 360; xdotool click 1 sleep 0.8               # Upgrade, for 120 gold
at 270 900; xdotool click 1 sleep 0.8               # Home
at 270 580; xdotool click 1 sleep 4                 # tap to start: the intro flies in
at 270 700; xdotool mousedown 1
for x in 240 200 160 120 160 200 240 280 320 360 400 440 400 360 320 280; do
  at "$x" 700; xdotool sleep 0.08
done
xdotool mouseup 1 sleep 0.5 key Escape sleep 0.2 key Escape
wait $pid
trap - EXIT
