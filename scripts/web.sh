#!/usr/bin/env bash
# The game in a browser. Installs what is missing (Debian's emscripten and chromium, the source packages
# of the libraries), builds those libraries for WebAssembly once into .cache/web/, builds the `wasm`
# preset and serves the page on 127.0.0.1 with the cross-origin isolation headers its threads need.
#
#   scripts/web.sh                 # all of it, then serve on http://127.0.0.1:8021/ until Ctrl-C
#   scripts/web.sh --port 9000     # another port
#   scripts/web.sh --build         # install and build only (what the browser test calls)
#   scripts/web.sh --libs          # install and build the libraries only
#
# The cache folder is .cache/web/ in the checkout unless SKORBIT_WEB_CACHE names another; remove it to
# build the libraries again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=serve
port=8021
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --libs) mode=libs ;;
    --port) port=$2; shift ;;
    -h|--help) sed -n 2,12p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

cache=${SKORBIT_WEB_CACHE:-$root/.cache/web}
prefix=$cache/prefix
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# --- what is missing, from Debian ----------------------------------------------------------------
scripts/install-deps.sh
# (cmake, ninja and the desktop's libraries come from install-deps.sh.) npm comes with some builds of
# Node.js; it is asked for only where the command is missing.
packages=(emscripten chromium dpkg-dev nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  # (dpkg -s refuses a name installed for two architectures, as after dpkg --add-architecture.)
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emscripten's tools load Debian's node modules (acorn); a Node.js from elsewhere does not look there.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}

# --- the libraries, from Debian's source packages -------------------------------------------------
# Binary package names; apt-get source finds the source package of each.
libraries=(zlib1g-dev libfreetype-dev libharfbuzz-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
           libsdl2-mixer-dev libpugixml-dev libfmt-dev nlohmann-json3-dev)

# The source lines for the Debian repository the machine already uses, when it has none yet.
ensure_sources() {
  if apt-get source --print-uris -qq zlib1g-dev >/dev/null 2>&1; then return; fi
  echo "web.sh: adding deb-src lines for the Debian repository"
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local list=/etc/apt/sources.list.d/skorbit-web-src.sources
  "${as_root[@]}" tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  "${as_root[@]}" apt-get update -qq
}

# The unpacked source folder of a binary package's source, fetched when missing.
source_dir() {
  local pkg=$1 src version
  src=$(apt-cache showsrc "$pkg" 2>/dev/null | awk '/^Package:/{print $2; exit}')
  version=$(apt-cache showsrc "$pkg" 2>/dev/null | awk '/^Version:/{print $2; exit}')
  if [ -z "$src" ]; then
    ensure_sources
    src=$(apt-cache showsrc "$pkg" | awk '/^Package:/{print $2; exit}')
    version=$(apt-cache showsrc "$pkg" | awk '/^Version:/{print $2; exit}')
  fi
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local dir=$cache/src/$src-$upstream
  if [ ! -d "$dir" ]; then
    mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get source -qq "$src" >/dev/null 2>&1) || {
      ensure_sources
      (cd "$cache/src" && apt-get source -qq "$src" >/dev/null)
    }
  fi
  [ -d "$dir" ] || { echo "web.sh: no source folder $dir after apt-get source $src" >&2; exit 1; }
  echo "$dir"
}

# Every object of a threaded WebAssembly program must be built with -pthread (shared memory).
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

