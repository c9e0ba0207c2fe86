#!/usr/bin/env bash
# What can be checked here of the Android app (android/), which cannot be built here (no Android SDK or
# NDK in Debian):
#   - every XML file of the project is well-formed, and the manifest has the shape the app needs
#     (tests/android/manifest.rng) with each permission the bridges use;
#   - the native part configures with the aarch64 cross compiler: the project's CMake in the app's mode
#     (SKORBIT_ANDROID_APP) defines libmain.so beside the bridges;
#   - with --link, libmain.so is also built for aarch64 and exports SDL_main, the entry SDL's Java side
#     calls (a minute or so: not part of ./test.sh).
# Exits 77 (skipped) when the cross compiler or the arm64 packages are missing (scripts/arm64.sh
# installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

link=0
[ "${1:-}" = "--link" ] && link=1

command -v xmllint >/dev/null || { echo "check-android: xmllint is not installed (libxml2-utils)"; exit 1; }
manifest=android/app/src/main/AndroidManifest.xml
mapfile -t xml < <(git ls-files --cached --others --exclude-standard 'android/*.xml')
xmllint --noout "${xml[@]}"
said=$(xmllint --noout --relaxng tests/android/manifest.rng "$manifest" 2>&1) || { echo "$said"; exit 1; }
for permission in INTERNET ACCESS_NETWORK_STATE VIBRATE; do
  n=$(xmllint --xpath "count(/manifest/uses-permission[@*[local-name()='name']='android.permission.$permission'])" "$manifest")
  [ "$n" = 1 ] || { echo "check-android: $manifest asks for android.permission.$permission $n times"; exit 1; }
done
echo "check-android: ${#xml[@]} XML files well-formed, the manifest valid"

toolchain=cmake/aarch64-linux-gnu.cmake
if ! command -v aarch64-linux-gnu-g++ >/dev/null || [ ! -f "$toolchain" ] ||
   [ ! -f /usr/lib/aarch64-linux-gnu/pkgconfig/sdl2.pc ]; then
  echo "check-android: no aarch64 cross compiler or arm64 SDL2 here (scripts/arm64.sh installs them): native part skipped"
  exit 77
fi
build=build/android-native
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DSKORBIT_ANDROID_APP=ON -DSKORBIT_TESTS=OFF -DSKORBIT_BENCH=OFF -DSKORBIT_WERROR=ON >"$build.log" 2>&1 ||
  { cat "$build.log"; echo "check-android: the native part does not configure with the cross compiler"; exit 1; }
for target in libmain.so libskorbit_android.a; do
  ninja -C "$build" -t targets all | grep "^$target:" >/dev/null ||
    { echo "check-android: the native build defines no $target"; exit 1; }
done
echo "check-android: the native part configures for aarch64 (libmain.so, the bridges)"
[ "$link" = 1 ] || exit 0

cmake --build "$build" --target main
aarch64-linux-gnu-nm -D --defined-only "$build/libmain.so" | grep ' T SDL_main$' >/dev/null ||
  { echo "check-android: libmain.so does not export SDL_main"; exit 1; }
echo "check-android: libmain.so built for aarch64, SDL_main exported"
