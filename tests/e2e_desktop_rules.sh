#!/bin/bash
# The program as a desktop holds it, under Xvfb with openbox, driven with
# xdotool and read back from window properties, the stacking order and
# screenshots:
# - an error box minimized comes straight back, and after a click on the
#   home screen the box is on top and active;
# - minimizing the home screen with two screens shown minimizes all three;
#   restoring it brings them back in their stacking order, the one that was
#   active active again;
# - typing into a selector's open list completes as with the list closed:
#   "3" then Enter shows the first text page (not the list's own pick of
#   page 1-2), "第1" then Enter the first unit, whose words sound.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

content="$out/content"
make_bad_content "$program" "$content"
cd "$content"
rm -f "$out/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")

states() { xprop -id "$1" _NET_WM_STATE | sed 's/.*= //; s/_NET_WM_STATE_//g'; }
hidden() { states "$1" | grep -q HIDDEN; }
active() { xdotool getactivewindow 2>/dev/null || true; }

# 1. The error box cannot be lost.
click "$home" $Form1_BitBtn1
words=$(wait_active "单词学习")
pick "$words" Form2_ComboBox1 0
click "$words" $word_spot3                                # word-1-3.mp3: garbage
box=$(wait_window "learn3a")
wait_for "the error box to be active" is_active "$box"
xdotool windowminimize "$box"
sleep 1                                                    # time for the box to stay minimized, were it wrong
echo "box minimized: its states now '$(states "$box")'"
! hidden "$box" || fail "the minimized error box stayed minimized"
click "$home" 500 300
sleep 0.5                                                  # time for the screen to come up, were it wrong
import -window root "$out/box-after-click.png"
echo "after a click on the home screen: stacking $(stacking), active $(active)"
on_top "$box" || fail "the error box is not on top after a click on the home screen"
[ "$(active)" = "$box" ] || fail "the error box is not active after a click on the home screen"
xdotool windowactivate --sync "$box" key Return
wait_gone "learn3a"
click "$words" $Form2_BitBtn1                             # 返回
wait_gone "单词学习"

# 2. One program to minimize.
click "$home" $Form1_BitBtn1
words=$(wait_active "单词学习")
xdotool windowactivate --sync "$home"
click "$home" $Form1_BitBtn2
pages=$(wait_active "课文点读")
before=$(stacking)
was_active=$(active)
echo "three screens shown: stacking $before, active $was_active"
xdotool windowminimize "$home"
for w in "$home" "$words" "$pages"; do wait_for "window $w minimized with the home screen" hidden "$w"; done
echo "home screen minimized: all three minimized"
xdotool windowactivate "$home" 2>/dev/null || true       # as the taskbar entry restores it
for w in "$home" "$words" "$pages"; do wait_for "window $w restored with the home screen" has_no_state "$w" HIDDEN; done
echo "home screen restored: stacking $(stacking), active $(active)"
[ "$(stacking)" = "$before" ] || fail "the stacking order changed"
[ "$(active)" = "$was_active" ] || fail "the screen that was active is not active again"

# 3. Typing into an open list. The first text page as the mouse picks it
# (the page area alone: the selector's text differs, as typing selects the
# completed part)...
page=$(area_around "$Form3_Image1")
shoot_area "$pages" "$page" "$out/no-page.png"
pick "$pages" Form3_ComboBox1 0
wait_for "the first text page to show" area_differs "$pages" "$page" "$out/no-page.png"
shoot_area "$pages" "$page" "$out/page-by-mouse.png"
pick "$pages" Form3_ComboBox1 3                        # another page first
wait_for "another text page to show" area_differs "$pages" "$page" "$out/page-by-mouse.png"
# ... and as typed into the open list.
open_list "$pages" Form3_ComboBox1
xdotool type --delay 100 3
xdotool key Return
WAIT_SECONDS=5 wait_for "typing \"3\" and Enter in the open list to show the first text page" \
    area_is "$pages" "$page" "$out/page-by-mouse.png"
echo "text page typed into the open list: the page picked with the mouse"
click "$pages" $Form3_BitBtn1
wait_gone "课文点读"

# The screen still shows the first unit: the pick is heard, not seen. The
# click comes after the keys in the program's queue.
xdotool windowactivate --sync "$words"
open_list "$words" Form2_ComboBox1
keyboard_with "第1"
xdotool type --delay 150 "第1"
xdotool key Return
size=$(stat -c %s "$out/audio.raw" 2>/dev/null || echo 0)
click "$words" $word_spot1
wait_for "the first word to sound" heard_after "$size"
loud=$(loudest_after "$size")
echo "unit typed into the open list, then the first word clicked: loudest sample $loud"
[ "$loud" -gt 1000 ] || fail "after \"第1\" and Enter in the open list the first word is silent"
kill "$pid"
