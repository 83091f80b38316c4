#!/bin/bash
# The program heard through a real sound server, as on a pupil's desktop:
# PulseAudio, started here on a runtime folder of the test's own, with a
# null sink "spk" as the speaker (what it plays is read from spk.monitor)
# and a source "mic" that hears a steady 300 Hz tone. The words are tones,
# word-1-N.mp3 at 300 + 100 N Hz from their first sample, so the pitch heard
# says which word played. Each run below has a server and a program of its
# own; a run that fails is reported and the next one still runs:
# 1. a click on a word is heard on the speaker; the time from the first
#    click of the session, and from later ones, to the first sound on the
#    speaker is printed;
# 2. the server is ended and started again: a click is heard, at the latest
#    the second one after the restart, without restarting the program;
#    the same when a click came while the server was away (a box or
#    silence then, printed);
# 3. the only speaker goes away (its module unloaded): a click then brings
#    a box or silence (printed); the speaker comes back: a click is heard;
# 4. 跟读 (F8) while the microphone's source is suspended as it listens:
#    a click on another word is heard, the box says nothing was
#    heard from the microphone within a few seconds, and SIGTERM ends the
#    program within a second;
# 5. 跟读 with the microphone hearing its tone: the word, the word again
#    and the pupil's recording (300 Hz) are heard.
# Why PulseAudio and not PipeWire: one daemon and its modules give a speaker
# and a microphone to take away and bring back (pipewire-pulse needs
# pipewire and a session manager beside it, and Debian's pipewire-pulse and
# pulseaudio both claim the user's sound server, so only one of them
# belongs on a machine); what the program meets is the same PulseAudio
# protocol. The microphone is a tone source, not a second null sink fed by
# paplay: with a second sink the speaker would not be the only one, and the
# server would move the program's sound there when the speaker goes.
# Usage: e2e_sound_server.sh LEARN3A [zh_CN] OUT (zh_CN: a Chinese desktop);
# E2E_RUNS="restart ..." runs only the runs named.
set -euo pipefail
command -v pulseaudio >/dev/null || { echo "SKIP: no PulseAudio here (a PipeWire desktop keeps its own)"; exit 77; }
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "${@: -1}"
[ "$#" -lt 3 ] || [ "$2" != zh_CN ] || chinese_desktop
start_openbox

folder="$out/program"
copy_program "$program" "$folder"
# The last word is long: 跟读 on it listens for 3 s, time to stop the
# microphone in the middle.
for n in 1 2 3 4 5 6 7 8; do
    sox -V1 -n -r 22050 -c 1 -b 16 -t wav - synth "$([ $n = 8 ] && echo 2 || echo 0.3)" sine $((300 + 100 * n)) \
        vol 0.5 pad 0 0.3 | lame --quiet - "$folder/word-1-$n.mp3"
done

