#!/bin/bash
# What the window manager and the X server show of the program, read back as
# a person meets it: the program copied under the name Learn.B.C (so its
# title is "Learn") and started with Qt's own command-line options, which it
# must ignore; the hand cursor's image over a hot spot; the taskbar label;
# which screen is active after a close box; a minimized screen shown again;
# and the error box's size and frame. Screenshots land in $3.
# Usage: e2e_window_rules.sh PROGRAM CURSOR_PROBE OUT
set -euo pipefail
program=$(realpath "$1")
probe=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$3"
start_openbox

# The program under another file name, beside its runtime, started from an
# empty folder: no page can be found there, which brings up the error box.
bin="$out/bin"
rm -rf "$bin" "$out/empty"
mkdir -p "$bin" "$out/empty"
cp "$program" "$bin/Learn.B.C"
ln -s "$(dirname "$program")/ruffle" "$bin/ruffle"
ln -s "$(dirname "$program")/player" "$bin/player"
cd "$out/empty"
"$bin/Learn.B.C" -qwindowtitle HACKED -reverse -style fusion -platform offscreen >"$out/program.log" 2>&1 &
pid=$!

active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
hex() { printf '0x%x' "$1"; }
wm_state() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }
active_is() { [ "$(active)" = "$(hex "$1")" ]; }
expect_active() { wait_for "$2: window $(hex "$1") active (it is $(active))" active_is "$1"; }
state_is() { [ "$(wm_state "$1")" = "$2" ]; }
hand_cursor() { "$probe" -o "$out/cursor.pam" 0,0 31,31 20,28 7,1 7,3 5,4 10,14 >"$out/cursor.txt" && grep -qx 'size 32x32 hot 7,1' "$out/cursor.txt"; }

# Command line: the options above must change nothing. The home screen keeps
# its caption, and "单词学习" stays on the right (not mirrored by -reverse).
home=$(wait_active "Tavimo系列软件")
[ -z "$(window_of HACKED)" ] || fail "-qwindowtitle retitled a screen"
click "$home" $Form1_BitBtn1                                     # 单词学习
words=$(wait_active "单词学习")
echo "command line: ignored"

# Taskbar label: every screen's icon name is the program title; WM_CLASS is
# what the desktop entry's StartupWMClass names.
for w in "$home" "$words"; do
    xprop -id "$w" _NET_WM_ICON_NAME | grep -qx '_NET_WM_ICON_NAME(UTF8_STRING) = "Learn"' ||
        fail "icon name: $(xprop -id "$w" _NET_WM_ICON_NAME)"
    xprop -id "$w" WM_ICON_NAME | grep -qx 'WM_ICON_NAME(STRING) = "Learn"' || fail "WM_ICON_NAME"
    xprop -id "$w" WM_CLASS | grep -qx 'WM_CLASS(STRING) = "Learn.B.C", "Learn"' ||
        fail "WM_CLASS: $(xprop -id "$w" WM_CLASS)"
done
xprop -id "$home" _NET_WM_NAME | grep -q '"Tavimo系列软件"' || fail "the home screen's caption changed"
echo "taskbar label: Learn on every screen, captions unchanged"

# The hand cursor over a hot spot (Image2 at its stored place):
# a black outline, a white inside, see-through around it, hot spot (7, 1).
xdotool mousemove --window "$words" $Form2_Image2
wait_for "the program's hand cursor (seen: $(head -1 "$out/cursor.txt" 2>/dev/null))" hand_cursor
convert "$out/cursor.pam" -scale 400% "$out/cursor.png"
cat "$out/cursor.txt"
grep -qx 'size 32x32 hot 7,1' "$out/cursor.txt" || fail "not the program's hand cursor"
for p in 0,0 31,31 20,28; do grep -qx "$p 00000000" "$out/cursor.txt" || fail "cursor pixel $p is not see-through"; done
for p in 7,1 5,4; do grep -qx "$p ff000000" "$out/cursor.txt" || fail "cursor pixel $p is not the black outline"; done
for p in 7,3 10,14; do grep -qx "$p ffffffff" "$out/cursor.txt" || fail "cursor pixel $p is not the white inside"; done
echo "hand cursor: outline black, inside white, around it see-through"

# Activation after a close box: home, then text reading, then word study on
# top. Closing word study activates text reading, the topmost still shown,
# and raises nothing; closing that activates the home screen.
xdotool windowactivate --sync "$home"
click "$home" $Form1_BitBtn2                                     # 课文点读
pages=$(wait_active "课文点读")
xdotool windowactivate --sync "$words"
expect_active "$words" "word study brought forward"
wait_for "word study on top of the stacking" on_top "$words"
order=$(stacking)
echo "stacking before the close: $order"
xdotool key --clearmodifiers alt+F4
wait_gone "单词学习"
expect_active "$pages" "after closing word study"
[ "$(stacking)" = "${order%, *}" ] || fail "the stacking changed: $(stacking)"
import -window root "$out/after-close.png"
xdotool key --clearmodifiers alt+F4
wait_gone "课文点读"
expect_active "$home" "after closing text reading"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "close box: the topmost screen still shown became active"

# A minimized screen, shown again from the home screen, comes back restored,
# raised and active.
click "$home" $Form1_BitBtn1                                     # 单词学习
words=$(wait_active "单词学习")
expect_active "$words" "word study shown"
xdotool windowminimize --sync "$words"
# The window manager sets the state a moment after the window is unmapped.
wait_for "word study minimized (Iconic)" state_is "$words" Iconic
xdotool windowactivate --sync "$home"
click "$home" $Form1_BitBtn1                                     # 单词学习
wait_for "word study restored (Normal)" state_is "$words" Normal
expect_active "$words" "word study shown again"
[ "$(stacking | sed 's/.*, //')" = "$(hex "$words")" ] || fail "word study is not on top"
echo "minimized screen: restored, on top and active"

# The error box: no page in this folder. It is wide enough for its title and
# text, and its frame offers no minimize or maximize.
pick "$words" Form2_ComboBox1 0                                          # 第1单元
box=$(wait_active "Learn")
import -window root "$out/error-box.png"
eval "$(xdotool getwindowgeometry --shell "$box")"
echo "error box: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -ge 320 ] || fail "the error box is only $WIDTH pixels wide"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the error box is no dialog"
# The box asks for no minimize or maximize function or button (Motif hints:
# flags, functions, decorations). Openbox by its own policy keeps a minimize
# button on every dialog, so of the window manager only maximize is checked.
read -r flags functions decorations _ < <(xprop -id "$box" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
echo "Motif hints: flags $flags functions $functions decorations $decorations"
(( (flags & 3) == 3 && (functions & 0x18) == 0 && (decorations & 0x60) == 0 )) ||
    fail "the error box asks for minimize or maximize"
! xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE || fail "the error box can be maximized"
xdotool windowactivate --sync "$box" key Return
wait_gone "Learn"
kill "$pid"
echo "PASS"
