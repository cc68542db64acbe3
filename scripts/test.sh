#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest:
# the full build, the core again under AddressSanitizer and UBSan, the fuzzer, and the
# whole project built for Windows (against a static Qt built once per machine) with every
# test run under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== Full build and tests"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== Core under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAVRO_CORE_ONLY=ON -DTAVRO_SANITIZE=ON -DTAVRO_BENCH=OFF
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== Fuzzing the readers, the JSON import and the CSV translations"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVRO_CORE_ONLY=ON -DTAVRO_FUZZ=ON -DTAVRO_TESTS=ON -DTAVRO_BENCH=OFF
cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_definition_files fuzz_json_import fuzz_csv_translation
ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs" -R '^fuzz_'

echo "== Qt and gettext for Windows (built once per machine, then reused)"
windows_prefix="$(bash "$root/scripts/windows-libs.sh" | tail -n1)"

echo "== Everything for Windows (MinGW-w64), every test under Wine"
# Debian installs wine64 in Wine's library folder, not on the PATH.
wine=""
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then wine="$candidate"; break; fi
done
windows="$root/build-windows"
mkdir -p "$windows"
# A throw-away prefix in the build folder, made anew for each run; CMake hands the same one
# to the tests.
export WINEPREFIX="$windows/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
if [ -z "$wine" ]; then
  echo "== FAILED: Wine cannot start: no wine64 in /usr/lib/wine or on the PATH; the Windows tests did not run" >&2
  exit 1
fi
# Wine has started when the new prefix runs a Windows program of its own.
started=""
if "$wine" wineboot --init >"$windows/wineboot.log" 2>&1; then
  started="$("$wine" cmd /c echo wine-started 2>>"$windows/wineboot.log" || true)"
fi
if [[ "$started" != *wine-started* ]]; then
  echo "== FAILED: Wine cannot start ($wine, see $windows/wineboot.log); the Windows tests did not run" >&2
  exit 1
fi
cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DTAVRO_WINE="$wine" \
  -DTAVRO_WINE_PREFIX="$WINEPREFIX" -DTAVRO_WINDOWS_PREFIX="$windows_prefix" -DTAVRO_BENCH=OFF
cmake --build "$windows" -j "$jobs"
ctest --test-dir "$windows" --output-on-failure -j "$jobs"

echo "== The Linux and the Windows tavro-def give the same bytes"
bash "$root/tests/windows/same-output.sh" "$root/build-test/src/cli/tavro-def" "$wine" "$WINEPREFIX" \
  "$windows/tavro-def.exe" "$windows/same-output"
