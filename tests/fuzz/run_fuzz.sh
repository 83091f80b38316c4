#!/bin/bash
# Runs each fuzz target (built by tests/fuzz/CMakeLists.txt) on the committed
# seed corpus, the real screen layouts among the layout seeds, until RUNS
# inputs or SECONDS have passed, whichever comes first. A fault fails the
# run, with the crashing input named in the log. Prints each target's
# executions and coverage.
# Usage: run_fuzz.sh FUZZ_BUILD_DIR SOURCE_DIR OUT RUNS [SECONDS]
set -euo pipefail
bin=$1
src=$2
out=$3
runs=$4
seconds=${5:-0}
mkdir -p "$out"
status=0
for target in picture layout clip; do
    corpus="$out/corpus-$target"
    mkdir -p "$corpus"
    case $target in
        picture) seeds="$src/tests/fuzz/corpus/pictures" ;;
        layout) seeds="$src/tests/fuzz/corpus/layouts"; cp "$src"/screens/*.layout "$corpus/" ;;
        clip) seeds="$src/tests/fuzz/corpus/clips" ;;
    esac
    log="$out/fuzz_$target.log"
    if ASAN_OPTIONS=detect_leaks=0 "$bin/fuzz_$target" -runs="$runs" -max_total_time="$seconds" \
        -max_len=65536 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$out/$target-" -print_final_stats=1 \
        "$corpus" "$seeds" 2>"$log"; then
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: $execs executions, no fault; $(grep -E '^#[0-9]+.*(DONE|INITED)' "$log" | tail -1)"
    else
        tail -40 "$log"
        echo "fuzz_$target found a fault: $(ls "$out/$target-"* 2>/dev/null | head -1)"
        status=1
    fi
done
exit $status