# The server's runtime folder: short, as a socket's path must be.
runtime=$(mktemp -d /tmp/learn3a-sound.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
# No client starts a server of its own when this one is away.
echo "autospawn = no" >"$out/client.conf"
export PULSE_CLIENTCONFIG="$out/client.conf"
unset PULSE_SERVER SDL_AUDIODRIVER
cat >"$out/server.pa" <<'PA'
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=spk rate=44100 channels=2
set-default-sink spk
load-module module-sine-source source_name=mic rate=44100 frequency=300
set-default-source mic
PA
server=
listener=
trap 'kill $pid $listener $server $wm $xvfb 2>/dev/null || true; [ -z "$xvfb" ] || wait $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT

# The server, answering, and the speaker's monitor written to
# $out/audio.raw from its end on (so byte offsets stay valid across
# restarts), as the other scripts' disk driver writes what is played.
start_server() {
    env -u DISPLAY HOME="$out" pulseaudio -n -F "$out/server.pa" --exit-idle-time=-1 --daemonize=no \
        >>"$out/pulseaudio.log" 2>&1 &
    server=$!
    WAIT_SECONDS=20 wait_for "the sound server to answer" server_answers
    listen_to_speaker
}
server_answers() { pactl info >/dev/null 2>&1; }
stop_server() {
    kill "$server"
    wait_for "the sound server to end" ended "$server"
    wait_for "the speaker's recorder to end with it" ended "$listener"
}
listen_to_speaker() {
    parec -d spk.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=10 \
        >>"$out/audio.raw" 2>>"$out/parec.log" &
    listener=$!
    local from
    from=$(size)
    WAIT_SECONDS=20 wait_for "the speaker to be recorded" played_after "$from" 0.1
}
speaker_module() { pactl list short modules | awk '$2 == "module-null-sink" && /sink_name=spk/ {print $1}'; }

start_program() {
    rm -f "$out/audio.raw" "$out/dropouts"
    start_server
    (cd "$folder" && exec ./learn3a >"$out/program.log" 2>&1) &
    pid=$!
    open_first_unit
}
# Ends what the run started; the run's logs are kept beside its name.
end_run() {
    echo "gaps of silence heard inside tones: $(dropouts)"
    kill $pid $listener $server 2>/dev/null || true
    for p in $pid $listener $server; do within 5 ended "$p" || kill -KILL "$p" 2>/dev/null || true; done
    for log in program.log pulseaudio.log parec.log audio.raw; do
        [ ! -f "$out/$log" ] || mv "$out/$log" "$out/$run-$log"
    done
}

# Clicks word $1 and waits for it to sound; sets `clicked_at` to the byte
# heard at the click and `delay` to the milliseconds from the click to the
# word's first sound on the speaker (as the server hands its monitor on,
# within the recorder's 10 ms latency).
timed_click() {
    local spot=word_spot$1
    clicked_at=$(size)
    xdotool mousemove --sync --window "$words" ${!spot}
    delay=$("$here/tools/click_to_sound.py" "$out/audio.raw" "$clicked_at") || fail "word $1 did not sound"
}
# Sends SIGTERM and prints the milliseconds until the program has ended
# (looked at every 10 ms), or "more than 5000" (it is then killed).
sigterm_time() {
    local sent=$EPOCHREALTIME
    kill -TERM "$pid"
    if timeout 5 tail -s 0.01 --pid="$pid" -f /dev/null; then
        awk -v a="$sent" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.0f", (b - a) * 1000}'
    else
        kill -KILL "$pid" 2>/dev/null || true
        echo "more than 5000"
    fi
}
# An error box shown within $2 seconds after $1 boxes: its text, and it is
# dismissed; nothing printed when none came.
box_within() {
    local before=$1 seconds=$2 box
    within "$seconds" box_logged $((before + 1)) || return 0
    box=$(wait_window "learn3a")
    last_box
    xdotool windowactivate --sync "$box" key Return
    wait_gone "learn3a"
}
# The tones heard after byte $1, one frequency each in Hz rounded to 50, as
# tones_after gives them, but robust to a server that got no sound in time
# and so left a gap of silence inside a tone (seen up to a tenth of a second
# on a loaded machine): tones are split only by 0.2 s of silence, and the
# pitch is the median distance between upward zero crossings. The gaps'
# lengths (ms) are written to $out/pieces/dropouts.
pitches_after() {
    local piece
    rm -rf "$out/pieces"
    mkdir -p "$out/pieces"
    tail -c +$(($1 + 1)) "$out/audio.raw" >"$out/pieces/all.raw"
    sox -t raw -r 44100 -c 2 -e signed -b 16 "$out/pieces/all.raw" "$out/pieces/piece.wav" \
        silence 1 0.02 2% 1 0.2 2% : newfile : restart 2>/dev/null || true
    for piece in $(ls "$out/pieces"/piece*.wav 2>/dev/null | sort -V); do
        [ "$(soxi -D "$piece")" \> 0.1 ] || continue
        sox "$piece" -c 1 -t raw -e signed -b 16 "$out/pieces/left.raw" remix 1 2>/dev/null
        od -An -v -td2 -w2 "$out/pieces/left.raw" | awk 'NR > 1 && $1 >= 0 && p < 0 {if (last) print NR - last; last = NR} {p = $1}' |
            sort -n | awk '{d[NR] = $1} END {if (NR) printf "%d ", int(44100 / d[int((NR + 1) / 2)] / 50 + 0.5) * 50}'
        # A millisecond or more of silence between the tone's loud samples.
        od -An -v -td2 -w2 "$out/pieces/left.raw" | awk '
            {v = $1 < 0 ? -$1 : $1}
            v < 50 {q++; next}
            v > 1000 {if (loud && q >= 44) printf "%.0f\n", q / 44.1; loud = 1}
            {q = 0}' >>"$out/pieces/dropouts"
    done
}
# As expect_tones, judged by pitches_after.
expect_heard() { # expect_heard FROM "TONES" WHAT
    local heard
    wait_quiet "$1"
    heard=$(pitches_after "$1")
    cat "$out/pieces/dropouts" >>"$out/dropouts" 2>/dev/null || true
    echo "$3: heard ${heard:-nothing}"
    [ "$heard" = "$2" ] || fail "$3: expected $2"
}
dropouts() {
    awk '$1 > m {m = $1} END {printf "%d%s", NR, NR ? sprintf(" (the longest %d ms)", m) : ""}' "$out/dropouts" 2>/dev/null ||
        echo 0
}
# A box's text $1 as a sentence, or $2 when there was none.
said() { if [ -n "$1" ]; then echo "a box: \"$1\""; else echo "$2"; fi; }
# Word $1 clicked is heard as its tone within $2 seconds (10 unless given).
expect_word() {
    local spot=word_spot$1 from tone
    wait_quiet
    from=$(size)
    click "$words" ${!spot}
    WAIT_SECONDS=${2:-10} wait_for "word $1 to sound" heard_after "$from"
    tone=$(word_tone "$1")
    expect_heard "$from" "$tone " "word $1"
}
# The tone of word spot $1 (the fifth and sixth spots play each other's recording).
word_tone() { case $1 in 5) echo 900 ;; 6) echo 800 ;; *) echo $((300 + 100 * $1)) ;; esac; }

