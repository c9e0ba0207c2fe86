#!/usr/bin/env bash
# Every truncation and every single-bit flip of a real 16-entry save file (with and without a sound
# backup beside it, the checksum file as the game left it) booted through the real loader and main
# scene, the bot playing a run and the quit saving: none may crash, hang, trip the sanitizers or save an
# unsound file, and with a backup the backup must load whole. First it counts how the boot tells each
# flip: by a rule of the save check, or by the checksum alone (tests/e2e/SaveDamageTest.cpp; CTest runs
# that count and a seeded sample of 48 boots).
#   scripts/damage-sweep.sh [JOBS]     JOBS processes at once (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
cmake --preset dev >/dev/null
cmake --build --preset dev --target e2e_tests >/dev/null
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
build/dev/tests/e2e_tests --gtest_filter='SaveDamageFlips.*' >"$logs/flips" 2>&1 ||
  { grep -E "Failure|Expected|Which|FAILED" "$logs/flips"; exit 1; }
grep -E "^\[ flips" "$logs/flips" | sed 's/^\[ flips    \] /damage-sweep: /'
pids=()
for ((k = 0; k < jobs; k++)); do
  SKORBIT_DAMAGE_CASES=all SKORBIT_DAMAGE_SHARD="$k/$jobs" build/dev/tests/e2e_tests \
    --gtest_filter='Shards/SaveDamage.EveryDamagedRecordBootsPlaysAndSavesSound/0' >"$logs/$k" 2>&1 &
  pids+=($!)
done
failed=0
for ((k = 0; k < jobs; k++)); do
  wait "${pids[$k]}" || { failed=1; grep -E "Failure|Trace|Expected|Which|FAILED" "$logs/$k" | head -n 40; }
done
awk '/^\[ damage/ { t0 += $6; f0 += $9; t1 += $15; f1 += $17 }
     END { printf "damage-sweep: %d truncations and %d bit flips without a backup, %d and %d with one (%d cases)\n",
                  t0, f0, t1, f1, t0 + f0 + t1 + f1 }' "$logs"/[0-9]*
[ "$failed" -eq 0 ] && echo "damage-sweep: passed" || echo "damage-sweep: FAILED"
exit "$failed"
