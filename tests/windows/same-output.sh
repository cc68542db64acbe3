#!/usr/bin/env bash
# Runs the Linux tool and the Windows tool (under Wine) on the same files and checks that
# info, dump, export (CSV and PO), compare and merge of a PO give the same bytes.
#   same-output.sh LINUX_TAVRO_DEF WINE WINEPREFIX WINDOWS_TAVRO_DEF.exe WORKDIR
set -euo pipefail
linux="$1" wine="$2" prefix="$3" windows="$4" work="$5"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
cd "$work"

# Two languages of a small text database, with accents, line breaks, quotes, a placeholder,
# an empty text and a name outside ASCII, made by the Linux tool.
cat >en.json <<'JSON'
{"kind":"text","entries":[
{"id":1,"text":"Start race"},
{"id":2,"text":"Options"},
{"id":5,"text":"Lap %d of %d"},
{"id":7,"text":"Two\r\nlines"},
{"id":9,"text":"Say \"go\", then; wait"},
{"id":12,"text":""}
]}
JSON
cat >de.json <<'JSON'
{"kind":"text","entries":[
{"id":1,"text":"Rennen starten"},
{"id":2,"text":"Options"},
{"id":5,"text":"Runde %d von %d"},
{"id":9,"text":"Sag \"los\", dann; warte \u00e4\u00f6\u00fc\u00df"}
]}
JSON
"$linux" import en.json --to textdb_en.def >/dev/null
"$linux" import de.json --to "textdb_de_ü.def" >/dev/null
cat >fix.po <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "2"
msgid "Options"
msgstr "Optionen"

msgctxt "7"
msgid "Two\r\nlines"
msgstr "Zwei\r\nZeilen"
PO

failures=0
# Runs the tool of one side (linux or windows) with the arguments.
tool() {
  local side="$1"; shift
  if [ "$side" = linux ]; then "$linux" "$@"; else "$wine" "$windows" "$@"; fi
}

# Runs one command with both tools; files named OUT are written in each tool's own folder.
same() {
  local name="$1"; shift
  local side status
  for side in linux windows; do
    cp textdb_en.def "textdb_de_ü.def" fix.po "$side/" 2>/dev/null || true
    status=0
    (cd "$side" && tool "$side" "$@" >"stdout-$name" 2>"stderr-$name") || status=$?
    echo "$status" >"$side/status-$name"
  done
  local file
  for file in "stdout-$name" "status-$name" "$@"; do
    [ -f "linux/$file" ] || continue
    if ! cmp -s "linux/$file" "windows/$file"; then
      echo "DIFFERENT: $name: $file"
      diff <(od -c "linux/$file") <(od -c "windows/$file") | head -20 || true
      failures=$((failures + 1))
    fi
  done
  echo "same: $name ($*)"
}

same info info textdb_en.def
same dump dump "textdb_de_ü.def"
same export-csv export "textdb_de_ü.def" --source textdb_en.def -o de.csv
same export-po export "textdb_de_ü.def" --source textdb_en.def --language de -o de.po
same compare compare textdb_en.def "textdb_de_ü.def"
same merge-po merge fix.po --to "textdb_de_ü.def"
# The merged file itself.
for side in linux windows; do
  (cd "$side" && tool "$side" dump "textdb_de_ü.def") >"$side/merged.json"
done
if ! cmp -s linux/merged.json windows/merged.json || ! cmp -s "linux/textdb_de_ü.def" "windows/textdb_de_ü.def"; then
  echo "DIFFERENT: the merged file"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures differences between the Linux and the Windows tool"
  exit 1
fi
echo "the Linux and the Windows tool gave the same bytes"
