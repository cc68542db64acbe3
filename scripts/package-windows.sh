#!/usr/bin/env bash
# Builds the editor and the tool for 64-bit Windows (static, with Qt and gettext's PO library
# built in) and writes dist/tavro-text-editor-1.1-windows-x64.zip: both programs, the licence,
# the third-party notices and a README for Windows users.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
jobs="$(nproc)"

echo "== Qt and gettext for Windows (built once per machine)"
prefix="$(bash "$root/scripts/windows-libs.sh" | tail -n1)"

echo "== Building tavro-editor.exe and tavro-def.exe"
build="$root/build-windows-package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DTAVRO_NO_WINE=ON \
  -DTAVRO_WINDOWS_PREFIX="$prefix" -DTAVRO_TESTS=OFF -DTAVRO_BENCH=OFF >"$build.log" 2>&1 ||
  { cat "$build.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target tavro-editor tavro-def

echo "== Packing"
name="tavro-text-editor-1.1-windows-x64"
stage="$build/$name"
rm -rf "$stage"
mkdir -p "$stage/licenses"
# Qt's project setup puts a Windows build's programs at the top of the build folder.
for program in "$build/tavro-editor.exe" "$build/tavro-def.exe"; do
  x86_64-w64-mingw32-strip -o "$stage/$(basename "$program")" "$program"
done
# Only Windows' own DLLs may be named by the programs.
for program in "$stage"/*.exe; do
  x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' |
    while read -r dll; do
      case "$dll" in
        kernel32.dll|user32.dll|gdi32.dll|shell32.dll|ole32.dll|oleaut32.dll|advapi32.dll|\
        comdlg32.dll|comctl32.dll|imm32.dll|winmm.dll|ws2_32.dll|uxtheme.dll|dwmapi.dll|\
        version.dll|netapi32.dll|userenv.dll|shlwapi.dll|shcore.dll|d3d9.dll|d3d11.dll|dxgi.dll|\
        d2d1.dll|dwrite.dll|setupapi.dll|authz.dll|wtsapi32.dll|msvcrt.dll|bcrypt.dll|\
        api-ms-win-*|ucrtbase.dll|mpr.dll|winspool.drv|rpcrt4.dll|crypt32.dll|secur32.dll) ;;
        *) echo "$(basename "$program") needs $dll, which is not part of Windows" >&2; exit 1 ;;
      esac
    done
done
# Windows users open .txt files with a double click.
sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$stage/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
sed 's/$/\r/' "$root/THIRD-PARTY-NOTICES.md" >"$stage/THIRD-PARTY-NOTICES.txt"
cp "$prefix"/licenses/*.copyright "$stage/licenses/"
for package in qt6-translations-l10n mingw-w64-common gcc-mingw-w64-base; do
  if [ -f "/usr/share/doc/$package/copyright" ]; then
    cp "/usr/share/doc/$package/copyright" "$stage/licenses/$package.copyright"
  fi
done
for file in "$stage"/licenses/*; do sed -i 's/$/\r/' "$file"; done
{
  echo "Tavro Text Editor 1.1 for Windows, built $(date -u +%Y-%m-%d) from commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "with:"
  sed 's/^/  /' "$prefix/build-key.txt"
} | sed 's/$/\r/' >"$stage/BUILD-INFO.txt"

mkdir -p "$root/dist"
zip_path="$root/dist/$name.zip"
rm -f "$zip_path"
(cd "$build" && zip -q -r -X "$zip_path" "$name")
echo "== Wrote $zip_path ($(du -h "$zip_path" | cut -f1))"
