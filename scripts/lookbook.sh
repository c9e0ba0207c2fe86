#!/usr/bin/env bash
# Saves the look book: pictures of every state of the game, in English and Korean, drawn the same on
# every run (fixed steps and seeds, SDL's software renderer), into DIR (default /tmp/skorbit_look).
# They are the disabled DISABLED_Lookbook* cases of the e2e tests, run in 4 shards.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath -m "${1:-/tmp/skorbit_look}")
scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target e2e_tests
mkdir -p "$dir"
shards=4
pids=()
for ((i = 0; i < shards; ++i)); do
  SKORBIT_LOOK_DIR="$dir" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    build/dev/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Lookbook*' \
    >"$dir/shard$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < shards; ++i)); do
  wait "${pids[$i]}" || { failed=1; echo "lookbook: shard $i failed, see $dir/shard$i.log"; }
done
if [ $failed -eq 0 ]; then rm -f "$dir"/shard*.log; fi
echo "lookbook: $(find "$dir" -name '*.png' | wc -l) pictures in $dir"
exit $failed
