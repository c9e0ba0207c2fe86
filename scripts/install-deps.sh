#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libpugixml-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev nlohmann-json3-dev
  clang libfuzzer-14-dev
  clang-format fonts-nanum xvfb time
  libbox2d-dev
  dpkg-dev desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  # (dpkg -s refuses a name installed for two architectures, as after dpkg --add-architecture.)
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
