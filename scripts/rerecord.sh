#!/usr/bin/env bash
# Records the replay corpus (tests/replays/*.rec) again, after an intended change to what a session
# does, so the difference shows in review (git diff tests/replays). Each recording is replayed at once
# and must pass. CTest replays them on every build (Replay.<build>.<session>).
#
#   scripts/rerecord.sh [SESSION...]     first_start run shop_settings bot window; all when none is named
#
# The scripted sessions play headless at a 60th of a second a frame with fixed seeds, each from the data
# folder the one before left, as one player's sessions would: a first start, a run, the shop and the
# settings. The bot plays three minutes. The window session is played with xdotool in a real window under
# xvfb-run (it takes a few seconds of real time, and its steps differ on every recording).
set -euo pipefail
cd "$(dirname "$0")/.."
sessions=("$@")
[ ${#sessions[@]} -gt 0 ] || sessions=(first_start run shop_settings bot window)
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
game=$PWD/build/release/skorbit
out=tests/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wanted() { [[ " ${sessions[*]} " == *" $1 "* ]]; }

check() {
  local line
  line=$(SDL_VIDEODRIVER=offscreen "$game" --headless --replay "$out/$1.rec" 2>/dev/null | tail -1) || {
    echo "rerecord: $1 does not replay: $line" >&2
    exit 1
  }
  printf '%-14s %s (%s bytes)\n' "$1" "$line" "$(wc -c <"$out/$1.rec")"
}

# NAME DATA_DIR ARGS...: one headless session into tests/replays/NAME.rec.
record() {
  local name=$1 data=$2
  shift 2
  mkdir -p "$data"
  SDL_VIDEODRIVER=offscreen "$game" --headless --lang en --fixed-dt 0.016666667 --data-dir "$data" \
    --record "$out/$name.rec" "$@" >"$work/$name.out" 2>&1 || {
    echo "rerecord: the $name session failed:" >&2
    tail -5 "$work/$name.out" >&2
    exit 1
  }
  check "$name"
}

# The chained sessions start from the folder the one before left; a session not asked for is played
# anyway (unrecorded) when a later one needs its folder.
chain() {
  local name=$1 seed=$2 from=$3
  [ -z "$from" ] || cp -r "$work/$from" "$work/$name"
  if wanted "$name"; then
    record "$name" "$work/$name" --seed "$seed" --script "$out/$name.script"
  else
    mkdir -p "$work/$name"
    SDL_VIDEODRIVER=offscreen "$game" --headless --lang en --data-dir "$work/$name" --seed "$seed" \
      --script "$out/$name.script" >/dev/null 2>&1
  fi
}
if wanted first_start || wanted run || wanted shop_settings; then
  chain first_start 1 ""
  if wanted run || wanted shop_settings; then chain run 2 first_start; fi
  if wanted shop_settings; then chain shop_settings 3 run; fi
fi
if wanted bot; then record bot "$work/bot" --seed 7 --autoplay --frames 10800; fi
if wanted window; then
  if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    env -u SDL_VIDEODRIVER DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/skorbit-no-bus \
      xvfb-run -a -s '-screen 0 1280x1024x24' scripts/window-session.sh "$game" "$out/window.rec" "$work/window"
    check window
  else
    echo "rerecord: the window session needs xvfb-run and xdotool (scripts/install-deps.sh); kept as it was" >&2
  fi
fi
