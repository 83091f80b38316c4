#!/bin/bash
# Chinese typed into the word study selector with an input method, as a
# pupil types it: fcitx5 with pinyin, on its own session bus, under Xvfb
# with openbox. 第 committed by the input method (by its code, so that no
# dictionary's order of candidates matters) fills in 第1单元: the page shows,
# a word sounds; "1" keeps it with 单元 selected; "danyuan" is composed in
# place, its candidates shown and staying, and a space commits 单元, which
# goes through the same completion: 第1单元 stays, and a word still sounds.
# Then the text part is emptied, one Backspace more pressed, and 第
# committed fills in 第1单元 again: the extra Backspace leaves nothing behind.
# Usage: e2e_input_method.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

# The input method's own settings and session bus, apart from the user's.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config"
rm -rf "$HOME"
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
eval "$(dbus-launch --sh-syntax)"
bus=$DBUS_SESSION_BUS_PID
fcitx5 >"$out/fcitx5.log" 2>&1 &
im=$!
trap 'kill $pid $im $bus $wm $xvfb 2>/dev/null || true' EXIT
fcitx5_answers() { fcitx5-remote >/dev/null 2>&1; }
wait_for "fcitx5 to start" fcitx5_answers

cd "$(dirname "$program")"
rm -f "$out/audio.raw"
QT_IM_MODULE=fcitx SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")
click "$home" $Form1_BitBtn1
words=$(wait_active "单词学习")

# The candidate window of the input method, shown or not.
candidates_shown() { xdotool search --onlyvisible --class '^fcitx' >/dev/null 2>&1; }
candidates_gone() { ! candidates_shown; }
wait_candidates() { WAIT_SECONDS=5 wait_for "candidates while composing ($1)" candidates_shown; }
# Commits the first candidate and waits until the candidates are gone.
commit() {
    xdotool key space
    WAIT_SECONDS=5 wait_for "the candidates to go after the commit" candidates_gone
}
# A click on the first word that must be heard within two seconds.
expect_word_sounds() {
    local size
    size=$(size)
    click "$words" $word_spot1
    WAIT_SECONDS=2 wait_for "$1: the first word to sound (no unit in the selector?)" heard_after "$size"
    echo "$1: the first word sounds"
}

# The text part, its prompt selected, pinyin switched on.
read -r x y <<<"$Form2_ComboBox1"
xdotool mousemove --window "$words" $((x - 20)) "$y" click 1
xdotool key ctrl+a
# A slow machine gives the selector its input context, and fcitx5 its
# pinyin, some time after the click.
pinyin_on() { fcitx5-remote -o && fcitx5-remote -s pinyin && [ "$(fcitx5-remote -n)" = pinyin ]; }
wait_for "pinyin on in the selector" pinyin_on

# 第 through the input method's own commit: its code, then its candidate.
commit_di() {
    xdotool key ctrl+alt+shift+u
    xdotool type --delay 80 "u+7b2c"
    wait_candidates "$1"
    xdotool key alt+1
    WAIT_SECONDS=5 wait_for "the candidates to go after the commit" candidates_gone
}

commit_di composing-di
expect_word_sounds "第 committed"
xdotool type 1
xdotool type --delay 80 danyuan
wait_candidates composing-danyuan
sleep 0.3                                   # time for the composing to vanish, were it wrong
candidates_shown || fail "the composing of danyuan vanished"
import -window root "$out/composing-danyuan.png"
commit
expect_word_sounds "单元 committed into the filled-in part"

xdotool key ctrl+a BackSpace BackSpace
commit_di composing-after-backspace
expect_word_sounds "第 committed after an extra Backspace"
echo "PASS"
