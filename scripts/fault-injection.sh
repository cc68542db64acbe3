#!/usr/bin/env bash
# Fails each system call of a tavro-def merge, import and export -o in turn (strace's fault
# injection: every occurrence of each call, with EIO, EPERM and EBUSY), and checks what the
# save promises: the command either works (the new file, any backup left named in a warning)
# or fails with a message and leaves the file byte for byte as it was; it never says "no such
# file" or "nothing was created" about the file that is there, and leaves no temporary file.
#   bash scripts/fault-injection.sh [path/to/tavro-def]
set -u
tool=$(realpath "${1:-build/src/cli/tavro-def}")
command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 2; }
[ -x "$tool" ] || { echo "no tavro-def at $tool" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

printf 'ID,Source,Target\n1,,one\n3,,three\n' > start.csv
"$tool" merge start.csv --to original.def > /dev/null || exit 2
chmod 600 original.def
printf 'ID,Source,Target\n1,,uno\n' > change.csv
printf '{"kind":"text","entries":[\n{"id":5,"text":"five"}\n]}\n' > new.json
"$tool" export original.def --format csv -o original.csv 2> /dev/null || exit 2
printf 'old export\n' > old.csv

# Each case: a name, the command run in the folder "run", the file it writes there, the file
# holding its old content.
cases=("merge|merge ../change.csv --to t.def|t.def|$work/original.def"
       "import|import ../new.json --to t.def|t.def|$work/original.def"
       "export|export ../original.def --format csv -o t.csv|t.csv|$work/old.csv")
calls="newfstatat,openat,read,pread64,pwrite64,fchmod,fsync,close,unlink,rename,renameat2"
runs=0
failures=0

for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments target old <<< "$entry"
    # The expected new content, from a run without faults.
    rm -rf run && mkdir run && cp "$old" "run/$target"
    (cd run && "$tool" $arguments > /dev/null 2>&1) || { echo "$name fails without faults" >&2; exit 2; }
    cp "run/$target" expected
    for call in ${calls//,/ }; do
        rm -rf run && mkdir run && cp "$old" "run/$target"
        count=$(cd run && strace -f -qq -e trace="$call" -o ../trace "$tool" $arguments > /dev/null 2>&1; grep -c "$call(" ../trace)
        for ((when = 1; when <= count; ++when)); do
            for error in EIO EPERM EBUSY; do
                rm -rf run && mkdir run && cp "$old" "run/$target" && chmod 600 "run/$target"
                (cd run && strace -f -qq -o /dev/null -e trace="$call" -e inject="$call:error=$error:when=$when" \
                    "$tool" $arguments > ../out 2> ../err)
                status=$?
                runs=$((runs + 1))
                problem=""
                if [ "$status" -eq 0 ]; then
                    cmp -s "run/$target" expected || problem="exit 0, but the file is not the new one"
                    for left in run/*.mte; do
                        [ -e "$left" ] && ! grep -q "warning.*$(basename "$left")" err && problem="backup $left left unnamed"
                    done
                else
                    cmp -s "run/$target" "$old" || problem="failed (exit $status), and the file changed"
                    [ -s err ] || problem="failed (exit $status) without a word"
                    grep -qiE "no such file|nothing was created" err && problem="says the file is missing: $(cat err)"
                    [ -n "$(ls run/*.mte 2>/dev/null)" ] && problem="failed, and left a backup"
                fi
                [ "$status" -gt 128 ] && problem="ended by signal $((status - 128))"
                [ -n "$(ls -A run | grep '\.tmp$')" ] && problem="left a temporary file"
                if [ -n "$problem" ]; then
                    failures=$((failures + 1))
                    echo "$name: $call #$when $error: $problem" >&2
                    sed 's/^/    /' err >&2
                fi
            done
        done
    done
done
echo "$runs runs, $failures broke a promise"
[ "$failures" -eq 0 ]
