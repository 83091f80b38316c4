#!/bin/bash
# The real program under Xvfb with a window manager, used as a person would:
# the home screen comes up at its rectangle with its picture, the activity
# buttons show their screens, "返回" hides them, and both "退出程序" and
# Alt+F4 end the program with exit code 0. Screenshots land in $2.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
cd "$(dirname "$program")"
. "$here/e2e_lib.sh" "$2"
start_openbox
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

start_program() {
    ./learn3a >"$out/program.log" 2>&1 &
    pid=$!
    home=$(wait_active "Tavimo系列软件")
}
# The web engine's processes end with the program; on a cold machine that
# has taken more than 5 seconds, so a hang is only called after 20.
wait_exit() {
    local asked=${EPOCHREALTIME/./}
    WAIT_SECONDS=20 wait_for "the program to end" ended "$pid"
    echo "the program ended $(((${EPOCHREALTIME/./} - asked) / 1000)) ms after the request"
    wait "$pid" && rc=0 || rc=$?
    [ "$rc" = 0 ] || fail "exit code $rc"
}

start_program
# The outer rectangle, frame included, is the stored one.
eval "$(xdotool getwindowgeometry --shell "$home")"
import -window root "$out/home.png"
outer=$(outer_rect "$home")
echo "home screen's outer rectangle: $outer (stored: $Form1_bounds)"
[ "$outer" = "$Form1_bounds" ] || fail "the home screen's outer rectangle is $outer, stored $Form1_bounds"
[ -z "$(window_of "单词学习")" ] || fail "word study screen shown at start"
# The start picture is drawn inside Image1, not the screen's grey.
read -r px py <<<"$Form1_Image1"
[ "$(pixel "$out/home.png" $((X + px)) $((Y + py)))" != "srgb(212,208,200)" ] || fail "no start picture"

click "$home" $Form1_BitBtn1            # 单词学习
words=$(wait_active "单词学习")
import -window root "$out/words.png"
# One taskbar entry: the activity screens stay off the taskbar, the home screen is on it.
xprop -id "$words" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "word study screen on the taskbar"
! xprop -id "$home" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "home screen off the taskbar"
click "$words" $Form2_BitBtn1           # 返回
wait_gone "单词学习"

click "$home" $Form1_BitBtn2            # 课文点读
pages=$(wait_active "课文点读")
import -window root "$out/pages.png"
click "$pages" $Form3_BitBtn1           # 返回
wait_gone "课文点读"

click "$home" $Form1_BitBtn3            # 边玩边学
games=$(wait_active "边学边玩")
import -window root "$out/games.png"
click "$games" $Form4_BitBtn6           # 返回
wait_gone "边学边玩"

click "$home" $Form1_BitBtn4            # 退出程序
wait_exit

# Alt+F4 on the home screen ends the program as well, with a screen shown.
start_program
click "$home" $Form1_BitBtn1
# The new screen takes the focus a moment after it appears: Alt+F4 must not
# go to it, so the key is sent once the home screen is active again.
wait_active "单词学习" >/dev/null
xdotool windowactivate --sync "$home"
wait_for "the home screen to be active again" is_active "$home"
xdotool key --clearmodifiers alt+F4
wait_exit
