#!/bin/bash
# The practice additions leave the screen's own controls as they were, as a
# pupil meets them (the words and passages are tones, heard through SDL's
# disk driver, so what is heard says what played):
# - the outline shows while a step plays and goes when the word has ended;
#   Shift+F5 reads the page from the word stepped to;
#   a click on another word during a reading takes the outline away;
# - a right click on 返回 opens no menu; on the instructions and on the
#   selector's arrow only the control's own menu opens, once;
# - in the instructions PageDown moves the caret a page on (read through
#   AT-SPI) and plays nothing; PageDown with Shift, Ctrl or Alt plays nothing;
# - on text reading, after a page that failed to load, PageDown plays a
#   passage of the page still shown.
# Usage: e2e_practice_controls.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

eval "$(dbus-launch --sh-syntax)"
bus=$DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/atspi.log" 2>&1 &
a11y=$!
trap 'kill $pid $a11y $bus $wm $xvfb 2>/dev/null || true' EXIT

folder="$out/program"
copy_program "$program" "$folder"
tone_words "$folder"
for p in 1 2 3 4; do for q in 1 2; do tone_mp3 $((1300 + 200 * (2 * (p - 1) + q - 1))) "$folder/1-$p-$q.mp3"; done; done
cd "$folder"
rm -f "$out/audio.raw"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a \
    >"$out/program.log" 2>&1 &
pid=$!
open_first_unit

red_pixels() {
    convert "$1" -fill black +opaque 'rgb(230,40,40)' -fill white -opaque 'rgb(230,40,40)' -format '%[fx:int(mean*w*h)]' info:
}
outlined() { import -window "$words" "$out/shot.png" && [ "$(red_pixels "$out/shot.png")" -gt 100 ]; }
not_outlined() { import -window "$words" "$out/shot.png" && [ "$(red_pixels "$out/shot.png")" = 0 ]; }

# A step: outlined while its word plays, not once it has ended.
from=$(size)
xdotool key Next
wait_for "the stepped-to word outlined" outlined
wait_quiet "$from"
wait_for "the outline to go once the word ended" not_outlined
echo "PageDown: outlined while the word played, gone once it ended"

# Shift+F5, a presentation remote's "from the current slide": the reading
# starts at the word last stepped to (the second).
from=$(size)
xdotool key Next
wait_quiet "$from"
from=$(size)
xdotool key shift+F5
expect_tones "$from" "500 600 700 800 900 1000 1100 " "Shift+F5 after stepping to the second word"

# A click on another word in a reading: that word plays, not outlined.
from=$(size)
xdotool key F5
wait_for "the reading outlined" outlined
click "$words" $word_spot3                   # plays word-1-3
clicked=$(size)
wait_for "the clicked word to sound" heard_after "$clicked"
not_outlined || fail "an outline stayed over the page while the clicked word played"
wait_quiet "$clicked"
expect_tones "$clicked" "600 " "the clicked word"
echo "a click on a word in a reading: the word played, no outline left"

# Menus: none on 返回; the control's own, alone, on the instructions and on
# the selector's arrow (the practice menu opened first, its own came only
# once it closed).
menus() { xdotool search --onlyvisible --classname '^learn3a$' 2>/dev/null | grep -cvx "$words\|$home" || true; }
menu_open() { [ "$(menus)" -ge 1 ]; }
no_menu() { [ "$(menus)" = 0 ]; }
read -r sx sy sw _ <<<"$Form2_ComboBox1_rect"
for where in "the instructions:$Form2_Memo1" "the selector's arrow:$((sx + sw - 8)) $((sy + 12))"; do
    xdotool mousemove --window "$words" ${where#*:} click 3
    wait_for "a menu on ${where%%:*}" menu_open
    [ "$(menus)" = 1 ] || fail "$(menus) menus on ${where%%:*}"
    xdotool key Escape
    wait_for "the menu to close" no_menu
    sleep 1                                   # time for a second menu that must not come
    no_menu || fail "a second menu followed the first on ${where%%:*}"
    echo "a right click on ${where%%:*}: one menu, its own"
done
xdotool mousemove --window "$words" $Form2_BitBtn1 click 3
sleep 1                                       # time for a menu that must not come
no_menu || fail "a menu opened on a right click on 返回"
echo "a right click on 返回: no menu"

# The paging keys in the instructions page them; with a modifier they play nothing.
caret() { /usr/bin/python3 "$here/a11y_spots.py" caret "说明"; }
click "$words" $Form2_Memo1
xdotool key ctrl+Home
caret_at_start() { [ "$(caret)" = 0 ]; }
wait_for "the caret at the start of the instructions" caret_at_start
caret_moved() { [ "$(caret)" -gt 0 ]; }
wait_quiet
from=$(size)
xdotool key Next
wait_for "PageDown to move the caret in the instructions" caret_moved
echo "PageDown in the instructions: the caret at $(caret)"
xdotool key ctrl+Home
for key in shift+Next ctrl+Next alt+Next shift+Prior ctrl+Prior; do
    click "$words" $Form2_ComboBox1
    xdotool key "$key"
done
wait_played "$from" 1                         # time for a word that must not come
[ "$(loudest_after "$from")" -lt 100 ] || fail "a paging key in the instructions or with a modifier played a word"
echo "PageDown in the instructions, and the paging keys with Shift, Ctrl or Alt: nothing played"

# Text reading: page 1 shown, page 2's picture missing, PageDown plays a
# passage of page 1.
click "$words" $Form2_BitBtn1
wait_gone "单词学习"
xdotool windowactivate --sync "$home"
click "$home" $Form1_BitBtn2
pages=$(wait_active "课文点读")
pick "$pages" Form3_ComboBox1 0
mv 1-2.JPG 1-2.away
n=$(boxes)
pick "$pages" Form3_ComboBox1 1
box=$(wait_window "learn3a")
wait_for "the missing page's box to be logged" box_logged $((n + 1))
last_box | grep -q '1-2\.JPG' || fail "the box says '$(last_box)', not that 1-2.JPG is missing"
xdotool windowactivate --sync "$box" key Return
wait_gone "learn3a"
wait_quiet
from=$(size)
xdotool windowactivate --sync "$pages" key Next
expect_tones "$from" "1300 " "PageDown with page 2 missing, page 1 shown"
echo "PageDown after a page that failed to load: page 1's first passage, the page shown"
mv 1-2.away 1-2.JPG
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
