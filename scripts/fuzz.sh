#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built by the "fuzz" preset) at the same time, one core each, for
# SECONDS each (default 600), and exits non-zero when any of them finds a crash, a leak, a hang or a
# sanitizer report. Before fuzzing, each target replays its regression inputs (fuzz/regressions/NAME).
#
#   scripts/fuzz.sh [--smoke] [--no-build] [SECONDS] [TARGET...]
#     --smoke      a fresh scratch corpus and a fixed seed (what ./test.sh runs for 20 s)
#     --no-build   do not build the fuzz preset first (CTest: ./test.sh has built it)
#     TARGET       e.g. fuzz_save_image; all targets when none is named
#
# Seeds: fuzz/corpus/NAME (NAME without "fuzz_"), plus the shipped tables and sound recipes for their
# loaders. New inputs go to build/fuzz/corpus/NAME (kept between long runs), findings to
# build/fuzz/artifacts/NAME; a finding becomes a fixed bug with its input kept in fuzz/regressions/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
build=1
seconds=600
targets=()
for arg in "$@"; do
  case "$arg" in
    --smoke) smoke=1 ;;
    --no-build) build=0 ;;
    [0-9]*) seconds=$arg ;;
    fuzz_*) targets+=("$arg") ;;
    *) echo "usage: scripts/fuzz.sh [--smoke] [--no-build] [SECONDS] [TARGET...]" >&2; exit 2 ;;
  esac
done

if [ "$build" = 1 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz >/dev/null
fi
bin=build/fuzz/fuzz
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
for t in "${targets[@]}"; do
  if [ ! -x "$bin/$t" ]; then
    echo "fuzz: $bin/$t is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 77
  fi
done

seeds_for() {
  local name=${1#fuzz_}
  local dirs=()
  [ -d "fuzz/corpus/$name" ] && dirs+=("fuzz/corpus/$name")
  case "$name" in
    tables) dirs+=(assets/DataTable) ;;
    sound_recipe | sound_synth) dirs+=(assets/Sound) ;;
  esac
  printf '%s\n' "${dirs[@]}"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run_one() {
  local t=$1
  local log="$scratch/$t.log"
  local work artifacts
  if [ "$smoke" = 1 ]; then
    work="$scratch/corpus-$t"
  else
    work="build/fuzz/corpus/$t"
  fi
  artifacts="build/fuzz/artifacts/$t/"
  mkdir -p "$work" "$artifacts"
  local regressions=()
  if [ -d "fuzz/regressions/$t" ]; then
    mapfile -t regressions < <(find "fuzz/regressions/$t" -type f | sort)
  fi
  if [ ${#regressions[@]} -gt 0 ] && ! "$bin/$t" -artifact_prefix="$artifacts" "${regressions[@]}" >"$log" 2>&1; then
    echo "$t: a regression input fails again:"
    tail -n 30 "$log"
    return 1
  fi
  local seed_args=()
  [ "$smoke" = 1 ] && seed_args=(-seed=1)
  mapfile -t seed_dirs < <(seeds_for "$t")
  local status=0
  # The shipped tables are seeds too, and the largest is about 100 KB: let them in whole.
  local max_len=65536
  [ "$t" = fuzz_tables ] && max_len=262144
  "$bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "${seed_args[@]}" "$work" "${seed_dirs[@]}" >"$log" 2>&1 || status=$?
  local execs speed
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if [ "$status" -ne 0 ]; then
    echo "$t: FOUND a problem after ${execs:-?} runs (exit $status); input kept in $artifacts"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -n 10
    return 1
  fi
  echo "$t: ${execs:-?} runs in ${seconds} s (${speed:-?}/s), corpus $(find "$work" -type f | wc -l) inputs, nothing found"
}

pids=()
for t in "${targets[@]}"; do
  run_one "$t" >"$scratch/$t.summary" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$scratch/${targets[$i]}.summary"
done
exit "$failed"
