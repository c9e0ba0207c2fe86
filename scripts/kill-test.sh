#!/usr/bin/env bash
# kill -9 during real play, N times (default 1000) in four shards at once: the sanitizer build of the
# game plays headless with the bot, is killed at a seeded moment (right after a chosen line of its log:
# one of its first 60, in the boot, or one of the 15 after one of the bot's first two deaths, among the
# saves of the revive and the game over) and started again on the same data folder; after every kill
# the save file, its backup and the preference file must be sound, both copies known to the checksum
# file (dat.bin.sum, written before each image), and the gold and best score no lower than before (tests/e2e/KillDuringPlayTest.cpp; CTest runs it with N = 100).
# Then N kills around store purchases, four shards at once: the game buys gem packs from the desktop
# store (paid at once or pending), is killed among the store's work and started again; every purchase
# the store was paid for must end up granted exactly once (tests/e2e/KillAroundPurchasesTest.cpp; CTest
# runs it with N = 24).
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
failed=0
for test in KillDuringPlay.NeverCostsTheRecord KillAroundPurchases.EveryPaidPurchaseIsGrantedOnce; do
  pids=()
  for shard in 0 1 2 3; do
    SKORBIT_KILLS=$n SKORBIT_PURCHASE_KILLS=$n SKORBIT_KILL_SEED=$seed build/dev/tests/e2e_tests \
      --gtest_filter="Shards/$test/$shard" >"$logs/$shard" 2>&1 &
    pids+=($!)
  done
  for shard in 0 1 2 3; do
    wait "${pids[$shard]}" || { failed=1; cat "$logs/$shard"; }
    grep -E "^\[ kills|Failure|FAILED" "$logs/$shard" || true
  done
done
[ "$failed" -eq 0 ] && echo "kill-test: $n kills in play and $n around purchases, passed" || echo "kill-test: FAILED"
exit "$failed"
