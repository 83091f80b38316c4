#!/bin/bash
# Every word and passage reached with the keyboard alone, as a pupil who
# cannot use a mouse or a teacher with a presentation remote does: from the
# home screen, space on the focused button opens word study; Tab reaches the
# selector, typing 第1 fills in the unit, and PageDown eight times plays the
# eight words in the order of their recordings; Shift+Tab and space go back;
# Tab and space open text reading, and for each of its four pages, typed
# into the selector, PageDown twice plays its two passages. The clips are
# tones, word-1-N at 300 + 100 N Hz and passage P-Q at 1300 + 200 (2 (P - 1)
# + Q - 1) Hz, heard through SDL's disk driver and judged by pitch.
# Usage: e2e_keyboard_only.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

folder="$out/program"
copy_program "$program" "$folder"
tone_words "$folder"
for p in 1 2 3 4; do for q in 1 2; do tone_mp3 $((1300 + 200 * (2 * (p - 1) + q - 1))) "$folder/1-$p-$q.mp3"; done; done
cd "$folder"
rm -f "$out/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")

# The frequency of the tone heard after byte offset $1, rounded to 50 Hz,
# once it has sounded: zero crossings of the left channel in 0.15 s of it,
# from 0.05 s after it began.
tone_after() {
    local from=$1
    wait_for "a tone after byte $from" heard_after "$from" 3000
    wait_played "$(size)" 0.25
    tail -c +$((from + 1)) "$out/audio.raw" | od -An -v -td2 -w4 |
        awk 'BEGIN {s = -1} {v = $1 < 0 ? -$1 : $1; i++; if (s < 0 && v > 3000) s = i;
             if (s >= 0 && i > s + 2205 && i <= s + 2205 + 6615) {if ((($1 >= 0) != (p >= 0)) && i > s + 2206) z++; p = $1}}
             END {printf "%d", int(z / 0.3 / 50 + 0.5) * 50}'
}
heard=()
press_and_hear() {  # press_and_hear KEY...: the tone those keys start
    local from
    # The tone before has ended (each has silence around it): what follows
    # is the new one alone.
    wait_for "the tone before to end" quiet_for 0.1
    from=$(size)
    xdotool key "$@"
    heard+=("$(tone_after "$from")")
}

# Types $2 into the focused selector (its text replaced) and waits for
# window $1 to show page picture $3 in rectangle $4.
type_page() {
    xdotool key ctrl+a
    xdotool type --delay 150 "$2"
    wait_for "\"$2\" typed into the selector to show $(basename "$3")" page_shown "$1" "$4" "$3" "$out/typed.png"
}
keyboard_with "第1 3A第一单元第页"

xdotool key space                                   # "单词学习", where the focus starts
words=$(wait_active "单词学习")
xdotool key Tab                                     # from "返回" to the selector
type_page "$words" "第1" "$PWD/word-1.JPG" "$Form2_Image1_rect"
for _ in 1 2 3 4 5 6 7 8; do press_and_hear Next; done
echo "word study, PageDown eight times: ${heard[*]}"
[ "${heard[*]}" = "400 500 600 700 800 900 1000 1100" ] || fail "not every word in the order of its recordings"

xdotool key shift+Tab space                         # "返回"
wait_gone "单词学习"
xdotool key Tab space                               # "课文点读", next to "单词学习"
pages=$(wait_active "课文点读")
xdotool key Tab                                     # the selector
heard=()
for p in 1 2 3 4; do
    type_page "$pages" "3A第一单元第${p}页" "$PWD/1-$p.JPG" "$Form3_Image1_rect"
    press_and_hear Next
    press_and_hear Next
done
echo "text reading, each page typed in, PageDown twice: ${heard[*]}"
[ "${heard[*]}" = "1300 1500 1700 1900 2100 2300 2500 2700" ] || fail "not every passage"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
