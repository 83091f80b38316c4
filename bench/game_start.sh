#!/bin/bash
# The games screen against Ruffle alone in headless Chromium, measured in one
# run: pressing "游戏一" to the game's first frame, the memory with the demo
# game playing, and the processor time of the idle demo game (Chromium with
# the same canvas renderer: --disable-3d-apis; the program has no WebGL).
# The first show is reached from the home screen: the pointer comes onto
# 边玩边学 300 ms before its click ("cold": with the click), and "游戏一" is
# pressed as soon as the games screen is exposed.
# Needs Debian's chromium. Usage: game_start.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=20
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
for colour in C02020 2040C0; do
    haxe -cp bench -main Blank -swf "$work/$colour.swf" -swf-header 721:609:30:$colour -swf-version 10
done
demo="$build/app/game2.swf"
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# The program's screen, under its own Xvfb.
ours=$(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
    "$build/bench/bench_game_start" "$work/C02020.swf" "$work/2040C0.swf" "$demo" 2>/dev/null)
first_runs=("$(echo "$ours" | awk '/first-show / {print $2}')")
memory_runs=("$(echo "$ours" | awk '/memory-game/ {printf "%.0f", $3 / 1024}')")
# The pointer arriving with the click, no time to ready anything.
cold_runs=()
for run in 1 2 3; do
    cold_runs+=("$(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
        "$build/bench/bench_game_start" "$work/C02020.swf" "$work/2040C0.swf" "$demo" cold 2>/dev/null |
        awk '/first-show-cold / {print $2}')")
done
# A pupil presses a moment after the screen appears: a second after, here.
pupil=$(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
    "$build/bench/bench_game_start" "$work/C02020.swf" "$work/2040C0.swf" "$demo" 1000 2>/dev/null |
    awk '/first-show-after/ {print $2}')
again=$(median $(echo "$ours" | awk '/shown-before/ {print $2}'))
hidden=$(echo "$ours" | awk '/cpu-hidden/ {print $2}')