# A click heard, and how soon; the server restarted.
run_restart() {
    start_program
    timed_click 1
    echo "the first click of the session to its first sound: $delay ms"
    expect_heard "$clicked_at" "400 " "the first click"
    local later=() n from
    for n in 2 3 4 2 3; do
        wait_quiet
        timed_click "$n"
        later+=("$delay")
    done
    echo "later clicks to their first sound: ${later[*]} ms"

    wait_quiet
    stop_server
    start_server
    heard_by_second_click 2 3 "after the restart"

    # A click while the server is away, then the server back.
    wait_quiet
    stop_server
    n=$(boxes)
    click "$words" $word_spot4
    # Nothing can be heard without a server; a box may come.
    text=$(box_within "$n" 3)
    ! ended "$pid" || fail "the program ended at a click while the server was away"
    echo "a click while the server is away: $(said "$text" "no box")"
    start_server
    heard_by_second_click 5 6 "once the server is back"

    wait_quiet
    from=$(size)
    click "$words" $word_spot4
    wait_for "word 4 to sound" heard_after "$from"
    echo "SIGTERM while a word sounds: ended in $(sigterm_time) ms"
}
# Word $1 clicked is heard; if not within 3 s (silence or a box, printed),
# word $2 clicked next must be.
heard_by_second_click() {
    local n from text
    n=$(boxes)
    from=$(size)
    click "$words" $(spot_of "$1")
    if within 3 heard_or_box "$from" "$n" && heard_after "$from"; then
        expect_heard "$from" "$(word_tone "$1") " "the first click $3"
    else
        text=$(box_within "$n" 0)
        ! ended "$pid" || fail "the program ended at the first click $3"
        echo "the first click $3: $(said "$text" silence)"
        expect_word "$2"
        echo "the second click $3 was heard"
    fi
}
spot_of() { local spot=word_spot$1; echo "${!spot}"; }
heard_or_box() { heard_after "$1" || box_logged $(($2 + 1)); }

# The only speaker unloaded, then loaded again.
run_removed_sink() {
    start_program
    expect_word 1
    # The recorder goes first: the server would move it to the microphone.
    kill "$listener"
    wait_for "the speaker's recorder to end" ended "$listener"
    pactl unload-module "$(speaker_module)"
    [ -z "$(pactl list short sinks)" ] || fail "a sink is left: $(pactl list short sinks)"
    local n text
    n=$(boxes)
    click "$words" $word_spot2
    # Nothing can be heard without a sink; a box may come.
    text=$(box_within "$n" 3)
    ! ended "$pid" || fail "the program ended at a click while there was no speaker"
    echo "a click while there is no speaker: $(said "$text" "no box")"
    pactl load-module module-null-sink sink_name=spk rate=44100 channels=2 >/dev/null
    pactl set-default-sink spk
    listen_to_speaker
    expect_word 3
    echo "the speaker back: the first click is heard"
    wait_quiet
    echo "SIGTERM with nothing sounding: ended in $(sigterm_time) ms"
}

