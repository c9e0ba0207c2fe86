#!/usr/bin/env bash
# Soak: the bot plays the sanitizer build (ASan, UBSan, LeakSanitizer) on four seeds at once for about
# MINUTES of wall time each (default 60), each stopped by its frame limit so it ends through the normal
# quit. Fails on any sanitizer report, on a game that does not end well, on live objects or pooled
# copies that keep growing from run to run, or on a record that skorbit-save check rejects at the end.
#
#   scripts/soak.sh [MINUTES] [SEED...]      e.g. scripts/soak.sh 60; scripts/soak.sh 5 1 2
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-60}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(11 22 33 44)
dt=0.016666667

cmake --preset dev >/dev/null
cmake --build --preset dev --target skorbit skorbit-save >/dev/null
game=build/dev/skorbit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How many frames a minute of wall time holds, measured with all seeds running at once: the time of a
# short game less the time of a boot alone (under the sanitizers a boot takes about a second, as long
# as a thousand frames). The late game runs a few percent slower than the early game measured here.
timed_games() {
  local start
  start=$(date +%s%N)
  for s in "${seeds[@]}"; do
    "$game" --headless --autoplay --frames "$1" --fixed-dt "$dt" --seed "$s" \
      --data-dir "$work/calibrate-$1-$s" >/dev/null 2>&1 &
  done
  wait
  echo $(($(date +%s%N) - start))
}
calibration=6000
boot_ns=$(timed_games 1)
elapsed_ns=$(timed_games "$calibration")
frames=$(awk -v c="$calibration" -v m="$minutes" -v ns="$((elapsed_ns - boot_ns))" \
  'BEGIN { if (ns < 1e8) ns = 1e8; printf "%d", 0.95 * c * m * 60 / (ns / 1e9) }')
echo "soak: ${#seeds[@]} seeds for about $minutes min each: $frames frames of $dt s" \
  "($(awk -v f="$frames" -v dt="$dt" 'BEGIN { printf "%.1f", f * dt / 3600 }') h of game time each)"

began=$(date +%s)
for s in "${seeds[@]}"; do
  mkdir -p "$work/data-$s"
  /usr/bin/time -f "%M" -o "$work/rss-$s" "$game" --headless --autoplay --frames "$frames" --fixed-dt "$dt" \
    --seed "$s" --data-dir "$work/data-$s" >"$work/out-$s" 2>&1 &
  echo $! >"$work/pid-$s"
done

failed=0
for s in "${seeds[@]}"; do
  status=0
  wait "$(cat "$work/pid-$s")" || status=$?
  out="$work/out-$s"
  problems=()
  [ "$status" -ne 0 ] && problems+=("exit status $status")
  if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: .*Sanitizer" "$out"; then
    problems+=("a sanitizer report")
  fi
  check=$(build/dev/skorbit-save check "$work/data-$s/dat.bin" 2>&1) || problems+=("skorbit-save check: $check")
  summary=$(grep '^autoplay:' "$out" | tail -n 1 || true)
  [ -z "$summary" ] && problems+=("no autoplay summary line")

  # Each run's beginning: objects live in the scenes and copies the pool holds.
  grep -oE 'run [0-9]+ begins: objects=[0-9]+ pooled=[0-9]+' "$out" |
    sed -E 's/run ([0-9]+) begins: objects=([0-9]+) pooled=([0-9]+)/\1 \2 \3/' >"$work/runs-$s" || true
  growth=$(awk '
    function median(v, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      return v[int((k + 1) / 2)]
    }
    { run[NR] = $1; live[NR] = $2 - $3; pool[NR] = $3; if ($2 > peak) peak = $2 }
    END {
      n = NR; printf "peak_objects=%d ", peak
      if (n < 12) { print "growth=unchecked (fewer than 12 runs)"; exit }
      w = 3                                   # the first runs warm the pool up
      a = w + 1; m = int((w + n) / 2)
      # live objects: the median of the last third against the first third
      k = int((n - w) / 3)
      for (i = 1; i <= k; i++) { first[i] = live[a + i - 1]; last[i] = live[n - i + 1] }
      f = median(first, k); l = median(last, k)
      slack = f / 10 > 20 ? f / 10 : 20
      if (l > f + slack) { printf "growth=LIVE %d->%d", f, l; exit }
      # The pool grows only when a run needs more copies at once than ever before, which gets rarer
      # as it nears its peak; copies that are never handed back make it grow run after run.
      up = 0; half = 0
      for (i = m + 1; i <= n; i++) { half++; if (pool[i] > pool[i - 1]) up++ }
      if (up > half / 4) { printf "growth=POOL in %d of the last %d runs (%d->%d->%d)", up, half, pool[a], pool[m], pool[n]; exit }
      printf "growth=none (live %d->%d, pooled %d->%d->%d, up in %d of the last %d runs)", f, l, pool[a], pool[m], pool[n], up, half
    }' "$work/runs-$s")
  case "$growth" in *growth=LIVE* | *growth=POOL*) problems+=("$growth") ;; esac
  rss=$(($(cat "$work/rss-$s" 2>/dev/null || echo 0) / 1024))
  echo "seed $s: $summary"
  echo "        $growth, peak RSS ${rss} MB, record: ${check}"
  if [ ${#problems[@]} -gt 0 ]; then
    failed=1
    printf '        FAILED: %s\n' "${problems[@]}"
    grep -E -A20 "ERROR: |runtime error:" "$out" | head -n 40 || true
  fi
done
echo "soak: $(( ($(date +%s) - began) / 60 )) min of wall time"
[ "$failed" -eq 0 ] && echo "soak: passed" || echo "soak: FAILED"
exit "$failed"
