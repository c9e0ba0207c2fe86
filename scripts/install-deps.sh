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
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libgles2
  default-jdk-headless libxml2-utils
  xdotool
)

missing=()
# With a second architecture (scripts/arm64.sh adds arm64) a bare name of a library installed for both
# is ambiguous to dpkg: such names are asked for with the machine's own architecture.
native=$(dpkg --print-architecture)
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || dpkg -s "$p:$native" >/dev/null 2>&1 || missing+=("$p")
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
