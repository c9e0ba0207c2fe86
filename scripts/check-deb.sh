#!/usr/bin/env bash
# Builds the Debian package from the release build and checks it: its control data names the libraries
# and the font, and the game unpacked from it runs a frame with its own assets. With --install (as root
# or with sudo) it also installs the package through apt-get, runs /usr/bin/skorbit and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls -t build/release/skorbit_*.deb | head -n1)
echo "check-deb: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 fonts-nanum; do
  [[ "$depends" == *"$need"* ]] || { echo "check-deb: Depends lacks $need: $depends"; exit 1; }
done
files=$(dpkg-deb -c "$deb")
for need in ./usr/bin/skorbit ./usr/share/skorbit/DataTable/text.xml ./usr/share/applications/skorbit.desktop \
            ./usr/share/icons/hicolor/scalable/apps/skorbit.svg; do
  [[ "$files" == *"$need"* ]] || { echo "check-deb: the package lacks $need"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/skorbit.desktop"
out=$("$work/root/usr/bin/skorbit" --headless --frames 30 --data-dir "$work/data" 2>&1)
grep -q "assets from $work/root/usr/share/skorbit" <<<"$out" || { echo "check-deb: unpacked game missed its assets"; echo "$out"; exit 1; }
echo "check-deb: unpacked package runs"

if [ "${1:-}" = "--install" ]; then
  as_root=(); [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get install -y -qq "$(realpath "$deb")"
  out=$(cd / && skorbit --headless --frames 30 --data-dir "$work/data2" 2>&1)
  "${as_root[@]}" apt-get purge -y -qq skorbit
  grep -q "assets from /usr/share/skorbit" <<<"$out" || { echo "check-deb: installed game missed its assets"; echo "$out"; exit 1; }
  echo "check-deb: installed package runs"
fi
