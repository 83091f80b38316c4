#!/bin/bash
# Word study with a keyboard alone and Orca as the screen reader, on a
# Chinese desktop. Orca is started by the script with its debug log, whose
# SPEECH OUTPUT lines are what it says; the words are tones heard through
# SDL's disk driver, the microphone a recording of a voice:
# - PageDown says the word it plays ("单词 1") and leaves the keyboard focus
#   where it was (the selector's text, for AT-SPI and for the keys: Shift+Tab
#   then goes to 返回, which Orca says); no word is focused;
# - the Menu key and Shift+F10 open the practice menu, in the tree, and Orca
#   reads its first entry;
# - F8's stages are spoken: 请听……, 请跟着说：麦克风正在听, then what to do;
# - F5 reads the page through with nothing spoken over the recordings;
# - a new unit typed into the selector after practising is spoken.
# Usage: e2e_screen_reader.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox
chinese_desktop

eval "$(dbus-launch --sh-syntax)"
bus=$DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/atspi.log" 2>&1 &
a11y=$!
pid='' orca=''
trap 'kill $pid $orca $a11y $bus $wm $xvfb 2>/dev/null || true' EXIT
# A desktop with a screen reader on says so on the bus.
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true

# Orca, its log written line by line, as one of this script's own: not
# refused for another user's Orca on the machine (each has its own buses).
# Its speech stays on, as a pupil has it (newer Orcas say nothing of a
# message with speech off), but it is given no speech server to start and
# leave behind: it logs what it would say.
sed -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
    -e 's/^    if otherOrcas():/    if False:/' \
    -e 's/^from orca import settings$/&\nsettings.speechFactoryModules = []\nsettings.speechServerFactory = ""/' \
    /usr/bin/orca >"$out/orca-e2e"
grep -q 'buffering=1' "$out/orca-e2e" && grep -q '^    if False:' "$out/orca-e2e" &&
    grep -q '^settings.speechServerFactory = ""' "$out/orca-e2e" ||
    fail "this Orca's launcher is not the one the script knows"
rm -rf "$out/orca-prefs"; mkdir "$out/orca-prefs"  # a pupil's first start: the default settings
: >"$out/orca.log"
/usr/bin/python3 "$out/orca-e2e" --debug --debug-file="$out/orca.log" -u "$out/orca-prefs" -d braille -d key-echo \
    >"$out/orca.out" 2>&1 &
orca=$!
orca_ready() {
    kill -0 "$orca" 2>/dev/null || fail "Orca ended: $(tail -3 "$out/orca.out")"
    grep -q -E 'ORCA: Starting (registry|Atspi main event loop)' "$out/orca.log"  # Orca 43; Orca 48
}
WAIT_SECONDS=60 wait_for "Orca to start" orca_ready

folder="$out/program"
copy_program "$program" "$folder"
tone_words "$folder"
sox -V1 -n -r 44100 -c 1 -b 16 -e signed -t raw "$out/voice.raw" synth 1 sine 300 vol 0.5 pad 1.6 2
cd "$folder"
rm -f "$out/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" SDL_DISKAUDIOFILEIN="$out/voice.raw" ./learn3a \
    >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")

# What Orca says from line $1 of its log on, one utterance a line.
said_from() { tail -n +"$1" "$out/orca.log" | { grep -o "SPEECH OUTPUT: '[^']*'" || true; } | sed "s/^SPEECH OUTPUT: '//; s/'$//"; }
line_now() { echo $(($(wc -l <"$out/orca.log") + 1)); }
says() { said_from "$1" | grep -qF -- "$2"; }
expect_said() {  # expect_said FROM TEXT WHAT
    wait_for "Orca to say \"$2\" ($3)" says "$1" "$2"
    echo "$3: Orca says \"$(said_from "$1" | grep -F -- "$2" | head -1)\""
}
focus() { /usr/bin/python3 "$here/a11y_spots.py" focus; }

keyboard_with "第12"
xdotool key space                                   # 单词学习, focused on the home screen
words=$(wait_active "单词学习")
xdotool key Tab                                     # the selector
xdotool key ctrl+a
xdotool type --delay 150 "第1"
wait_for "the word page" page_shown "$words" "$Form2_Image1_rect" "$PWD/word-1.JPG" "$out/typed.png"

# PageDown: the word said and played; the focus stays on the selector.
wait_quiet
from=$(size) at=$(line_now)
xdotool key Next
expect_said "$at" "单词 1" "PageDown"
expect_tones "$from" "400 " "PageDown"
! said_from "$at" | grep -q "单词 1 按钮" || fail "Orca was told the word has the focus"
focus >"$out/focus.txt"
! grep -q '^push button 单词' "$out/focus.txt" || fail "a word reports the focus: $(cat "$out/focus.txt")"
grep -q '^text\|^combo box' "$out/focus.txt" || fail "the focus is not on the selector: $(cat "$out/focus.txt")"
at=$(line_now)
xdotool key shift+Tab
expect_said "$at" "返回" "Shift+Tab after PageDown (the keys went on from the selector)"
# (Keys pass through the screen reader first: each waits for the last one's effect.)
at=$(line_now)
xdotool key Tab
expect_said "$at" "组合框" "Tab back to the selector"

# The practice menu from the keyboard, read by Orca, in the tree.
menus() { xdotool search --onlyvisible --classname '^learn3a$' 2>/dev/null | grep -cvx "$words\|$home" || true; }
no_menu() { [ "$(menus)" = 0 ]; }
for key in Menu shift+F10; do
    at=$(line_now)
    xdotool key "$key"
    expect_said "$at" "复读三遍" "$key"
    /usr/bin/python3 "$here/a11y_spots.py" tree >"$out/tree-menu.txt"
    grep -q 'menu item "复读三遍' "$out/tree-menu.txt" || fail "the menu is not in the tree ($out/tree-menu.txt)"
    at=$(line_now)
    xdotool key Escape
    wait_for "the menu to close" no_menu
    expect_said "$at" "组合框" "Esc, the focus back on the selector"
done

# F8: each stage said, in order.
at=$(line_now)
xdotool key F8
expect_said "$at" "请听" "F8, the word played"
expect_said "$at" "请跟着说：麦克风正在听" "F8, the pupil's turn"
WAIT_SECONDS=20 expect_said "$at" "按 F8 再试一次" "F8, done"
said_from "$at" | grep -n '请听\|请跟着说\|再试一次\|听一听' >"$out/stages.txt" || true
echo "F8's stages as Orca said them:"; sed 's/^/    /' "$out/stages.txt"
xdotool key Escape
wait_gone "跟读"

# F5: nothing said from the first recording's start to the last one's end.
wait_quiet
from=$(size) at=$(line_now)
xdotool key F5
expect_tones "$from" "400 500 600 700 800 900 1000 1100 " "F5"
said_from "$at" >"$out/said-in-reading.txt"
echo "said while F5 read the page: $(wc -l <"$out/said-in-reading.txt") utterances"
[ ! -s "$out/said-in-reading.txt" ] || fail "Orca spoke during the reading: $(tr '\n' '|' <"$out/said-in-reading.txt")"

# After practising, another unit typed in is said.
at=$(line_now)
xdotool key ctrl+a
xdotool type --delay 150 "第2"
expect_said "$at" "第2单元" "a new unit typed in after practising"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
