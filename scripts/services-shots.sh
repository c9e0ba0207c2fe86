#!/usr/bin/env bash
# Pictures of the boot and of the desktop stand-ins' screens (the ad with its countdown and after it,
# the loading and no-ads notices, the achievements and leaderboard screens), in Korean and English,
# through the release game's screen scripts:
#   scripts/services-shots.sh [OUT_DIR]      (default: build/services-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/services-shots}
game=build/release/skorbit
[ -x "$game" ] || { echo "services-shots: build the release game first (cmake --build --preset release)"; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # LANG NAME EXTRA-OPTIONS... < script
    local lang=$1 name=$2
    shift 2
    local data="$work/$name-$lang"
    mkdir -p "$data"
    [ "$name" = screens ] && seed_accounts "$data"
    sed "s|OUT|$out|g; s|LANG|$lang|g" > "$work/$name.txt"
    "$game" --headless --fixed-dt 0.016666667 --seed 3 --lang "$lang" --data-dir "$data" "$@" \
        --script "$work/$name.txt" > /dev/null 2>&1 || { echo "services-shots: the $name script failed ($lang)"; exit 1; }
}

# A few local accounts with scores, and some achievements of the one that signs in.
seed_accounts() {
    local c="$1/cloud"
    mkdir -p "$c/local" "$c/amy" "$c/bob" "$c/jun"
    echo '{"achievements":{"CgkIsk0rb1t0EAIQAQ":{"progress":100.0,"unlocked":true},"CgkIsk0rb1t0EAIQAg":{"progress":100.0,"unlocked":true},"CgkIsk0rb1t0EAIQBg":{"progress":100.0,"unlocked":true},"CgkIsk0rb1t0EAIQDA":{"progress":100.0,"unlocked":true}}}' > "$c/local/achievements.json"
    echo '{"scores":{"CgkIsk0rb1t0EAIQEg":1559}}' > "$c/local/leaderboard.json"
    echo '{"scores":{"CgkIsk0rb1t0EAIQEg":4210}}' > "$c/amy/leaderboard.json"
    echo '{"scores":{"CgkIsk0rb1t0EAIQEg":872}}' > "$c/bob/leaderboard.json"
    echo '{"scores":{"CgkIsk0rb1t0EAIQEg":12034}}' > "$c/jun/leaderboard.json"
}

for lang in en ko; do
    for frames in 30 85; do
        "$game" --headless --frames "$frames" --fixed-dt 0.016666667 --seed 3 --lang "$lang" \
            --data-dir "$work/boot-$lang-$frames" --screenshot "$out/boot-$frames-$lang.png" > /dev/null 2>&1
    done
    run "$lang" ad <<'SCRIPT'
wait 1.5
tap Bottom/Ads
wait 0.3
tap Panel/Ads
wait 1.2
shot OUT/ad-countdown-LANG.png
wait 4.5
shot OUT/ad-watched-LANG.png
tap AdClose
wait 0.5
shot OUT/ad-closed-LANG.png
SCRIPT
    run "$lang" notices --ads none <<'SCRIPT'
wait 0.5
tap Bottom/Ads
wait 0.3
tap Panel/Ads
wait 1
shot OUT/loading-LANG.png
wait 3.4
shot OUT/no-ads-LANG.png
SCRIPT
    run "$lang" screens <<'SCRIPT'
wait 0.5
tap Setting
wait 0.3
tap Achieve
wait 0.5
shot OUT/achievements-LANG.png
key Escape
wait 0.3
tap Leaderboard
wait 0.5
shot OUT/leaderboard-LANG.png
SCRIPT
done
echo "services-shots: $(ls "$out" | wc -l) pictures in $out"
