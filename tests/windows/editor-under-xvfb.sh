#!/usr/bin/env bash
# Starts the Windows editor under Wine with Qt's real windows platform on a virtual X display,
# waits for its main window, closes it as a window manager would and checks that the program
# ends with status 0.
#   editor-under-xvfb.sh WINE WINEPREFIX tavro-editor.exe WORKDIR
set -euo pipefail
wine="$1" prefix="$2" editor="$3" work="$4"
title="Tavro Text Editor 1.1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$work"
gcc -O1 -o "$work/close_request" "$here/close_request.c" -lX11

# A free display number, and Xvfb on it for this test alone.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
editor_pid=""
cleanup() {
  if [ -n "$editor_pid" ]; then kill "$editor_pid" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

export DISPLAY="$display" WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The real windows platform: nothing from the test environment may pick another one.
unset QT_QPA_PLATFORM WINEQT_QPA_PLATFORM
"$wine" "$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!

"$work/close_request" "$title" 120 || { echo "--- editor output:"; cat "$work/editor.log"; exit 1; }
status=0
for _ in $(seq 600); do
  if ! kill -0 "$editor_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if kill -0 "$editor_pid" 2>/dev/null; then
  echo "the editor did not end within 60 s of the close request"
  exit 1
fi
wait "$editor_pid" || status=$?
editor_pid=""
echo "tavro-editor.exe ended with status $status"
[ "$status" -eq 0 ]
