#!/bin/bash
# Rough use: thousands of random clicks, key presses and selector picks over
# all screens, in a content folder with a zero-byte page, a truncated JPEG, a
# garbage MP3 and a missing clip; every error box is dismissed. The program
# must never crash or hang, every bad file must have been reached, and its
# resident size at the end must be within 10% of what it was after the first
# minute. Usage: rough_use.sh PROGRAM OUT [ACTIONS [no-memory-check]]
set -euo pipefail
program=$(realpath "$1")
actions=${3:-3000}
memory_check=${4:-yes}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
fail() { import -window root "$out/failure.png" 2>/dev/null || true; echo "FAIL: $*"; exit 1; }
rm -f "$out/actions.log"
start_openbox

content="$out/content"
make_bad_content "$program" "$content"

# What the program plays goes down a pipe that is read and dropped: newer
# SDLs write their disk device only to a regular file or a pipe, and a file
# would grow with every second of sound. The reader holds the pipe open for
# writing too, so it never ends when the program closes its device.
rm -f "$out/speaker"
mkfifo "$out/speaker"
cat <>"$out/speaker" >/dev/null &
drain=$!
trap 'kill $pid $drain $wm $xvfb 2>/dev/null || true; [ -z "$xvfb" ] || wait $xvfb 2>/dev/null || true' EXIT

cd "$content"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/speaker" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")

