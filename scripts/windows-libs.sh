#!/usr/bin/env bash
# Builds the libraries Debian does not ship for MinGW-w64 (static Qt, gettext's PO library,
# simdjson) from Debian's own sources of the installed versions, once per machine, into a
# cache folder outside the checkout. Later runs reuse the cache while versions and build
# flags match. Prints the cache folder (the prefix to build against) on its last line.
#
#   bash scripts/windows-libs.sh            build or reuse; last line: the prefix
#   TAVRO_WINDOWS_CACHE=/some/dir ...       another cache root (default /var/cache/tavro-windows)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
cache_root="${TAVRO_WINDOWS_CACHE:-/var/cache/tavro-windows}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

say() { echo "-- windows libraries: $*" >&2; }

installed_version() { dpkg-query -W -f='${Version}' "$1"; }
qt_version="$(installed_version qt6-base-dev-tools)"
gettext_version="$(installed_version gettext)"
simdjson_version="$(installed_version libsimdjson-dev)"
mingw_version="$(installed_version g++-mingw-w64-x86-64-posix)"

# Qt's configuration: only what the editor and its tests use.
qt_flags=(
  -release -static -static-runtime -opensource -confirm-license
  -nomake examples -nomake tests
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml -no-dbus -no-opengl -no-feature-vulkan -no-feature-tabletevent
  -no-icu -no-libjpeg -qt-zlib -qt-libpng -qt-pcre -qt-doubleconversion
  -qt-freetype -qt-harfbuzz
)
gettext_flags=(
  --host=x86_64-w64-mingw32 --disable-shared --enable-static --disable-nls
  --disable-java --disable-csharp --disable-openmp --disable-acl
  --with-included-libunistring --with-included-libxml --without-libiconv-prefix
  --enable-threads=windows
)

# The prefix is named by what Qt is built from and with; the other libraries carry stamps
# of their own inside it, so that changing one of them does not rebuild Qt.
qt_key="$(printf '%s\n' "$qt_version" "$mingw_version" "${qt_flags[*]}" | sha256sum | cut -c1-12)"
gettext_key="$(printf '%s\n' "$gettext_version" "$mingw_version" "${gettext_flags[*]}" "binary-open-1" | sha256sum | cut -c1-12)"
simdjson_key="$(printf '%s\n' "$simdjson_version" "$mingw_version" | sha256sum | cut -c1-12)"
nlohmann_key="$(installed_version nlohmann-json3-dev | sha256sum | cut -c1-12)"
key="qt-${qt_version%%+*}-$qt_key"
prefix="$cache_root/$key"
logs="$prefix/logs"
stamps=("$prefix/.qt-complete" "$prefix/.gettext-$gettext_key" "$prefix/.simdjson-$simdjson_key"
        "$prefix/.nlohmann-json-$nlohmann_key" "$prefix/build-key.txt")
complete() { local s; for s in "${stamps[@]}"; do [ -f "$s" ] || return 1; done; }

if complete; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

$SUDO mkdir -p "$cache_root"
if [ -n "$SUDO" ]; then $SUDO chown "$(id -u):$(id -g)" "$cache_root"; fi
# One build at a time per cache root.
exec 9>"$cache_root/.lock"
flock 9
if complete; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi
mkdir -p "$logs"
work="$cache_root/work-$key"
rm -rf "$work"
mkdir -p "$work"
started=$SECONDS

# Debian's source entries for the machine's own release.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  say "adding Debian's source entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/tavro-deb-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/tavro-deb-src.list >/dev/null
  fi
  $SUDO apt-get update -qq >"$logs/apt-update.log" 2>&1
fi
# dpkg-source unpacks the sources.
if ! command -v dpkg-source >/dev/null; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends dpkg-dev >"$logs/apt-install.log" 2>&1
fi

# Fetches one source package of the installed version and unpacks it with Debian's patches
# applied (the security fixes among them).
fetch() {
  local name="$1" version="$2" dir="$3"
  (cd "$work" && apt-get source --download-only "$name=$version") >"$logs/fetch-$name.log" 2>&1 ||
    { say "FAILED fetching the source of $name $version, see $logs/fetch-$name.log"; exit 1; }
  (cd "$work" && dpkg-source --no-check -x "$(ls ${name}_*.dsc | head -n1)" "$dir") \
    >"$logs/unpack-$name.log" 2>&1 || { say "FAILED unpacking $name, see $logs/unpack-$name.log"; exit 1; }
  mkdir -p "$prefix/licenses"
  cp "$work/$dir/debian/copyright" "$prefix/licenses/$name.copyright"
}

