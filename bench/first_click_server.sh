#!/bin/bash
# The first click of a session to its sound, through a real sound server as
# a pupil's desktop has: PulseAudio, and PipeWire with wireplumber and
# pipewire-pulse, each started here on a runtime folder of its own with a
# null sink as the speaker. What the speaker plays is read from its monitor
# as it comes; the same reading of `paplay` starting a short tone is the
# baseline, measured in the same run, so the monitor's own delay falls on
# both. Printed per server: the baseline, the first click of a session
# (the word study screen shown two seconds before, as a pupil picks a unit
# first), later clicks, and a click just after the server was restarted.
# Usage: bench/first_click_server.sh BUILD
set -euo pipefail
build=$(realpath "${1:-build}")
export LEARN3A_PLACES=$build/tests/places.sh
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/learn3a-bench-server.XXXXXX)
. "$here/../tests/e2e_lib.sh" "$work/out"
start_openbox
cd "$build/app"
unset SDL_AUDIODRIVER PULSE_SERVER
echo "autospawn = no" >"$out/client.conf"
export PULSE_CLIENTCONFIG="$out/client.conf"
sox -V1 -n -r 44100 -c 2 "$out/tone.wav" synth 0.3 sine 500 vol 0.5

servers=()
monitor= onset_reader=
# Onsets (a loud 10 ms block after at least 100 ms of quiet) heard on the
# speaker's monitor, as epoch seconds, a line each.
cat >"$out/onsets.py" <<'PY'
import array, sys, time
quiet, log = 0, open(sys.argv[1], "a", buffering=1)
ready = sys.argv[2]
while True:
    block = sys.stdin.buffer.read(441 * 4)
    if not block:
        break
    loud = max((abs(x) for x in array.array("h", block[: len(block) // 2 * 2])), default=0) > 1000
    if loud and quiet >= 10:
        log.write("%.4f\n" % time.time())
    quiet = 0 if loud else quiet + 1
    if quiet == 10 and ready:
        open(ready, "w").close()
        ready = None
PY
server_answers() { pactl info >/dev/null 2>&1; }
sink_there() { pactl list short sinks 2>/dev/null | grep -q '^[0-9]*[[:space:]]spk[[:space:]]'; }
start_server() {
    case $1 in
    pulseaudio)
        printf '%s\n' "load-module module-native-protocol-unix auth-anonymous=1" \
            "load-module module-null-sink sink_name=spk rate=44100 channels=2" "set-default-sink spk" >"$out/server.pa"
        pulseaudio -n -F "$out/server.pa" --exit-idle-time=-1 --daemonize=no >>"$out/server.log" 2>&1 &
        servers=($!)
        ;;
    pipewire)
        pipewire >>"$out/server.log" 2>&1 &
        servers=($!)
        wireplumber >>"$out/server.log" 2>&1 &
        servers+=($!)
        pipewire-pulse >>"$out/server.log" 2>&1 &
        servers+=($!)
        ;;
    esac
    wait_for "the sound server to answer" server_answers
    sink_there || pactl load-module module-null-sink sink_name=spk rate=44100 channels=2 >/dev/null
    wait_for "the speaker" sink_there
    pactl set-default-sink spk
    rm -f "$out/monitor-ready" "$out/monitor.pipe"
    mkfifo "$out/monitor.pipe"
    python3 -u "$out/onsets.py" "$out/onsets" "$out/monitor-ready" <"$out/monitor.pipe" &
    onset_reader=$!
    parec -d spk.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=5 >"$out/monitor.pipe" &
    monitor=$!
    # an onset is a sound after quiet: the monitor has heard quiet first
    wait_for "the speaker's monitor" exists "$out/monitor-ready"
}
stop_server() {
    kill "${servers[@]}" 2>/dev/null || true
    wait "${servers[@]}" 2>/dev/null || true
    kill "$monitor" "$onset_reader" 2>/dev/null || true
    wait "$monitor" "$onset_reader" 2>/dev/null || true
}
onsets() { wc -l <"$out/onsets"; }
more_onsets() { [ "$(onsets)" -gt "$1" ]; }
quiet_heard() { [ "$(onsets)" = "$1" ]; }
# Milliseconds from running "$@" to the next onset.
to_sound() {
    local before started
    before=$(onsets)
    started=$EPOCHREALTIME
    "$@" >/dev/null
    WAIT_SECONDS=${BENCH_WAIT:-10} wait_for "a sound" more_onsets "$before"
    awk -v a="$(tail -n 1 "$out/onsets")" -v b="$started" 'BEGIN { printf "%d", (a - b) * 1000 }'
    # the word or tone ends before the next (a fixed wait: nothing must sound)
    sleep 1
}
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

trap 'stop_server; kill $pid $wm $xvfb ${dbus:-} 2>/dev/null || true; rm -rf "$work"' EXIT
for server in ${BENCH_SERVERS:-pulseaudio pipewire}; do
    command -v "$server" >/dev/null || { echo "$server: not installed"; continue; }
    export XDG_RUNTIME_DIR=$work/$server
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    : >"$out/onsets"
    eval "$(dbus-launch --sh-syntax)"
    dbus=$DBUS_SESSION_BUS_PID
    start_server "$server"
    ./learn3a >"$out/program.log" 2>&1 &
    pid=$!
    home=$(wait_active "Tavimo系列软件")
    click "$home" $Form1_BitBtn1
    words=$(wait_active "单词学习")
    pick "$words" Form2_ComboBox1 0
    sleep 2 # a pupil's pick of the unit: nothing is to happen meanwhile
    baseline=$(for _ in 1 2 3; do to_sound paplay "$out/tone.wav"; echo; done | median)
    first=$(to_sound click "$words" $word_spot1)
    later=$(for _ in 1 2 3 4 5; do to_sound click "$words" $word_spot1; echo; done | median)
    stop_server
    start_server "$server"
    restarted=$(to_sound click "$words" $word_spot1)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    stop_server
    kill "$dbus"
    echo "$server: paplay ${baseline} ms (median of 3); the first click of a session ${first} ms, later clicks" \
        "${later} ms (median of 5), the first click after a restart ${restarted} ms"
    awk -v f="$first" -v b="$baseline" 'BEGIN { printf "  first click less paplay: %d ms (target: under 150 ms to sound)\n", f - b }'
done
