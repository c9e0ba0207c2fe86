#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and plays it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/skorbit "$@"
