# Sourced by the whole-process benchmark scripts; they set $runs.
# CPU milliseconds (user + system) per run of a command line, over $runs runs.
cpu() {
  local TIMEFORMAT='%3U %3S' spent
  spent=$( { time (for ((i = 0; i < runs; ++i)); do eval "$1" > /dev/null 2>&1; done); } 2>&1 )
  awk -v t="$spent" -v n="$runs" 'BEGIN { split(t, x, " "); printf "%.2f", (x[1] + x[2]) * 1000 / n }'
}