# 跟读 with the microphone hearing its tone, then suspended as it listens.
run_follow_reading() {
    start_program
    local title problems=() n from text ms suspended
    title=$([ "${LANG:-}" = zh_CN.UTF-8 ] && echo "跟读" || echo "Say it after")
    expect_word 1
    from=$(size)
    xdotool key F8
    compare=$(wait_window "$title")
    WAIT_SECONDS=20 wait_for "the word, the word again and the pupil's recording" tones_counted "$from" 2
    expect_heard "$from" "400 400 300 " "跟读 with the microphone hearing 300 Hz"
    xdotool key Escape
    wait_gone "$title"

    # The microphone stops while it listens: the box says so, or that
    # nothing was heard, within a few seconds.
    expect_word 8
    n=$(boxes)
    listening_then_suspended
    suspended=$EPOCHREALTIME
    text=$(box_within "$n" 10)
    echo "the microphone suspended while listening: $(said "$text" "no box within 10 s")" \
        "(after $(awk -v a="$suspended" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.1f", b - a}') s)"
    [[ "$text" == *microphone* || "$text" == *麦克风* ]] || {
        import -window root "$out/no-microphone-box.png"
        problems+=("no box about the microphone within 10 s of its suspension (no-microphone-box.png)")
    }
    # Stopped again while it listens (once the box showed the program
    # answering): a click on another word is heard.
    if [ -n "$text" ]; then
        n=$(boxes)
        listening_then_suspended
        from=$(size)
        click "$words" $word_spot2
        if [ "$(boxes)" -gt "$n" ]; then
            # A slow machine saw the red sign only as listening ended.
            echo "a word clicked while the suspended microphone listens: not tried, listening had ended"
        elif within 3 heard_after "$from"; then
            expect_heard "$from" "500 " "a word clicked while the suspended microphone listens"
            listening_then_suspended
        else
            problems+=("a word clicked while the suspended microphone listened was not heard within 3 s")
        fi
    fi
    ms=$(sigterm_time)
    echo "SIGTERM while listening to a suspended microphone: ended in $ms ms"
    [ "$ms" -le 1000 ] 2>/dev/null || problems+=("SIGTERM took $ms ms with the microphone suspended")
    [ ${#problems[@]} -eq 0 ] || fail "$(printf '%s; ' "${problems[@]}")"
}
tones_counted() { [ "$(pitches_after "$1" | wc -w)" -gt "$2" ]; }
# F8 on the last word played; the microphone, running from F8 on, has its
# source suspended while the model plays, so it gives nothing from before
# listening begins (the red sign) to the listening's end, however slowly the
# sign is seen.
listening_then_suspended() {
    pactl suspend-source mic 0
    xdotool key Escape # a 跟读 window left from before closes
    wait_gone "$title"
    xdotool key F8
    compare=$(wait_window "$title")
    pactl suspend-source mic 1
    WAIT_SECONDS=20 wait_for "the red sign that the microphone listens" listening
}
listening() { [ "$(red_pixels)" -gt 30 ]; }
red_pixels() {
    import -window "$compare" -depth 8 rgb:- 2>/dev/null | od -An -v -tu1 -w3 |
        awk 'function d(x, y) {return x > y ? x - y : y - x}
             d($1, 208) <= 30 && d($2, 16) <= 30 && d($3, 16) <= 30 {n++} END {print n + 0}'
}

failed=()
for run in ${E2E_RUNS:-restart removed_sink follow_reading}; do
    echo "== $run"
    set +e
    (
        set -e
        trap end_run EXIT
        "run_$run"
    )
    status=$?
    set -e
    [ "$status" -eq 0 ] || failed+=("$run")
done
[ ${#failed[@]} -eq 0 ] || fail "runs that failed: ${failed[*]}"
echo "PASS"
