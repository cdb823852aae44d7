#!/usr/bin/env bash
# Builds the browser edition into build-web/site/ (index.html and the files it
# loads beside it). Installs what it needs from Debian (emscripten, nodejs,
# npm, dpkg-dev for `apt-get source`, and the native build's packages for the
# host tools), builds zlib, libpng and libopenmpt from Debian's source packages
# with emcc (cached by version and flags in ${XDG_CACHE_HOME:-~/.cache}/zo63-web
# and in build-web/deps), packs the sample issue with a native vxtool, then
# configures and builds the page with emcmake.
#
#   bash scripts/web.sh            build (incremental)
#   WEB_DIR=out bash scripts/web.sh    build elsewhere
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=$(realpath -m "${WEB_DIR:-$root/build-web}")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zo63-web
jobs=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs  # emcc's optimizer loads its node modules from there

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local packages=(
    emscripten dpkg-dev
    build-essential cmake pkg-config
    libsdl2-dev libopenmpt-dev libpng-dev zlib1g-dev libimagequant-dev libcli11-dev
    console-data console-setup-linux
  )
  local missing=() p
  # Node with npm may come from elsewhere (its own nodejs package carries npm).
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -q
    as_root apt-get install -y -q "${missing[@]}"
  fi
}

# `apt-get source` needs a deb-src entry; bookworm's is added when none exists.
ensure_deb_src() {
  if grep -rqsE '^\s*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  echo "Adding a deb-src entry for bookworm"
  as_root tee /etc/apt/sources.list.d/zo63-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get update -q
}

# Unpacks Debian's source of $1 under $web/deps/src and prints its folder
# (and nothing else on standard output: the caller takes it as a path).
debian_source() {
  local pkg=$1 dir=$web/deps/src/$1
  if [ ! -f "$dir/.unpacked" ]; then
    ensure_deb_src >&2
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$pkg" >&2)
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

flags_key() { printf '%s\n%s\n' "$(emcc --version | sed -n 1p)" "$*" | sha256sum | cut -c1-12; }

# Copies a library built before (cache or build-web/deps) into place; false when none.
restore() {
  local name=$1 key=$2 dest=$web/deps/$1
  if [ -f "$dest/.key" ] && [ "$(cat "$dest/.key")" = "$key" ]; then return 0; fi
  if [ -d "$cache/$name-$key" ]; then
    rm -rf "$dest" && mkdir -p "$dest" && cp -a "$cache/$name-$key/." "$dest/"
    echo "$key" >"$dest/.key"
    return 0
  fi
  return 1
}

keep() {
  local name=$1 key=$2 dest=$web/deps/$1
  echo "$key" >"$dest/.key"
  mkdir -p "$cache" && rm -rf "$cache/$name-$key.tmp" && cp -a "$dest" "$cache/$name-$key.tmp" &&
    rm -rf "$cache/$name-$key" && mv "$cache/$name-$key.tmp" "$cache/$name-$key"
}

# Compiles the listed C files of $src into $dest/lib/lib$name.a.
archive_c() {
  local name=$1 src=$2 dest=$3 cflags=$4
  shift 4
  local obj=$web/deps/obj/$name f
  rm -rf "$obj" && mkdir -p "$obj" "$dest/lib"
  for f in "$@"; do emcc $cflags -c "$src/$f" -o "$obj/${f%.c}.o" & done
  wait
  rm -f "$dest/lib/lib$name.a"
  emar rcs "$dest/lib/lib$name.a" "$obj"/*.o
}

CFLAGS_DEPS="-O2"

build_zlib() {
  local src key
  src=$(debian_source zlib)
  key=$(flags_key "zlib $(basename "$src") $CFLAGS_DEPS")
  restore zlib "$key" && return
  echo "Building zlib with emcc"
  local dest=$web/deps/zlib
  rm -rf "$dest" && mkdir -p "$dest/include"
  archive_c z "$src" "$dest" "$CFLAGS_DEPS -DHAVE_UNISTD_H" adler32.c compress.c crc32.c deflate.c inffast.c \
    inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$src/zlib.h" "$src/zconf.h" "$dest/include/"
  keep zlib "$key"
}

build_libpng() {
  local src key
  src=$(debian_source libpng1.6)
  key=$(flags_key "libpng $(basename "$src") $CFLAGS_DEPS")
  restore libpng "$key" && return
  echo "Building libpng with emcc"
  local dest=$web/deps/libpng
  rm -rf "$dest" && mkdir -p "$dest/include"
  cp "$src/scripts/pnglibconf.h.prebuilt" "$src/pnglibconf.h"
  archive_c png "$src" "$dest" "$CFLAGS_DEPS -DPNG_ARM_NEON_OPT=0 -I$web/deps/zlib/include" png.c pngerror.c \
    pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c \
    pngwrite.c pngwtran.c pngwutil.c
  cp "$src/png.h" "$src/pngconf.h" "$src/pnglibconf.h" "$dest/include/"
  keep libpng "$key"
}

# libopenmpt with its optional decoders off (no mpg123, vorbis, ogg, zlib).
MPT_FLAGS="-O2 -fexceptions"
build_libopenmpt() {
  local src key
  src=$(debian_source libopenmpt)
  key=$(flags_key "libopenmpt $(basename "$src") $MPT_FLAGS")
  restore libopenmpt "$key" && return
  echo "Building libopenmpt with emcc (a few minutes)"
  local dest=$web/deps/libopenmpt
  rm -rf "$dest" && mkdir -p "$dest"
  (
    cd "$src"
    emconfigure ./configure -q --prefix="$dest" --build=x86_64-pc-linux-gnu --host=i686-pc-linux-gnu \
      --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
      --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
      --without-vorbisfile --without-portaudio --without-portaudiocpp --without-pulseaudio \
      --without-sndfile --without-flac --without-sdl2 \
      CXXFLAGS="$MPT_FLAGS" CFLAGS="$MPT_FLAGS" >/dev/null
    emmake make -s -j"$jobs" >/dev/null
    emmake make -s install >/dev/null
  )
  keep libopenmpt "$key"
}

# vxtool and the font generator, built natively (they run during the web build).
build_host_tools() {
  local host=$web/host
  if [ ! -f "$host/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DZO63_TESTS=OFF -DZO63_BENCH=OFF \
      -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
  fi
  cmake --build "$host" -j"$jobs" --target vxtool zo63_fontgen
}

build_page() {
  local build=$web/build
  emcmake cmake -S "$root" -B "$build" -DZO63_WEB=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DZO63_WEB_DEPS="$web/deps" -DZO63_WEB_SITE="$web/site" \
    -DZO63_HOST_VXTOOL="$(find "$web/host/tools" -type f -name vxtool -perm -u+x | head -1)" \
    -DZO63_HOST_FONTGEN="$(find "$web/host/tools" -type f -name zo63_fontgen -perm -u+x | head -1)" >/dev/null
  cmake --build "$build" -j"$jobs" --target zo63_page
}

main() {
  install_packages
  mkdir -p "$web/deps"
  build_zlib
  build_libpng
  build_libopenmpt
  [ "${1:-}" = "deps" ] && return
  build_host_tools
  build_page
  echo "The page: $web/site/index.html (serve the folder, e.g. python3 -m http.server -d $web/site)"
}

main "$@"
