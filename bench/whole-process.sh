# Sourced by the whole-process benchmark scripts.

# Takes the scripts' arguments: tool, the path of tavro-def (build/src/cli/tavro-def unless
# given), made absolute, and runs; then moves into a fresh work folder, removed on exit.
start_in_work_folder() { # tool, runs
  tool="${1:-build/src/cli/tavro-def}"
  runs="$2"
  tool="$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cd "$work"
}

# CPU milliseconds (user + system) per run of a command line, output thrown away, over a batch
# of five runs: the system counts CPU time in steps of a millisecond or more.
cpu_once() {
  local TIMEFORMAT='%3U %3S' spent
  spent=$( { time (for i in 1 2 3 4 5; do eval "$1" > /dev/null 2>&1; done); } 2>&1 )
  awk -v t="$spent" 'BEGIN { split(t, x, " "); printf "%.2f\n", (x[1] + x[2]) * 1000 / 5 }'
}

# The median of the numbers on standard input.
median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# One line: a command and its floor, each run in $runs batches taking turns, so that a busy moment
# of the machine falls on both alike; their median CPU times per run and the ratio of the two.
report() { # name, command, floor name, floor command
  local i t f
  local -a ts=() fs=()
  for ((i = 0; i < runs; ++i)); do
    ts+=("$(cpu_once "$2")")
    fs+=("$(cpu_once "$4")")
  done
  t=$(printf '%s\n' "${ts[@]}" | median)
  f=$(printf '%s\n' "${fs[@]}" | median)
  printf '%-30s %9s ms   %-28s %9s ms   ratio %s\n' "$1" "$t" "$3" "$f" \
    "$(awk -v t="$t" -v f="$f" 'BEGIN { printf "%.2f", (f > 0 ? t / f : 0) }')"
}
