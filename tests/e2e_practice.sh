#!/bin/bash
# The practice tools as a pupil or a teacher with a presentation remote uses
# them, on the word study screen, heard through SDL's disk driver. The eight
# words are tones, word-1-N.mp3 at 300 + 100 N Hz (the screen's spots play
# them in another order: the fifth spot plays word-1-6.mp3), so what is heard
# says what played:
# - F5 reads the page through: the eight tones in the order of the
#   recordings, the spot being read outlined;
# - Esc in the middle of it silences it within an audio period, and so do a
#   left click on a bare part of the page, a new pick, 返回, minimizing and
#   closing the screen;
# - F5 pressed while a clicked word sounds still starts at the first word;
# - PageDown, PageDown, PageUp on a page just picked step through the spots:
#   tones 1, 2, 1;
# - F6 repeats the last clip three times, with pauses between;
# - F7 plays it at 0.75 of its speed, and pressed again at 0.5, at the same
#   pitch: the tone as high, 4/3 and then 2 times as long;
# - a right click on a word offers the practice menu, whose first entry
#   repeats that word;
# - with no practice in use the screen's pixels are as before;
# - a recording missing from the page: its box, and the reading ends there.
# Usage: e2e_practice.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

folder="$out/program"
copy_program "$program" "$folder"
tone_words "$folder"
cd "$folder"
rm -f "$out/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
open_first_unit
import -window "$words" "$out/before.png"

# F5: the page read through, in the order of the recordings.
from=$(size)
xdotool key F5
# The spot being read is outlined: red around one of the words.
red_pixels() {
    convert "$1" -fill black +opaque 'rgb(230,40,40)' -fill white -opaque 'rgb(230,40,40)' -format '%[fx:int(mean*w*h)]' info:
}
outlined() { import -window "$words" "$out/reading.png" && [ "$(red_pixels "$out/reading.png")" -gt 100 ]; }
wait_for "an outline around the spot being read" outlined
echo "the outline while reading: $(red_pixels "$out/reading.png") red pixels"
expect_tones "$from" "400 500 600 700 800 900 1000 1100 " "F5 reads the page through"

# Esc in the middle: silent within an audio period.
from=$(size)
xdotool key F5
wait_for "the reading to sound" heard_after "$from"
wait_played "$from" 0.8                     # into the reading
xdotool key Escape
stopped=$(size)
wait_played "$stopped" 1                    # time for a sound that must not come
# One period of the device (at most 4096 frames, 16 KiB) may still sound.
after=$(loudest_after $((stopped + 16384)))
echo "Esc: loudest sample more than a period after it: $after"
[ "$after" -lt 100 ] || fail "Esc did not silence the reading"

# Every other way a reading stops, each silent within an audio period: a
# left click on a bare part of the page, a new pick, 返回, minimizing and
# closing the screen. Each one leaves word study shown with unit 1 again.
reading_stopped_by() {  # WHAT COMMAND...
    local what=$1 from stopped after
    shift
    wait_quiet
    from=$(size)
    xdotool key F5
    wait_for "the reading to sound" heard_after "$from"
    wait_played "$from" 0.8
    "$@"
    stopped=$(size)
    wait_played "$stopped" 1
    after=$(loudest_after $((stopped + 16384)))
    echo "$what: loudest sample more than a period after it: $after"
    [ "$after" -lt 100 ] || fail "$what did not silence the reading"
}
reopen_words() {
    wait_gone "单词学习"
    xdotool windowactivate --sync "$home"
    open_first_unit
}
bare_click() { click "$words" 100 430; }
new_pick() { pick "$words" Form2_ComboBox1 1 && pick "$words" Form2_ComboBox1 0; }
back() { click "$words" $Form2_BitBtn1 && reopen_words; }
minimize() { xdotool windowminimize --sync "$words" && wait_for "word study minimized" has_state "$words" HIDDEN && reopen_words; }
close_screen() { xdotool windowactivate --sync "$words" key --clearmodifiers alt+F4 && reopen_words; }
reading_stopped_by "a left click on the bare page" bare_click
reading_stopped_by "a new pick" new_pick
reading_stopped_by "返回" back
reading_stopped_by "minimizing" minimize
reading_stopped_by "closing" close_screen

