#!/usr/bin/env bash
# Makes the Debian package zo63_VERSION_ARCH.deb from a build folder:
# `cmake --install` into a staged root under /usr, binaries stripped as
# dh_strip does, compressed manual pages and changelog, the Debian copyright
# file, md5sums, and DEBIAN/control with the dependencies dpkg-shlibdeps finds.
# Usage: package.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, BUILD_DIR)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=$(cd "${1:-$root/build}" && pwd)
out_dir=$(mkdir -p "${2:-$build_dir}" && cd "${2:-$build_dir}" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "package.sh: no project version in $build_dir/CMakeCache.txt" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zo63_package.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/root
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }
doc=$stage/usr/share/doc/zo63

# The reader carries its issue at its tail, which strip would cut off. It is
# stripped only when the issue file it falls back to is installed beside it.
strip_binary() { strip --remove-section=.comment --remove-section=.note --strip-unneeded "$1"; }
strip_binary "$stage/usr/bin/vxtool"
overrides=()
if [ -f "$stage/usr/share/zo63/issue.zo63" ]; then
  strip_binary "$stage/usr/bin/zo63"
else
  overrides+=("zo63: unstripped-binary-or-object [usr/bin/zo63]")
fi

# Debian's documentation layout.
find "$stage/usr/share/man" -type f -exec gzip -9n {} +
gzip -9nc "$root/packaging/changelog" >"$doc/changelog.gz"
install -m 0644 "$root/packaging/copyright" "$doc/copyright"
if ((${#overrides[@]})); then
  mkdir -p "$stage/usr/share/lintian/overrides"
  printf '%s\n' "${overrides[@]}" >"$stage/usr/share/lintian/overrides/zo63"
fi
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f ! -path "$stage/usr/bin/*" -exec chmod 0644 {} +
chmod 0755 "$stage"/usr/bin/*

# Dependencies: dpkg-shlibdeps reads a debian/control of its own.
mkdir -p "$work/src/debian" "$stage/DEBIAN"
printf 'Source: zo63\n\nPackage: zo63\nArchitecture: any\n' >"$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O "$stage/usr/bin/zo63" "$stage/usr/bin/vxtool" |
  sed -n 's/^shlibs:Depends=//p')
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat >"$stage/DEBIAN/control" <<CONTROL
Package: zo63
Version: $version
Architecture: $arch
Maintainer: the zo63 authors <zo63@users.noreply.github.com>
Installed-Size: $installed_size
Depends: $depends
Section: misc
Priority: optional
Description: reader of the Vexmorandil #63 disk magazine issue
 zo63 reads one issue of a Hungarian MS-DOS disk magazine as the original
 reader showed it: the 640x480 menu with its drawn pointer and button bar,
 article pages, full-screen pictures, intros and a music box with module
 playback. A headless mode runs it from a script and writes PNG frames.
 .
 vxtool packs an issue from its sources and lists, checks and extracts
 issue archives.
CONTROL
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb=$out_dir/zo63_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$work/package.deb" >/dev/null
mv "$work/package.deb" "$deb"
echo "$deb"
