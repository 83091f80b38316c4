# Shared by the end-to-end scripts: a private Xvfb display and helpers to
# find windows, click in them and read back what they show. Sourced with the
# folder for logs and shots, which it makes and names in $out. Where to
# click comes from the build (LEARN3A_PLACES, made from the layouts and the
# content tables): Form1_BitBtn1, Form2_ComboBox1_entry0, word_spot1 ...
# A script that makes displays of its own sizes sets E2E_OWN_DISPLAY=1 and
# calls start_display itself.
# Scripts do not wait by the clock: they wait for what the user would see or
# hear (wait_for with a condition). A fixed sleep is left only where nothing
# must happen, and says so.
. "${LEARN3A_PLACES:?set it to places.sh made by the build}"
mkdir -p "${1:?the folder for logs and shots}"
out=$(cd "$1" && pwd)

pid=
wm=
xvfb=
# What a script started ends with it; the display's server is waited for, so
# that the next script never meets it still going.
trap 'kill $pid $wm $xvfb 2>/dev/null || true; [ -z "$xvfb" ] || wait $xvfb 2>/dev/null || true' EXIT
# A private Xvfb display of size $1 (1280x1024 by default). Xvfb picks a
# free number by trying to listen on it, with no lock file: two servers
# starting at one moment (tests run side by side) can meet on one number.
# So servers start one at a time on this machine (the server itself does
# not inherit the lock), and a server that then does not answer is replaced.
# -noreset: by default the server resets when its last client leaves (the
# probe that saw it answer), and a client connecting meanwhile is dropped.
start_display() {
    local lock=/tmp/learn3a-e2e-display.lock
    : >"$out/xvfb.log"
    # Any user's scripts share it (a test may run as a pupil): read is enough.
    [ -e "$lock" ] || { : >"$lock" && chmod 666 "$lock"; } 2>/dev/null || true
    exec 4<"$lock"
    flock 4
    for _ in 1 2 3; do
        exec 3>"$out/display"
        Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset >>"$out/xvfb.log" 2>&1 4>&- &
        xvfb=$!
        exec 3>&-
        if within 10 nonempty "$out/display" && within 5 display_answers; then
            export DISPLAY=":$(cat "$out/display")"
            exec 4>&-
            return
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    exec 4>&-
    fail "no display that answers (see xvfb.log)"
}
display_answers() { kill -0 "$xvfb" 2>/dev/null && DISPLAY=":$(cat "$out/display")" xdpyinfo >/dev/null 2>&1; }
# Fails the test; what the display showed then is left in failure.png.
# The program's state and last words go with it into the test's output.
fail() {
    [ -z "${DISPLAY:-}" ] || import -window root "$out/failure.png" 2>/dev/null || true
    echo "FAIL: $*" >&2
    if [ -n "${pid:-}" ]; then
        if kill -0 "$pid" 2>/dev/null; then echo "the program ($pid) still runs" >&2; else
            echo "the program ($pid) has ended" >&2; fi
    fi
    [ ! -s "$out/program.log" ] || { echo "program.log ends:" && tail -n 8 "$out/program.log"; } >&2
    exit 1
}
# `within SECONDS COMMAND...` runs COMMAND every 50 ms until it succeeds
# (status 0) or SECONDS (fractions too) have passed (status 1).
within() {
    local start=${EPOCHREALTIME/./} limit
    limit=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')
    shift
    until "$@"; do
        ((${EPOCHREALTIME/./} - start < limit)) || return 1
        sleep 0.05
    done
}
# Waits until a condition holds: `wait_for WHAT COMMAND...` fails naming
# WHAT when COMMAND has not succeeded within WAIT_SECONDS (30 unless set:
# on a busy machine of two cores, a list took over 10 s to open).
wait_for() {
    local what=$1
    shift
    within "${WAIT_SECONDS:-30}" "$@" || fail "waited ${WAIT_SECONDS:-30} s for $what"
}
# Conditions for wait_for: file $1 exists (exists) or has something in it
# (nonempty); process $1 has ended; a window manager runs; window $1 is the
# active one; window $1 has (or, with has_no_state, lacks) the
# _NET_WM_STATE $2 (HIDDEN, ABOVE ...); something louder than $2 (1000
# unless given) was heard after byte $1 of the audio.
exists() { [ -e "$1" ]; }
nonempty() { [ -s "$1" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "_NET_WM_STATE_$2"; }
has_no_state() { ! has_state "$@"; }
heard_after() { [ "$(loudest_after "$1")" -gt "${2:-1000}" ]; }
# Part $2 ("WxH+X+Y") of window $1 as it shows, written to picture $3; the
# 300x300 part around point "X Y" $1.
shoot_area() { import -window "$1" -crop "$2" +repage "$3" 2>/dev/null; }
area_around() { local x y; read -r x y <<<"$1"; echo "300x300+$((x - 150))+$((y - 150))"; }
# Condition: the pixel at "X Y" $2 of window $1 has colour $3 (hex, as
# "808080").
pixel_is() {
    local x y
    read -r x y <<<"$2"
    shoot_area "$1" "1x1+$x+$y" "$out/pixel.png" && [ "$(convert "$out/pixel.png" -format '%[hex:p{0,0}]' info:)" = "$3" ]
}
# How far the page area of screenshot $1 (window $2, control rectangle $3)
# is from picture file $4, as a root-mean-square error from 0 to 1.
page_distance() {
    local shot=$1 window=$2 x y w h X Y
    read -r x y w h <<<"$3"
    read -r X Y _ <<<"$(client_rect "$window")"
    convert "$shot" -crop "${w}x${h}+$((X + x))+$((Y + y))" +repage "$out/area.png"
    convert "$4" -crop "${w}x${h}+0+0" +repage "$out/picture.png"
    compare -metric RMSE "$out/area.png" "$out/picture.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true
}
# Condition: window $1's page area (rectangle $2) shows picture file $3;
# the screenshot is left in $4.
page_shown() {
    import -window root "$4"
    awk -v d="$(page_distance "$4" "$1" "$2" "$3")" 'BEGIN { exit !(d < 0.02) }'
}
# Waits until window $1 has stopped changing: two pictures of it a moment
# apart are the same.
settled() {
    import -window "$1" "$out/settle-now.png" 2>/dev/null || return 1
    if [ -f "$out/settle-last.png" ] && [ "$(pixels_differing "$out/settle-now.png" "$out/settle-last.png")" = 0 ]; then
        return 0
    fi
    mv "$out/settle-now.png" "$out/settle-last.png"
    return 1
}
wait_settled() {
    rm -f "$out/settle-last.png"
    wait_for "$2 to stop changing" settled "$1"
}
# Pixels that differ between pictures $1 and $2.
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Conditions: part $2 of window $1 looks exactly like (area_is) or unlike
# (area_differs) picture $3.
area_is() { shoot_area "$1" "$2" "$out/area-now.png" && [ "$(pixels_differing "$out/area-now.png" "$3")" = 0 ]; }
area_differs() { shoot_area "$1" "$2" "$out/area-now.png" && [ "$(pixels_differing "$out/area-now.png" "$3")" != 0 ]; }
# The window manager a desktop has; the program's windows are framed by it.
# Tried again when it does not come up.
start_openbox() {
    : >"$out/openbox.log"
    for _ in 1 2 3; do
        openbox >>"$out/openbox.log" 2>&1 &
        wm=$!
        within 10 openbox_settled
        window_manager_runs && return
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
    done
    fail "openbox did not manage the display (see openbox.log)"
}
openbox_settled() { window_manager_runs || ! kill -0 "$wm" 2>/dev/null; }
# The window manager's stacking, bottom first ("0x600006, 0x600010"); on_top
# as a condition: window $1 (decimal id) is topmost.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //'; }
on_top() { [ "$(printf '%d' "$(stacking | awk -F', ' '{print $NF}')")" = "$1" ]; }
# The first shown window titled $1; shown() and gone() as conditions.
window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shown() { [ -n "$(window_of "$1")" ]; }
gone() { ! shown "$1"; }
# Waits for a window titled $1 to show (30 s unless WAIT_SECONDS says: a
# loaded machine may start the program slowly) and prints its id; wait_active also
# for it to be the active window where a window manager runs.
wait_window() {
    WAIT_SECONDS=${WAIT_SECONDS:-30} wait_for "window '$1' to show" shown "$1"
    window_of "$1"
}
# A failure inside $(...) ends only that subshell: passed on by hand.
wait_active() {
    local w
    w=$(wait_window "$1") || exit 1
    ! window_manager_runs || wait_for "window '$1' to be active" is_active "$w"
    echo "$w"
}
wait_gone() { WAIT_SECONDS=${WAIT_SECONDS:-5} wait_for "window '$1' to go" gone "$1"; }
# Starts the program in folder $1 (no sound device; its log $2) and opens
# its games screen from the home screen's 边玩边学: sets pid, home and games.
open_games() {
    (cd "$1" && SDL_AUDIODRIVER=dummy exec ./learn3a) >"$2" 2>&1 &
    pid=$!
    home=$(wait_active "Tavimo系列软件")
    click "$home" $Form1_BitBtn3
    games=$(wait_active "边学边玩")
}
# A window's client rectangle on the root, and its outer one (frame
# included, as the window manager draws it): "x y w h".
client_rect() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}
outer_rect() {
    local cx cy cw ch left right top bottom
    read -r cx cy cw ch <<<"$(client_rect "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    echo "$((cx - left)) $((cy - top)) $((cw + left + right)) $((ch + top + bottom))"
}
# Puts the characters of $1 that the keyboard lacks (Chinese ones) on spare
# keys, as a keyboard that has them would. Without this xdotool binds such a
# character to a key only for the moment it types it, and on a loaded
# machine the program may read the key after the binding is gone.
keyboard_with() {
    local codes spare i=0
    codes=$(python3 -c 'import sys; print(" ".join(sorted({"U%04X" % ord(c) for c in sys.argv[1] if ord(c) > 127})))' "$1")
    mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $2 > 8 {print $2}')
    for code in $codes; do
        xmodmap -e "keycode ${spare[i]} = $code"
        i=$((i + 1))
    done
}
# Clicks at a point of a window's client area. It does not wait: what the
# click does is what to wait for.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# Opens the list of selector $2 (Form2_ComboBox1 ...) in window $1 with a
# click on its arrow, and waits until it shows where entry ${3:-0} is.
open_list() {
    local entry=$2_entry${3:-0} arrow=$2_arrow x y
    read -r x y <<<"${!entry}"
    list_area="60x12+$((x - 30))+$((y - 6))"
    shoot_area "$1" "$list_area" "$out/list-closed.png"
    click "$1" ${!arrow}
    wait_for "the list of $2 to open" area_differs "$1" "$list_area" "$out/list-closed.png"
}
# Picks entry $3 (from 0) of selector $2 in window $1 as a pupil does: opens
# its list, clicks the entry and waits for the list to go.
pick() {
    local entry=$2_entry$3
    open_list "$@"
    shoot_area "$1" "$list_area" "$out/list-open.png"
    click "$1" ${!entry}
    wait_for "the list of $2 to close" area_differs "$1" "$list_area" "$out/list-open.png"
}
# Loudest sample written to the disk audio file $out/audio.raw after byte offset $1.
loudest_after() {
    tail -c +$(($1 + 1)) "$out/audio.raw" 2>/dev/null | od -An -v -td2 -w2 |
        awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}
