#!/usr/bin/env bash
# Whole-process CPU times of tavro-def dump and import on a 9999-entry text database of
# 1 MiB and one of 100 MB, beside cat of the database and cp of the written file, and their
# ratios (aims: dump at most 2 times cat, import at most 3 times cp, at both sizes).
# Usage: bash bench/tool-ratios.sh [path/to/tavro-def] [runs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/whole-process.sh"
start_in_work_folder "${1:-}" "${2:-10}"

# A text database of 9999 entries of printable bytes (some above 0x7F, quotes and
# backslashes among them) whose texts add up to about the given size.
make_def() { # bytes, file
  python3 - "$1" "$2" <<'PY'
import random, struct, sys
total, path = int(sys.argv[1]), sys.argv[2]
n = 9999
random.seed(1)
alphabet = bytes(range(0x20, 0x7F)) * 3 + bytes(range(0xA0, 0x100))
texts = []
for i in range(n):
    length = max(1, int(random.uniform(0.5, 1.5) * total / n))
    texts.append(bytes(random.choice(alphabet) for _ in range(min(length, 64))) * (length // 64 + 1))
    texts[-1] = texts[-1][:length]
table, start = bytearray(struct.pack('<ii', n, 0)), 8 * n + 8
for i, t in enumerate(texts):
    table += struct.pack('<ii', i * 10, start)
    start += len(t) + 1
with open(path, 'wb') as f:
    f.write(table)
    for t in texts:
        f.write(t + b'\0')
PY
}

echo "CPU time per run (user + system), median of $runs batches of five runs:"
for size in 1048576 100000000; do
  make_def "$size" "db$size.def"
  "$tool" dump "db$size.def" > "db$size.json"
  "$tool" import "db$size.json" --to "new$size.def"
  cmp "db$size.def" "new$size.def" || { echo "import did not give the dumped file back" >&2; exit 1; }
  label=$((size / 1000000))MB
  [ "$size" = 1048576 ] && label=1MiB
  report "dump $label" "'$tool' dump db$size.def > out.json" "cat $label" "cat db$size.def > out.def"
  report "import $label" "rm -f imp.def; '$tool' import db$size.json --to imp.def" \
         "cp $label" "rm -f cp.def; cp new$size.def cp.def"
done
