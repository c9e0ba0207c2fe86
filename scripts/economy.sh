#!/usr/bin/env bash
# The economy report at length: a new player's session of MINUTES of play (default 2400, forty hours)
# without and with the free ads, through the real game, the autoplay bot and the purchase policy of
# bench/economy/EconomyPolicy.h (build/release/bench/economy_report, seeded, headless). Prints the
# figures of both sessions, keeps them with the purchases and the curves as CSV in DIR (default
# /tmp/skorbit_economy) and draws DIR/economy.png with gnuplot: the gold earned against play time with
# each object bought marked on its curve, and the objects owned.
#   scripts/economy.sh [MINUTES] [SEED] [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-2400}
seed=${2:-1}
dir=$(realpath -m "${3:-/tmp/skorbit_economy}")
scripts/install-deps.sh
if ! dpkg -s gnuplot-nox >/dev/null 2>&1; then
  echo "economy: installing gnuplot-nox"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends gnuplot-nox
fi
cmake --preset release >/dev/null
cmake --build --preset release --target economy_report
mkdir -p "$dir"

# The two sessions side by side, a core each.
report=build/release/bench/economy_report
"$report" --minutes "$minutes" --seed "$seed" --ads off --check --out "$dir" >"$dir/without_ads.txt" &
without=$!
"$report" --minutes "$minutes" --seed "$seed" --ads on --check --out "$dir" >"$dir/with_ads.txt" &
with=$!
failed=0
wait $without || failed=1
wait $with || failed=1
cat "$dir/without_ads.txt" "$dir/with_ads.txt"

gnuplot <<END
set terminal pngcairo size 1400,1000 font "sans,13"
set output "$dir/economy.png"
set datafile separator ","
set multiplot layout 2,1 title "A new player's economy (seed $seed): the bot and the purchase policy, $minutes minutes of play"
set grid
set key top left
set xlabel "hours of play"
set ylabel "gold earned (tokens, gold x2, gold packs)"
set format y "%.0f"
plot "$dir/without_ads_samples.csv" every ::1 using (\$1/3600):2 with lines lw 2 lc rgb "#2F73F0" title "without ads", \
     "$dir/with_ads_samples.csv" every ::1 using (\$1/3600):2 with lines lw 2 lc rgb "#E0213F" title "with the free ads", \
     "$dir/without_ads_purchases.csv" every ::1 using (\$1/3600):(\$4 == 1 ? \$7 : 1/0) with points pt 7 ps 1.4 lc rgb "#2F73F0" title "an object bought", \
     "$dir/with_ads_purchases.csv" every ::1 using (\$1/3600):(\$4 == 1 ? \$7 : 1/0) with points pt 7 ps 1.4 lc rgb "#E0213F" notitle, \
     "$dir/without_ads_purchases.csv" every ::1 using (\$1/3600):(\$4 == 1 ? \$7 : 1/0):2 with labels offset 0,1 font "sans,9" tc rgb "#2F73F0" notitle, \
     "$dir/with_ads_purchases.csv" every ::1 using (\$1/3600):(\$4 == 1 ? \$7 : 1/0):2 with labels offset 0,-1 font "sans,9" tc rgb "#E0213F" notitle
set ylabel "objects owned (of 16)"
set yrange [0:17]
set ytics 2
plot "$dir/without_ads_samples.csv" every ::1 using (\$1/3600):5 with steps lw 2 lc rgb "#2F73F0" title "without ads", \
     "$dir/with_ads_samples.csv" every ::1 using (\$1/3600):5 with steps lw 2 lc rgb "#E0213F" title "with the free ads", \
     8 with lines dt 2 lc rgb "#888888" title "half"
unset multiplot
END
echo "economy: figures, CSV and economy.png in $dir"
exit $failed