# A folder $2 with the program $1, its demo content, game and runtime.
copy_program() {
    local app
    app=$(dirname "$1")
    rm -rf "$2"
    mkdir -p "$2"
    cp "$1" "$app/game2.swf" "$app"/*.JPG "$app"/*.mp3 "$2/"
    cp -r "$app/ruffle" "$app/player" "$2/"
}
# A desktop in locale $1 (zh_CN.UTF-8, en_US.UTF-8 ...): LANG and LC_ALL
# name it. A locale the machine lacks is generated: as root into the
# system's archive, as a school's machine has it (one script at a time),
# otherwise into a folder of the test's own.
locale_known() { [ "$(env LC_ALL="$1" locale charmap 2>/dev/null)" = UTF-8 ]; }
desktop_locale() {
    if ! locale_known "$1"; then
        if [ "$(id -u)" = 0 ]; then
            flock /tmp/learn3a-e2e-locales.lock localedef -c -i "${1%%.*}" -f UTF-8 "$1" >>"$out/localedef.log" 2>&1 || true
        else
            mkdir -p "$out/locale"
            export LOCPATH="$out/locale"
            localedef -c -i "${1%%.*}" -f UTF-8 "$out/locale/$1" >>"$out/localedef.log" 2>&1 || true
        fi
        locale_known "$1" || { cat "$out/localedef.log" >&2; fail "the locale $1 could not be generated"; }
    fi
    export LANG=$1 LC_ALL=$1 LANGUAGE= 2>/dev/null  # this shell may not see a locale it generated
}
# A Chinese desktop: LANG=zh_CN.UTF-8.
chinese_desktop() {
    desktop_locale zh_CN.UTF-8
    export LC_ALL=
}
# A content folder $2 with the program $1, its content and runtime, and bad
# files: a zero-byte page, a truncated JPEG, a garbage MP3 and a missing clip.
make_bad_content() {
    copy_program "$1" "$2"
    : >"$2/1-2.JPG"                                        # zero bytes
    head -c 3000 "$(dirname "$1")/1-3.JPG" >"$2/1-3.JPG"   # truncated
    head -c 5000 /dev/urandom >"$2/word-1-3.mp3"           # garbage
    rm "$2/1-1-2.mp3"                                       # missing
}
# Bytes of sound the disk driver has written to $out/audio.raw so far.
size() { stat -c %s "$out/audio.raw" 2>/dev/null || echo 0; }
# Waits until the device has played $2 seconds more after byte $1 (44.1 kHz,
# stereo, 16 bits): time for a sound that must not come, on the program's
# own audio clock, which a loaded machine slows alike.
played_after() { [ "$(size)" -ge $(($1 + $(awk -v s="$2" 'BEGIN { print int(s * 44100) * 4 }'))) ]; }
wait_played() { wait_for "$2 s more of sound to be played" played_after "$1" "$2"; }
# The tones heard after byte offset $1 of the audio, one frequency each, in
# Hz rounded to 50 (silence between them splits them).
tones_after() {
    rm -rf "$out/pieces"
    mkdir -p "$out/pieces"
    tail -c +$(($1 + 1)) "$out/audio.raw" >"$out/pieces/all.raw"
    sox -t raw -r 44100 -c 2 -e signed -b 16 "$out/pieces/all.raw" "$out/pieces/piece.wav" \
        silence 1 0.02 2% 1 0.08 2% : newfile : restart 2>/dev/null || true
    for piece in $(ls "$out/pieces"/piece*.wav 2>/dev/null | sort -V); do
        [ "$(soxi -D "$piece")" \> 0.1 ] || continue
        # Zero crossings of the left channel over 0.15 s inside the tone.
        sox "$piece" -c 1 -t raw -e signed -b 16 - remix 1 trim 0.05 0.15 2>/dev/null | od -An -v -td2 -w2 |
            awk 'NR > 1 && (($1 >= 0) != (p >= 0)) {z++} {p = $1} END {printf "%d ", int(z / 0.3 / 50 + 0.5) * 50}'
    done
}
# Condition: the last $1 seconds the device played are silent, or it has
# played nothing yet.
quiet_for() {
    local now tail
    now=$(size)
    tail=$(awk -v s="$1" 'BEGIN { print int(s * 44100) * 4 }')
    [ "$now" -eq 0 ] || [ "$(loudest_after $((now > tail ? now - tail : 0)))" -lt 100 ]
}
# Waits until what is heard has been silent for a second and a half; given
# byte FROM, first until something was heard after it, so that a sound
# about to start is not taken for silence.
wait_quiet() {
    [ -z "${1:-}" ] || wait_for "a sound after byte $1" heard_after "$1" 100
    WAIT_SECONDS=30 wait_for "the sound to end" quiet_for 1.5
}
expect_tones() {  # expect_tones FROM "TONES" WHAT
    local heard
    wait_quiet "$1"
    heard=$(tones_after "$1")
    echo "$3: heard ${heard:-nothing}"
    [ "$heard" = "$2" ] || fail "$3: expected $2"
}
# A clip that is a tone of $1 Hz, 0.3 s between 0.15 s of silence each side,
# as MP3 file $2: what is heard of it says which clip played.
tone_mp3() {
    sox -V1 -n -r 22050 -c 1 -b 16 -t wav - synth 0.3 sine "$1" vol 0.5 pad 0.15 0.15 | lame --quiet - "$2" 2>/dev/null
}
# The eight words of folder $1 as tones, word-1-N.mp3 at 300 + 100 N Hz:
# the pitch heard says which word played.
tone_words() {
    for n in 1 2 3 4 5 6 7 8; do tone_mp3 $((300 + 100 * n)) "$1/word-1-$n.mp3"; done
}
# From the home screen just started: word study opened and its first unit
# picked; sets `home` and `words` to their windows.
open_first_unit() {
    home=$(wait_active "Tavimo系列软件")
    click "$home" $Form1_BitBtn1
    words=$(wait_active "单词学习")
    pick "$words" Form2_ComboBox1 0
}
# Error boxes the program has shown: each is also written to its log.
boxes() { grep -c '^learn3a.app: error box:' "$out/program.log" || true; }
box_logged() { [ "$(boxes)" -ge "$1" ]; }
last_box() { grep '^learn3a.app: error box:' "$out/program.log" | tail -1 | sed 's/^learn3a.app: error box: //'; }
# Expects one more error box (after $1 of them) with the text $2, shoots it
# as $3.png, dismisses it.
expect_box() {
    local before=$1 text=$2 shot=$3 box
    box=$(wait_window "learn3a")
    wait_for "the error box to be logged" box_logged $((before + 1))
    ! window_manager_runs || wait_for "the error box to be active" is_active "$box"
    import -window root "$out/$shot.png"
    [ "$(boxes)" -eq $((before + 1)) ] || fail "expected one error box, the log has $(($(boxes) - before))"
    [ "$(last_box)" = "$text" ] || fail "box text '$(last_box)', expected '$text'"
    echo "$shot: the box says \"$text\""
    xdotool windowactivate --sync "$box" key Return
    wait_gone "learn3a"
}

# The desktop is a pupil's: Chinese. A script whose checks read the
# program's English sets E2E_LOCALE=en_US.UTF-8 before sourcing this.
desktop_locale "${E2E_LOCALE:-zh_CN.UTF-8}"
export LC_ALL=

[ -n "${E2E_OWN_DISPLAY:-}" ] || start_display