# xdotool with a time limit: --sync waits for good when a window cannot be activated.
xdo() { timeout 5 xdotool "$@"; }
rss() { awk '/VmRSS/ {print $2}' /proc/$pid/status; }
alive() {
    kill -0 "$pid" 2>/dev/null && return
    wait "$pid" && rc=0 || rc=$?
    fail "the program ended with code $rc after $i actions (see $out/program.log)"
}
screens_shown() {
    mapfile -t windows < <(xdo search --onlyvisible --name "^(Tavimo系列软件|单词学习|课文点读|边学边玩)\$" 2>/dev/null)
    [ ${#windows[@]} -gt 0 ]
}
boxes=0
dismiss_boxes() {
    local box
    for box in $(xdo search --onlyvisible --name "^learn3a\$" 2>/dev/null); do
        xdo windowactivate --sync "$box" 2>/dev/null || continue
        [ "$(xdo getactivewindow 2>/dev/null)" = "$box" ] && xdo key Return
        boxes=$((boxes + 1))
    done
}
shown_id() { xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
raise() { xdo windowactivate --sync "$1" 2>/dev/null; }
at() { xdo mousemove --window "$1" "$2" "$3" click "${4:-1}" 2>/dev/null || true; }
# The screen with this title, opened from the home screen when it is hidden.
screen() {
    local w
    w=$(shown_id "$1")
    if [ -z "$w" ]; then
        raise "$home" || return 1
        at "$home" "$2" "$3"
        within 3 shown "$1" || true             # a box may keep it from opening
        w=$(shown_id "$1")
    fi
    [ -n "$w" ] && raise "$w" && echo "$w"
}
# A pick from a selector's list: open it with F4, go to entry N, take it.
pick_by_keys() {
    local w=$1 x=$2 y=$3 n=$4
    at "$w" "$x" "$y"
    xdo key F4 Home 2>/dev/null || return 0
    [ "$n" -gt 0 ] && xdo key --repeat "$n" Down 2>/dev/null
    xdo key Return 2>/dev/null || true
}
# Still answers: a screen hides on "返回" and comes back from the home screen.
# A box that a last action brings (or another screen the program raises
# meanwhile) may take the press, as it would a pupil's, who presses again.
probe() {
    local w
    dismiss_boxes
    w=$(screen "单词学习" $Form1_BitBtn1) || fail "the word study screen did not open after $i actions"
    back_pressed() {
        dismiss_boxes
        raise "$w" && at "$w" $Form2_BitBtn1
        within 2 gone "单词学习"
    }
    within 20 back_pressed || fail "no answer to \"返回\" after $i actions"
}

# Hot spots of the word page and of the text pages.
word_spots=("$word_spot1" "$word_spot2" "$word_spot3" "$word_spot4" "$word_spot5" "$word_spot6" "$word_spot7"
            "$word_spot8")
text_spots=("$page1_spot1" "$page1_spot2" "$page2_spot1" "$page2_spot2" "$page3_spot1" "$page3_spot2"
            "$page4_spot1" "$page4_spot2")
game_buttons=("$Form4_BitBtn1" "$Form4_BitBtn2" "$Form4_BitBtn3" "$Form4_BitBtn4" "$Form4_BitBtn5" "$Form4_BitBtn6")
keys=(Tab Return space Escape Up Down BackSpace Home End 3 a F4 shift+Tab ctrl+a alt+Down)

eval "$(xdo getwindowgeometry --shell "$home")"
read -r exit_x exit_y <<<"$Form1_BitBtn4"  # the middle of "退出程序"
exit_x=$((X + exit_x)); exit_y=$((Y + exit_y))
RANDOM=7
start=$(date +%s)
first_minute=
for ((i = 0; i < actions; i++)); do
    alive
    dismiss_boxes
    [ $((i % 250)) -eq 249 ] && probe
    # As one screen gives way to another, the window manager may map the new
    # one a moment after the old one went, and none is shown meanwhile.
    if ! within 10 screens_shown; then within 1 ended "$pid" || true; alive; fail "no screen shown after $i actions"; fi
    w=${windows[RANDOM % ${#windows[@]}]}
    kind=$((RANDOM % 20))
    echo "$i $kind $w" >>"$out/actions.log"
    case $kind in
        0|1|2|3|4|5|6|7|8)  # anywhere on a shown screen, but not on the home screen's "退出程序"
            x=$((RANDOM % 990)); y=$((RANDOM % 680))
            eval "$(xdo getwindowgeometry --shell "$w" 2>/dev/null)" || continue
            sx=$((X + x)); sy=$((Y + y))
            if [ $sx -ge $((exit_x - 90)) ] && [ $sx -le $((exit_x + 90)) ] &&
               [ $sy -ge $((exit_y - 45)) ] && [ $sy -le $((exit_y + 45)) ]; then
                continue
            fi
            if [ $((RANDOM % 4)) = 0 ]; then at "$w" $x $y "--repeat 2 1"; else at "$w" $x $y; fi ;;
        9|10|11|12)
            # Return and space could press the home screen's "退出程序" once Tab reached it.
            key=${keys[RANDOM % ${#keys[@]}]}
            [ "$w" = "$home" ] && { [ "$key" = Return ] || [ "$key" = space ]; } && key=Tab
            if raise "$w" && [ "$(xdo getactivewindow 2>/dev/null)" = "$w" ]; then
                xdo key --clearmodifiers "$key" 2>/dev/null || true
            fi ;;
        13|14)
            if w=$(screen "单词学习" $Form1_BitBtn1); then
                pick_by_keys "$w" $Form2_ComboBox1 $((RANDOM % 3))
                at "$w" ${word_spots[RANDOM % 8]}
            fi ;;
        15|16|17)
            if w=$(screen "课文点读" $Form1_BitBtn2); then
                n=$((RANDOM % 5))
                pick_by_keys "$w" $Form3_ComboBox1 $n
                [ $n -lt 4 ] && at "$w" ${text_spots[n * 2 + RANDOM % 2]}
            fi ;;
        18) w=$(screen "边学边玩" $Form1_BitBtn3) && at "$w" ${game_buttons[RANDOM % 6]} || true ;;
        19) w=$(screen "单词学习" $Form1_BitBtn1) && at "$w" ${word_spots[RANDOM % 8]} || true ;;
    esac
    if [ -z "$first_minute" ] && [ $(( $(date +%s) - start )) -ge 60 ]; then first_minute=$(rss); fi
done
sleep 2                                     # boxes the last actions bring (a game may animate: no settling to wait for)
dismiss_boxes
alive
end_rss=$(rss)
[ -n "$first_minute" ] || first_minute=$end_rss
echo "actions: $actions in $(( $(date +%s) - start )) s, error boxes dismissed: $boxes"
echo "RSS after the first minute: $first_minute KiB, at the end: $end_rss KiB"
echo "error boxes seen:"
grep -o 'error box:.*' "$out/program.log" | sort | uniq -c
for expected in 'word-1-3.mp3 既不是 MP3 也不是 WAV 录音' '找不到声音文件 1-1-2.mp3' 'JPEG error'; do
    grep -q "error box:.*$expected" "$out/program.log" || fail "no error box for: $expected"
done
if [ "$memory_check" = yes ]; then
    awk -v a="$first_minute" -v b="$end_rss" 'BEGIN { exit !(b <= a * 1.10) }' || fail "resident size grew by more than 10%"
fi
# The home screen's exit still ends it normally.
raise "$home" || true
click "$home" $Form1_BitBtn4
WAIT_SECONDS=5 wait_for "the program to end" ended "$pid"
wait "$pid" && rc=0 || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
echo "PASS"