toolchain="$root/cmake/mingw-w64-x86_64.cmake"

if [ ! -f "$prefix/.qt-complete" ]; then
  say "fetching and unpacking qt6-base $qt_version"
  fetch qt6-base "$qt_version" qtbase
  say "configuring Qt (logs in $logs)"
  mkdir -p "$work/qt-build"
  (
    cd "$work/qt-build"
    "$work/qtbase/configure" -prefix "$prefix" -qt-host-path /usr "${qt_flags[@]}" -- \
      -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTAVRO_NO_WINE=ON \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  ) >"$logs/qt-configure.log" 2>&1 || { say "FAILED configuring Qt, see $logs/qt-configure.log"; exit 1; }
  say "building Qt ($jobs jobs; 17-45 minutes)"
  cmake --build "$work/qt-build" -j "$jobs" >"$logs/qt-build.log" 2>&1 ||
    { say "FAILED building Qt, see $logs/qt-build.log"; exit 1; }
  cmake --install "$work/qt-build" >"$logs/qt-install.log" 2>&1 ||
    { say "FAILED installing Qt, see $logs/qt-install.log"; exit 1; }
  rm -rf "$work/qt-build" "$work/qtbase"
  touch "$prefix/.qt-complete"
fi

if [ ! -f "$prefix/.gettext-$gettext_key" ]; then
  say "fetching gettext $gettext_version and building its PO library"
  fetch gettext "$gettext_version" gettext
  (
    cd "$work/gettext"
    # The Windows C library ends a file opened in text mode at byte 0x1A, which a PO file
    # may hold inside a string: gettext reads its files in binary mode.
    grep -rl 'fopen (filename, "r")' gettext-tools/src gettext-tools/libgettextpo |
      xargs -r sed -i 's/fopen (filename, "r")/fopen (filename, "rb")/'
    cd gettext-tools
    CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
      ./configure "${gettext_flags[@]}" --prefix="$prefix"
    # Debian's patches leave the build files newer than what Automake made of them; the
    # configure script shipped is the one to use, so Automake is not run again.
    autotools=(ACLOCAL=: AUTOCONF=: AUTOMAKE=: AUTOHEADER=: MAKEINFO=:)
    make -j "$jobs" -C gnulib-lib "${autotools[@]}"
    make -j "$jobs" -C libgettextpo "${autotools[@]}"
    make -C libgettextpo install "${autotools[@]}"
  ) >"$logs/gettext.log" 2>&1 || { say "FAILED building gettext's PO library, see $logs/gettext.log"; exit 1; }
  touch "$prefix/.gettext-$gettext_key"
fi

if [ ! -f "$prefix/.simdjson-$simdjson_key" ]; then
  say "fetching simdjson $simdjson_version and building it"
  fetch simdjson "$simdjson_version" simdjson
  cmake -S "$work/simdjson" -B "$work/simdjson-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTAVRO_NO_WINE=ON -DBUILD_SHARED_LIBS=OFF \
    -DSIMDJSON_DEVELOPER_MODE=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    >"$logs/simdjson.log" 2>&1 &&
    cmake --build "$work/simdjson-build" -j "$jobs" >>"$logs/simdjson.log" 2>&1 &&
    cmake --install "$work/simdjson-build" >>"$logs/simdjson.log" 2>&1 ||
    { say "FAILED building simdjson, see $logs/simdjson.log"; exit 1; }
  touch "$prefix/.simdjson-$simdjson_key"
fi

if [ ! -f "$prefix/.nlohmann-json-$nlohmann_key" ]; then
  # nlohmann's JSON is headers only: the host's headers and CMake package serve.
  say "adding nlohmann's JSON headers"
  mkdir -p "$prefix/include" "$prefix/share/cmake" "$prefix/licenses"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  cp /usr/share/doc/nlohmann-json3-dev/copyright "$prefix/licenses/nlohmann-json.copyright"
  touch "$prefix/.nlohmann-json-$nlohmann_key"
fi

printf 'qt6-base %s\ngettext %s\nsimdjson %s\nnlohmann-json3 %s\nqt6-translations-l10n %s\nMinGW-w64 g++ %s\n' \
  "$qt_version" "$gettext_version" "$simdjson_version" "$(installed_version nlohmann-json3-dev)" \
  "$(installed_version qt6-translations-l10n)" "$mingw_version" >"$prefix/build-key.txt"
rm -rf "$work"
say "ready after $(((SECONDS - started) / 60)) min: $prefix"
echo "$prefix"
