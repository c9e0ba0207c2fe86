#!/usr/bin/env bash
# The game on the phones' CPU: the aarch64 cross build (Debian's cross compiler, the arm64 multiarch
# -dev packages; preset "arm64", cmake/aarch64-linux-gnu.cmake), run under qemu-user.
#
#   scripts/arm64.sh [FRAMES] [SEED...]   installs what is missing, builds, runs every test that needs no
#                                         window under qemu-user, then plays the seeded autoplay game
#                                         (default 36000 frames, seeds 1 2 3 5 7 11 42 99) with the
#                                         arm64 build and the x86-64 builds (GCC release, and the clang
#                                         build when ./test.sh has made it); fails unless the lines agree
#   scripts/arm64.sh --install            installs what is missing, nothing more
#   scripts/arm64.sh --build              installs and builds the game, the save tool and the engine and
#                                         game tests (what ./test.sh runs of it)
#   scripts/arm64.sh --test PROGRAM       runs build/arm64/tests/PROGRAM under qemu-user; status 77
#                                         (CTest: skipped) when it is not built
#
# A built game runs headless through its emulator script:
#   build/arm64/run-on-target build/arm64/skorbit --headless --autoplay --frames 4000 --seed 7
# ARM64_JOBS sets how many tests and games run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/arm64

install() {
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    local updated=0
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        echo "arm64: adding the arm64 architecture to dpkg"
        "${as_root[@]}" dpkg --add-architecture arm64
        "${as_root[@]}" apt-get update -qq
        updated=1
    fi
    # SDL_mixer's FluidSynth wants a JACK library: the arm64 one must be the same JACK as the native one.
    local jack=libjack-dev
    dpkg -s libjack-jackd2-dev >/dev/null 2>&1 && jack=libjack-jackd2-dev
    local packages=(
        g++-aarch64-linux-gnu qemu-user pkg-config ninja-build cmake nlohmann-json3-dev
        libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64
        libpugixml-dev:arm64 libfmt-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
        "$jack:arm64"
    )
    local missing=() native
    native=$(dpkg --print-architecture)
    for p in "${packages[@]}"; do
        # A bare name installed for both architectures is ambiguous to dpkg.
        dpkg -s "$p" >/dev/null 2>&1 || dpkg -s "$p:$native" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "arm64: installing ${missing[*]}"
    [ "$updated" -eq 1 ] || "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure() {
    cmake --preset arm64 >/dev/null
}

case "${1:-}" in
    --install)
        install
        exit 0
        ;;
    --build)
        install
        configure
        targets=(skorbit skorbit-save engine_tests game_tests)
        # The phone's JNI bridges, where a JDK gives the jni.h they build against.
        ninja -C "$build" -t targets all | grep '^libskorbit_android.a:' >/dev/null && targets+=(skorbit_android)
        cmake --build --preset arm64 --target "${targets[@]}"
        exit 0
        ;;
    --test)
        program="$build/tests/${2:?--test needs a test program}"
        [ -x "$program" ] && [ -x "$build/run-on-target" ] || {
            echo "arm64: $program is not built (scripts/arm64.sh --build)"
            exit 77
        }
        # Run from the build folder, as CTest runs the native tests.
        cd "$build/tests"
        exec ../run-on-target "./$(basename "$program")" --gtest_brief=1
        ;;
esac

frames=${1:-36000}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 5 7 11 42 99)

install
configure
start=$(date +%s)
cmake --build --preset arm64
echo "arm64: built in $(($(date +%s) - start)) s"

# Every test that needs no window; the checks of the sources and the fuzzing are not the CPU's.
start=$(date +%s)
ctest --preset arm64 -j "${ARM64_JOBS:-$(nproc)}" -E '^(CodeFormat|IncludeLayers|ProcessStateReset|FuzzSmoke\..*|WindowOnADisplay\..*)$'
echo "arm64: tests passed under qemu-user in $(($(date +%s) - start)) s"

# The seeded autoplay game on each build.
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skorbit
natives=("release:build/release/skorbit")
[ -x build/fuzz/skorbit ] && natives+=("clang:build/fuzz/skorbit")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # NAME SEED COMMAND...
    local name=$1 seed=$2
    shift 2
    mkdir -p "$work/$name-$seed"
    "$@" --headless --autoplay --frames "$frames" --fixed-dt 0.016666667 --seed "$seed" \
        --data-dir "$work/$name-$seed" 2>/dev/null | tail -1 > "$work/$name-$seed.line"
}
jobs=${ARM64_JOBS:-$(nproc)}
running=0
at_most() {  # waits while as many games as jobs run
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
}
for seed in "${seeds[@]}"; do
    at_most
    play arm64 "$seed" "$build/run-on-target" "$build/skorbit" &
    running=$((running + 1))
    for n in "${natives[@]}"; do
        at_most
        play "${n%%:*}" "$seed" "${n#*:}" &
        running=$((running + 1))
    done
done
wait
failed=0
for seed in "${seeds[@]}"; do
    line=$(cat "$work/arm64-$seed.line")
    echo "arm64 seed $seed: $line"
    [[ "$line" == autoplay:* ]] || { echo "arm64: seed $seed gave no autoplay line"; failed=1; }
    for n in "${natives[@]}"; do
        other=$(cat "$work/${n%%:*}-$seed.line")
        if [ "$other" != "$line" ]; then
            echo "arm64: seed $seed differs from the x86-64 ${n%%:*} build: $other"
            failed=1
        fi
    done
done
[ "$failed" -eq 0 ] || exit 1
echo "arm64: the same autoplay line as the x86-64 builds (${natives[*]%%:*}) for seeds ${seeds[*]}, $frames frames"
