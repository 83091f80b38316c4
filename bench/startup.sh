#!/bin/bash
# Start-up to the home screen's first complete paint, and peak resident size
# then, against a bare window of the same size in a program built from Qt
# Widgets alone; medians of 5 runs each, in one run under one Xvfb. The
# program's peak once it also shows a text page is printed beside.
set -euo pipefail
build=$(realpath "${1:-build}")
run() {
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
        cd '$build/app' && for i in 1 2 3 4 5; do QT_QPA_PLATFORM=xcb ../bench/$1 2>/dev/null; done"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ours=$(run bench_startup)
bare=$(run bench_bare_window)
t_ours=$(echo "$ours" | awk '{print $1}' | median); m_ours=$(echo "$ours" | awk '{print $2}' | median)
t_bare=$(echo "$bare" | awk '{print $1}' | median); m_bare=$(echo "$bare" | awk '{print $2}' | median)
m_page=$(echo "$ours" | awk '{print $3}' | median)
echo "start to first paint: program ${t_ours} ms, bare window ${t_bare} ms"
echo "peak resident size at first paint: program ${m_ours} KiB, bare window ${m_bare} KiB"
echo "peak resident size once a text page is shown too: program ${m_page} KiB"
awk -v a="$t_ours" -v b="$t_bare" -v c="$m_ours" -v d="$m_bare" \
    'BEGIN { printf "ratio start-up %.2f (target 1.3), ratio memory %.2f (target 1.5)\n", a / b, c / d }'