# F5 at once after a click on a word: the word's end, which the reading
# brings, does not count as the end of the first spot read.
wait_quiet
from=$(size)
xdotool mousemove --window "$words" $word_spot3 click 1 key F5
expect_tones "$from" "400 500 600 700 800 900 1000 1100 " "F5 while a clicked word sounds"

# PageDown, PageDown, PageUp, from a page picked anew (no spot outlined).
pick "$words" Form2_ComboBox1 0
from=$(size)
xdotool key Next
wait_quiet "$from"
next=$(size)
xdotool key Next
wait_quiet "$next"
next=$(size)
xdotool key Prior
wait_quiet "$next"
expect_tones "$from" "400 500 400 " "PageDown, PageDown, PageUp"

# F6: the last clip three times.
from=$(size)
xdotool key F6
expect_tones "$from" "400 400 400 " "F6 repeats"

# F7, and F7 again: the same tone, slower, measured against the clip played
# as recorded (PageUp on the first spot plays it again).
loud_seconds_after() {  # seconds of the left channel over a tenth of full scale
    tail -c +$(($1 + 1)) "$out/audio.raw" | od -An -v -td2 -w4 |
        awk '{v = $1 < 0 ? -$1 : $1; if (v > 3277) n++} END {printf "%.3f", n / 44100}'
}
from=$(size)
xdotool key Prior
expect_tones "$from" "400 " "PageUp on the first spot"
recorded=$(loud_seconds_after "$from")
for speed in 0.75 0.5; do
    from=$(size)
    xdotool key F7
    expect_tones "$from" "400 " "F7 (at $speed)"
    slowed=$(loud_seconds_after "$from")
    ratio=$(awk -v a="$slowed" -v b="$recorded" 'BEGIN {printf "%.2f", a / b}')
    echo "F7 at $speed: ${slowed} s of tone, ${recorded} s as recorded: $ratio times as long"
    awk -v r="$ratio" -v s="$speed" 'BEGIN {exit !(r > 1 / s * 0.9 && r < 1 / s * 1.1)}' ||
        fail "F7 at $speed lasted $ratio times as long, not $(awk -v s="$speed" 'BEGIN {print 1 / s}')"
done

# Esc with nothing running, and the screen as before once the outline is
# gone (a new pick).
pick "$words" Form2_ComboBox1 0
# The selector's text caret blinks: the screen is as before at some moment
# of its blinking, not at every one.
as_before() {
    import -window "$words" "$out/after.png" &&
        [ "$(compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1 || true)" = 0 ]
}
within 5 as_before || true
differ=$(compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1 || true)
echo "pixels differing from before any practice: $differ"
[ "$differ" = 0 ] || fail "the screen's pixels changed"

# A right click on the first word: its menu's first entry repeats it.
xdotool mousemove --window "$words" $word_spot1 click 3
menu_shown() { xdotool search --onlyvisible --classname '^learn3a$' 2>/dev/null | grep -qvx "$words\|$home"; }
wait_for "a menu on a right click on a word" menu_shown
import -window root "$out/menu.png"
from=$(size)
xdotool key Down Return
expect_tones "$from" "400 400 400 " "the menu's \"repeat\" on the first word ($out/menu.png)"

# A clip that cannot be played brings its box and ends the reading there.
rm "$folder/word-1-4.mp3"
wait_quiet
from=$(size)
n=$(boxes)
xdotool key F5
expect_box "$n" "找不到声音文件 word-1-4.mp3." missing-clip
wait_quiet "$from"
expect_tones "$from" "400 500 600 " "F5 with the fourth recording missing"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