# Ruffle alone: the same files over a local HTTP server, in headless Chromium.
mkdir -p "$work/site/ruffle"
cp node_modules/@ruffle-rs/ruffle/*.js node_modules/@ruffle-rs/ruffle/*.wasm "$work/site/ruffle/"
cp bench/chromium_page.html "$work/site/index.html"
cp "$work/C02020.swf" "$work/site/movie.swf"
cp "$demo" "$work/site/demo.swf"
port=$((20000 + RANDOM % 20000))
(cd "$work/site" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
sleep 1
chromium_run() {  # $1 log, $2 page, then switches
    local log=$1 page=$2
    shift 2
    timeout 120 chromium "$@" --headless --no-sandbox --disable-gpu --disable-3d-apis --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile-$RANDOM" --enable-logging=stderr --v=0 \
        "http://127.0.0.1:$port/$page" >"$log" 2>&1 &
    chrome=$!
    for _ in $(seq 600); do grep -q "bench-frame" "$log" && break; sleep 0.1; done
}
# Processor ticks of a process and all its descendants.
tree_ticks() {
    local pids=$1 all
    all=$(ps -e -o pid=,ppid= )
    for _ in 1 2 3 4 5; do
        pids=$(echo "$all" | awk -v p=" $pids " 'index(p, " " $2 " ") || index(p, " " $1 " ") {print $1}' | sort -u | tr '\n' ' ')
    done
    for p in $pids; do awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$p/stat" 2>/dev/null; done | awk '{s += $1} END {print s + 0}'
}
chrome_runs=()
for run in 1 2 3; do
    chromium_run "$work/chromium-$run.log" "index.html"
    kill "$chrome" 2>/dev/null || true
    chrome_runs+=("$(grep -o 'bench-frame [0-9.]*' "$work/chromium-$run.log" | awk '{print $2}' | head -1)")
done
theirs=$(median "${chrome_runs[@]}")
# Percent of one core Chromium's processes take over the idle demo game.
chromium_idle() {  # switches
    chromium_run "$work/chromium-demo.log" "index.html?demo.swf" "$@"
    sleep 5
    local before after
    before=$(tree_ticks "$chrome")
    sleep "$seconds"
    after=$(tree_ticks "$chrome")
    kill "$chrome" 2>/dev/null || true
    awk -v a="$before" -v b="$after" -v s="$seconds" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", 100 * (b - a) / hz / s}'
}
# The program plays a movie's sounds without a click, as Flash did; Chromium's
# autoplay rule keeps them muted until one, and its audio output never runs.
# Allowed to play them, Ruffle alone does the same work as the program.
# The idle figures are taken in turns, 3 of each, so that the machine's
# changing load falls on both alike; medians.
# Each of these runs also takes a first show's figure before its idle one, and
# the hidden game's figure after it.
idle_ours=() idle_theirs=() hidden_runs=("$hidden")
for run in 1 2 3; do
    figures=$(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
        "$build/bench/bench_game_start" "$work/C02020.swf" "$work/2040C0.swf" "$demo" idle 2>/dev/null)
    first_runs+=("$(echo "$figures" | awk '/first-show / {print $2}')")
    memory_runs+=("$(echo "$figures" | awk '/memory-game/ {printf "%.0f", $3 / 1024}')")
    idle_ours+=("$(echo "$figures" | awk '/cpu-idle/ {print $2}')")
    hidden_runs+=("$(echo "$figures" | awk '/cpu-hidden/ {print $2}')")
    idle_theirs+=("$(chromium_idle --autoplay-policy=no-user-gesture-required)")
done
first=$(median "${first_runs[@]}")
cold=$(median "${cold_runs[@]}")
memory=$(median "${memory_runs[@]}")
idle=$(median "${idle_ours[@]}")
hidden=$(median "${hidden_runs[@]}")
chrome_idle=$(median "${idle_theirs[@]}")
chrome_muted=$(chromium_idle)

echo "press to first frame, first show (pointer on 边玩边学 300 ms before its click): ${first} ms (${first_runs[*]}; median of 4)"
echo "press to first frame, first show, the pointer arriving with the click: ${cold} ms (${cold_runs[*]}; median of 3)"
echo "press to first frame, first show, 1 s after the screen: ${pupil} ms"
echo "press to first frame, shown before:      ${again} ms (median of 5)"
echo "Ruffle alone in headless Chromium:       ${theirs} ms (median of 3)"
awk -v a="$first" -v b="$again" -v c="$theirs" 'BEGIN {
    printf "ratio first show / Chromium:   %.2f (target 0.5)\nratio shown before / Chromium: %.2f\n", a / c, b / c }'
awk -v a="$cold" -v c="$theirs" 'BEGIN { printf "ratio first show, pointer arriving with the click / Chromium: %.2f\n", a / c }'
awk -v a="$pupil" -v c="$theirs" 'BEGIN { printf "ratio first show, 1 s after the screen / Chromium: %.2f (target 0.7)\n", a / c }'
echo "$ours" | awk '
    /memory-before/ { r0 = $2; p0 = $3 }
    /memory-game/   { r1 = $2; p1 = $3; n = $4 }
    END {
        printf "memory before the games screen is shown: program %d KiB resident (%d KiB proportional)\n", r0, p0
        printf "memory with the demo game playing:       program %d KiB resident; with its %d helper processes %.0f MiB proportional\n", r1, n - 1, p1 / 1024 }'
echo "memory with the demo game playing, all runs: ${memory} MiB proportional (${memory_runs[*]}; median of 4) (target 200)"
echo "idle demo game, processor: program ${idle}% of one core (${idle_ours[*]}), Ruffle alone in headless Chromium ${chrome_idle}% (${idle_theirs[*]}; its sound muted until a click: ${chrome_muted}%)"
awk -v a="$idle" -v b="$chrome_idle" -v c="$chrome_muted" \
    'BEGIN { printf "ratio idle / Chromium: %.2f (target 0.7); against Chromium with its sound muted: %.2f\n", a / b, a / c }'
echo "idle demo game with the games screen hidden: ${hidden}% of one core (${hidden_runs[*]}; median of 4) (target 3)"
