#!/bin/bash
# 跟读 as a pupil uses it on the word study screen, the microphone being
# SDL's disk driver reading a recording (through a link, so each F8 hears
# what the link points to then). The word is a tone of 880 Hz, the pupil's
# voice a tone of 300 Hz half a second after the word:
# - a click on the word, then F8: the word plays, the window shows the red
#   sign that the microphone listens, then the word and the pupil's voice
#   play one after the other (880, 880, 300 Hz heard), and both voices are
#   drawn, each with its pitch line; Esc closes the window;
# - the window lies wholly on the display, beside the page;
# - a microphone that hears only silence, and one that is not there: one
#   box each with its message; without a microphone nothing plays and no
#   window opens.
# Usage: e2e_follow_reading.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

folder="$out/program"
copy_program "$program" "$folder"
sox -V1 -n -r 22050 -c 1 -b 16 -t wav - synth 0.8 sine 880 vol 0.5 pad 0.15 0.15 | lame --quiet - "$folder/word-1-1.mp3"
# The microphone runs from F8 on: the pupil speaks half a second after the
# word (1.1 s) has ended.
sox -V1 -n -r 44100 -c 1 -b 16 -e signed -t raw "$out/voice.raw" synth 1 sine 300 vol 0.5 pad 1.6 2
ln -sfn "$out/voice.raw" "$out/microphone"
cd "$folder"
rm -f "$out/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" SDL_DISKAUDIOFILEIN="$out/microphone" \
    ./learn3a >"$out/program.log" 2>&1 &
pid=$!
open_first_unit

# Pixels of window $1 within $2 of the colour $3 $4 $5 (red, green, blue), counted.
pixels_like() {
    import -window "$1" -depth 8 rgb:- 2>/dev/null | od -An -v -tu1 -w3 |
        awk -v r="$3" -v g="$4" -v b="$5" -v t="$2" \
            'function d(x, y) {return x > y ? x - y : y - x}
             d($1, r) <= t && d($2, g) <= t && d($3, b) <= t {n++} END {print n + 0}'
}
# Condition: $1 (a command) prints a number above $2.
above() { [ "$($1)" -gt "$2" ]; }

from=$(size)
click "$words" $word_spot1                  # hello: the word first played by a click
wait_quiet "$from"
from=$(size)
xdotool key F8
compare=$(wait_window "跟读")
listening() { pixels_like "$compare" 30 208 16 16; }
wait_for "the red sign that the microphone listens" above listening 30
import -window root "$out/listening.png"
echo "F8: the window shows the red sign while the microphone listens ($(listening) red pixels)"
read -r wx wy ww wh <<<"$(outer_rect "$compare")"
read -r cx cy _ _ <<<"$(client_rect "$words")"
read -r il it iw ih <<<"$Form2_Image1_rect"
pl=$((cx + il)) pt=$((cy + it)) pr=$((cx + il + iw)) pb=$((cy + it + ih))
echo "the window at ${ww}x${wh}+${wx}+${wy} on 1280x1024, the page at ${iw}x${ih}+${pl}+${pt}"
[ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + ww)) -le 1280 ] && [ $((wy + wh)) -le 1024 ] ||
    fail "the window is not wholly on the display"
[ "$wx" -ge "$pr" ] || [ "$wy" -ge "$pb" ] || [ $((wx + ww)) -le "$pl" ] || [ $((wy + wh)) -le "$pt" ] ||
    fail "the window lies over the page"
tones_heard() { tones_after "$from" | wc -w; }
WAIT_SECONDS=20 wait_for "the word, the word again and the pupil's voice" above tones_heard 2
wait_quiet
heard=$(tones_after "$from")
echo "F8: heard $heard"
[ "$heard" = "900 900 300 " ] || fail "expected the word, the word again and the pupil's voice"
model_line() { pixels_like "$compare" 12 30 90 210; }
pupil_line() { pixels_like "$compare" 12 224 60 30; }
import -window root "$out/compared.png"
[ "$(model_line)" -gt 100 ] && [ "$(pupil_line)" -gt 100 ] ||
    fail "the pitch lines are not drawn ($(model_line) blue, $(pupil_line) orange pixels)"
[ "$(listening)" -eq 0 ] || fail "the red sign stayed after listening"
echo "both voices drawn with their pitch lines ($(model_line) blue, $(pupil_line) orange pixels)"
xdotool key Escape
wait_gone "跟读"
echo "Esc closed the window"

# A microphone that hears nothing.
# (a file: SDL 3's disk driver, under Debian 13's SDL 2, takes no device)
head -c $((10 * 44100 * 2)) /dev/zero >"$out/silence.raw"
ln -sfn "$out/silence.raw" "$out/microphone"
n=$(boxes)
xdotool key F8
expect_box "$n" "麦克风没有录到声音。请检查麦克风是否已连接、已打开、没有静音，然后再试一次。." silent-microphone
wait_gone "跟读"

# No microphone at all: the box at once; nothing plays, no window opens.
ln -sfn "$out/no-such-microphone" "$out/microphone"
wait_quiet
from=$(size)
n=$(boxes)
xdotool key F8
box=$(wait_window "learn3a")
[ "$(boxes)" -eq $((n + 1)) ] && last_box | grep -q "^没有可用的麦克风（.*）。请连接麦克风，或允许本程序使用麦克风，然后再试一次。.$" ||
    fail "no microphone: the box says '$(last_box)'"
echo "no microphone: the box says \"$(last_box)\""
[ -z "$(window_of "跟读")" ] || fail "the window opened without a microphone"
[ "$(loudest_after "$from")" -lt 100 ] || fail "something played without a microphone"
xdotool windowactivate --sync "$box" key Return
wait_gone "learn3a"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
