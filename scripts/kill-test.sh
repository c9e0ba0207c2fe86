#!/usr/bin/env bash
# kill -9 during real play, N times (default 1000) in four shards at once: the sanitizer build of the
# game plays headless with the bot, is killed at a random moment (in the boot, or just after one of the
# bot's first deaths, where the game saves) and started again on the same data folder; after every kill
# the save file, its backup and the preference file must be sound, both copies known to the checksum
# file (dat.bin.sum, written before each image), and the gold and best score no lower than before (tests/e2e/KillDuringPlayTest.cpp; CTest runs it with N = 100).
#   scripts/kill-test.sh [N] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000}
seed=${2:-20240611}
cmake --preset dev >/dev/null
cmake --build --preset dev --target skorbit e2e_tests >/dev/null
pids=()
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for shard in 0 1 2 3; do
  SKORBIT_KILLS=$n SKORBIT_KILL_SEED=$seed build/dev/tests/e2e_tests \
    --gtest_filter="Shards/KillDuringPlay.NeverCostsTheRecord/$shard" >"$logs/$shard" 2>&1 &
  pids+=($!)
done
failed=0
for shard in 0 1 2 3; do
  wait "${pids[$shard]}" || failed=1
  grep -E "^\[ kills|Failure|FAILED" "$logs/$shard" || true
done
[ "$failed" -eq 0 ] && echo "kill-test: $n kills, passed" || { echo "kill-test: FAILED"; cat "$logs"/*; }
exit "$failed"
