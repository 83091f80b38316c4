#!/bin/bash
# Start-up to the home screen's first complete paint, and peak resident size
# then, against a bare window of the same size in a program built from Qt
# Widgets alone; medians of 31 runs each, taken in turns under one Xvfb so
# that the machine's changing load falls on both alike. A run starts when
# the shell starts it (its clock in microseconds, handed over in
# BENCH_STARTED_AT): the kernel's own start time counts in 10 ms ticks. The
# program's peak once it also shows a text page is printed beside.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=$(LC_ALL=C xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
    cd '$build/app' && for i in \$(seq 31); do
        BENCH_STARTED_AT=\$EPOCHREALTIME QT_QPA_PLATFORM=xcb ../bench/bench_startup 2>/dev/null | sed 's/^/ours /'
        BENCH_STARTED_AT=\$EPOCHREALTIME QT_QPA_PLATFORM=xcb ../bench/bench_bare_window 2>/dev/null | sed 's/^/bare /'
    done")
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
column() { echo "$runs" | awk -v who="$1" -v n="$2" '$1 == who {print $(n + 1)}' | median; }
t_ours=$(column ours 1); m_ours=$(column ours 2); m_page=$(column ours 3)
t_bare=$(column bare 1); m_bare=$(column bare 2)
echo "start to first paint: program ${t_ours} ms, bare window ${t_bare} ms"
echo "peak resident size at first paint: program ${m_ours} KiB, bare window ${m_bare} KiB"
echo "peak resident size once a text page is shown too: program ${m_page} KiB"
awk -v a="$t_ours" -v b="$t_bare" -v c="$m_ours" -v d="$m_bare" \
    'BEGIN { printf "ratio start-up %.2f (target 1.3), ratio memory %.2f (target 1.5)\n", a / b, c / d }'
