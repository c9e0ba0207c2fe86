#!/usr/bin/env bash
# Installs what is missing, builds everything (Debug, sanitizers, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
# The optimised build is what ./run.sh plays: make sure it still builds without warnings.
cmake --preset release >/dev/null
cmake --build --preset release
# The clang build: the fuzz targets (each fuzzed for 20 s below) and the game the determinism check
# compares with the two builds above.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# The aarch64 cross build (the phones' CPU): CTest runs its engine and game tests under qemu-user and the
# determinism check plays its seeded game too; scripts/arm64.sh runs the whole suite there.
scripts/arm64.sh --build
# The browser build (its libraries once into .cache/web) and playwright-core, for the browser test.
scripts/web.sh --build
ctest --preset dev -j "$(nproc)"