cmake_lib() {
  local name=$1 dir=$2
  shift 2
  local build=$cache/build/$name
  rm -rf "$build"
  cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$cache/log/$name.log" 2>&1 ||
    { tail -30 "$cache/log/$name.log"; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$cache/log/$name.log" 2>&1 &&
    cmake --install "$build" >>"$cache/log/$name.log" 2>&1 ||
    { tail -30 "$cache/log/$name.log"; exit 1; }
}

# How each library is built: its build folder's name and its CMake options (zlib: its own configure).
recipe() {
  case "$1" in
    zlib1g-dev)
      # Its own configure script; static only (there is nothing to load a shared library).
      name=zlib opts=(--static) ;;
    libfreetype-dev)
      # zlib from the prefix; without harfbuzz, png, bzip2 or brotli (its bundled zlib clashes). Debian's
      # own freetype is built without harfbuzz too.
      name=freetype opts=(-DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON
                          -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix") ;;
    libharfbuzz-dev)
      # Debian's SDL_ttf shapes text with harfbuzz (kerning among it): the same here, so texts are the
      # desktop's pixel for pixel.
      name=harfbuzz opts=(-DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF
                          -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF) ;;
    libsdl2-dev)
      name=sdl2 opts=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON) ;;
    libsdl2-ttf-dev)
      name=sdl2-ttf opts=(-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
                          -DSDL2_DIR="$prefix/lib/cmake/SDL2") ;;
    libsdl2-image-dev)
      # PNG (load and save, through stb_image and miniz) and SVG (nanosvg) are what the game reads.
      name=sdl2-image opts=(-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
                            -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF
                            -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
                            -DSDL2_DIR="$prefix/lib/cmake/SDL2") ;;
    libsdl2-mixer-dev)
      # The game's sounds are made at load as WAVE data: no codec library.
      name=sdl2-mixer opts=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
                            -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
                            -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
                            -DSDL2_DIR="$prefix/lib/cmake/SDL2") ;;
    libpugixml-dev) name=pugixml opts=(-DPUGIXML_BUILD_TESTS=OFF) ;;
    libfmt-dev) name=fmt opts=(-DFMT_TEST=OFF -DFMT_DOC=OFF) ;;
    nlohmann-json3-dev) name=nlohmann-json opts=(-DJSON_BuildTests=OFF) ;;
  esac
}

# Our changes to a library (web/patches/PACKAGE-*.patch), each applied once to its unpacked source.
# False when one neither applies nor is applied already (an older version of it is).
patch_source() {
  local pkg=$1 dir=$2 p
  for p in web/patches/"$pkg"-*.patch; do
    [ -e "$p" ] || continue
    if (cd "$dir" && patch -p1 -R --dry-run -s -f <"$root/$p" >/dev/null 2>&1); then continue; fi
    (cd "$dir" && patch -p1 --dry-run -s -f <"$root/$p" >/dev/null 2>&1) || return 1
    (cd "$dir" && patch -p1 -s -f <"$root/$p" >/dev/null)
  done
}

build_lib() {
  local pkg=$1 dir stamp name opts
  dir=$(source_dir "$pkg")
  recipe "$pkg"
  if ! patch_source "$pkg" "$dir"; then
    # The source carries another version of a patch: a fresh copy of it takes this one.
    rm -rf "$dir"
    dir=$(source_dir "$pkg")
    patch_source "$pkg" "$dir" || { echo "web.sh: web/patches/$pkg-*.patch do not apply to $dir" >&2; exit 1; }
  fi
  # Built again when its source, its options or our patches to it change.
  local patches=(web/patches/"$pkg"-*.patch) sum=none
  [ -e "${patches[0]}" ] && sum=$(cat "${patches[@]}" | md5sum | cut -c1-12)
  stamp="$(basename "$dir") ${opts[*]} patches:$sum"
  [ "$(cat "$prefix/stamps/$pkg" 2>/dev/null)" = "$stamp" ] && return
  echo "web.sh: building $(basename "$dir") for WebAssembly"
  mkdir -p "$cache/log" "$prefix/stamps"
  if [ "$name" = zlib ]; then
    rm -rf "$cache/build/zlib" && mkdir -p "$cache/build" && cp -r "$dir" "$cache/build/zlib"
    (cd "$cache/build/zlib" && emconfigure ./configure "${opts[@]}" --prefix="$prefix" &&
       emmake make -j "$jobs" install) >"$cache/log/zlib.log" 2>&1 || { tail -30 "$cache/log/zlib.log"; exit 1; }
  else
    cmake_lib "$name" "$dir" "${opts[@]}"
  fi
  echo "$stamp" >"$prefix/stamps/$pkg"
}

for pkg in "${libraries[@]}"; do build_lib "$pkg"; done
[ "$mode" = libs ] && exit 0

# --- the game -------------------------------------------------------------------------------------
# The preset looks for the libraries in .cache/web/prefix.
if [ "$cache" != "$root/.cache/web" ]; then
  if [ -e "$root/.cache/web" ] && [ ! -L "$root/.cache/web" ]; then
    echo "web.sh: .cache/web is a folder of its own; remove it to use $cache" >&2
    exit 1
  fi
  mkdir -p "$root/.cache" && ln -sfn "$cache" "$root/.cache/web"
fi
cmake --preset wasm >/dev/null
cmake --build --preset wasm
if [ "$mode" = build ]; then
  # The browser test drives chromium with playwright-core, at the version its lock file names.
  if ! (cd tests/web && npm ls playwright-core >/dev/null 2>&1); then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
  exit 0
fi

echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl-C ends it)"
exec node web/serve.mjs --root build/wasm/web --port "$port"
