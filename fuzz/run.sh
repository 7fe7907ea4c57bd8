#!/usr/bin/env bash
# Runs every fuzz target for a given time. Each grows its own corpus in the build folder from
# the seeds kept here, with the dictionary of save keys; an input that crashes a target or
# breaks one of its rules is left under BUILD/fuzz-artifacts and fails the run.
# Usage: fuzz/run.sh BUILD SECONDS_PER_TARGET [TARGETS_AT_ONCE]
set -uo pipefail
build=$1
seconds=$2
parallel=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"

run_one() {
    local exe=$1 name=${1##*/fuzz_}
    local log="$build/fuzz-logs/$name.log"
    mkdir -p "$build/fuzz-corpus/$name"
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$here/dough.dict" -artifact_prefix="$build/fuzz-artifacts/$name-" \
        "$build/fuzz-corpus/$name" "$here/corpus/$name" >"$log" 2>&1
    local status=$?
    local runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    local found=$(grep -o 'new_units_added: *[0-9]*' "$log" | grep -o '[0-9]*$')
    if [ "$status" -eq 0 ]; then
        echo "$name: ${runs:-?} runs in ${seconds} s, ${found:-0} new inputs, no findings"
    else
        echo "$name: FINDING (exit $status), see $log and $build/fuzz-artifacts/$name-*"
        tail -n 30 "$log"
    fi
    return "$status"
}

failed=0
pids=()
for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] || continue
    run_one "$exe" &
    pids+=($!)
    if [ "${#pids[@]}" -ge "$parallel" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
