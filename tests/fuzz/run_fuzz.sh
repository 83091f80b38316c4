#!/bin/bash
# Runs each fuzz target (built by tests/fuzz/CMakeLists.txt) in one of two ways.
#   replay: each input of the committed corpus once (the real screen layouts
#     among the layout inputs), with no time limit on an input, so a busy
#     machine cannot fail it: what the suite runs, the same every time.
#   RUNS [SECONDS]: fuzzing from that corpus until RUNS inputs or SECONDS
#     have passed, whichever comes first; an input taking over 10 s is a
#     fault (`make fuzz`).
# A fault fails the run, with the input named in the log. Prints each
# target's executions (and coverage when fuzzing).
# Usage: run_fuzz.sh FUZZ_BUILD_DIR SOURCE_DIR OUT (replay | RUNS [SECONDS])
set -euo pipefail
bin=$1
src=$2
out=$3
runs=$4
seconds=${5:-0}
mkdir -p "$out"
status=0
for target in picture layout clip; do
    seeds="$src/tests/fuzz/corpus/${target}s"
    inputs=("$seeds"/*)
    [ "$target" != layout ] || inputs+=("$src"/screens/*.layout)
    log="$out/fuzz_$target.log"
    if [ "$runs" = replay ]; then
        if ASAN_OPTIONS=detect_leaks=0 "$bin/fuzz_$target" -timeout=0 -rss_limit_mb=2048 "${inputs[@]}" 2>"$log"; then
            echo "fuzz_$target: ${#inputs[@]} inputs replayed, no fault"
            continue
        fi
        tail -40 "$log"
        echo "fuzz_$target found a fault in $(grep '^Running: ' "$log" | tail -1 | sed 's/^Running: //')"
        status=1
        continue
    fi
    corpus="$out/corpus-$target"
    mkdir -p "$corpus"
    cp "${inputs[@]}" "$corpus/"
    if ASAN_OPTIONS=detect_leaks=0 "$bin/fuzz_$target" -runs="$runs" -max_total_time="$seconds" \
        -max_len=65536 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$out/$target-" -print_final_stats=1 \
        "$corpus" 2>"$log"; then
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: $execs executions, no fault; $(grep -E '^#[0-9]+.*(DONE|INITED)' "$log" | tail -1)"
    else
        tail -40 "$log"
        echo "fuzz_$target found a fault: $(ls "$out/$target-"* 2>/dev/null | head -1)"
        status=1
    fi
done
exit $status
