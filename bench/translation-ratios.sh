#!/usr/bin/env bash
# Whole-process times of tavro-def export and merge on a 9999-entry pair of text databases
# (about 1.1 MiB each), beside cat and cp of the same files, and their ratios.
# Usage: bash bench/translation-ratios.sh [path/to/tavro-def] [runs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/whole-process.sh"
start_in_work_folder "${1:-}" "${2:-20}"

# Texts of 20 to 190 characters, mostly letters, with some umlauts, quotes, separators,
# percent signs and line breaks, as game texts have.
make_json() {
  awk -v seed="$1" -v lang="$2" 'BEGIN {
    srand(seed);
    letters = "abcdefghijklmnopqrstuvwxyz     ABCDE,.";
    split("\\u00e4 \\u00f6 \\u00fc \\u00e9 \\n \\\" % ;", odd, " ");
    printf "{\"kind\":\"text\",\"entries\":[";
    for (i = 0; i < 9999; ++i) {
      n = 20 + int(rand() * 170);
      text = lang;
      for (k = 0; k < n; ++k)
        text = text (rand() < 0.02 ? odd[1 + int(rand() * 8)] : substr(letters, 1 + int(rand() * length(letters)), 1));
      printf "%s{\"id\":%d,\"text\":\"%s\"}", (i ? "," : ""), i * 3, text;
    }
    printf "]}\n";
  }'
}
make_json 1 en > en.json
make_json 2 de > de.json
"$tool" import en.json --to en.def
"$tool" import de.json --to de.def
"$tool" export de.def --source en.def -o de.csv
"$tool" export de.def --source en.def -o de.po


echo "CPU time per run (user + system), median of $runs batches of five runs:"
report "export --format csv (stdout)" "'$tool' export de.def --source en.def --format csv" "cat en.def de.def" "cat en.def de.def"
report "export -o de.po" "'$tool' export de.def --source en.def -o out.po" "cp de.po out.po" "cp de.po out.po"
report "export -o de.csv" "'$tool' export de.def --source en.def -o out.csv" "cp de.csv out.csv" "cp de.csv out.csv"
report "merge de.csv (all changed)" "cp en.def t.def; '$tool' merge de.csv --to t.def" "cp en.def t.def; cp de.csv x" "cp en.def t.def; cp de.csv x"
report "merge de.po (all changed)" "cp en.def t.def; '$tool' merge de.po --to t.def --use-fuzzy" "cp en.def t.def; cp de.po x" "cp en.def t.def; cp de.po x"
report "merge de.csv --dry-run" "'$tool' merge de.csv --to en.def --dry-run" "cat de.csv en.def" "cat de.csv en.def"
