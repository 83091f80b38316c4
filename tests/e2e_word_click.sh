#!/bin/bash
# The program in its folder under Xvfb: "单词学习", a pick of "第1单元" with
# the mouse, a click on the printed word "hello", and SDL's disk audio output
# showing that its clip sounded, and silence where a spot above a word
# covers it; then "课文点读" and each of its four pages.
# Each page shown is its picture file: the screenshot's page area matches
# the JPEG (as ImageMagick decodes it) and no other page. Screenshots land in
# $2.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
cd "$(dirname "$program")"
. "$here/e2e_lib.sh" "$2"

# The page area (rectangle $3) of screenshot $1 of window $2 shows picture
# $4 and not $5.
expect_page() {
    local shown other
    shown=$(page_distance "$1" "$2" "$3" "$4")
    other=$(page_distance "$1" "$2" "$3" "$5")
    echo "$(basename "$1"): $shown from $(basename "$4"), $other from $(basename "$5")"
    awk -v a="$shown" -v b="$other" 'BEGIN { exit !(a < 0.02 && b > 0.05) }' ||
        fail "$(basename "$1") does not show $(basename "$4")"
}

rm -f "$out/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")
click "$home" $Form1_BitBtn1                    # 单词学习
words=$(wait_active "单词学习")
pick "$words" Form2_ComboBox1 0                 # "第1单元", the list's first entry
wait_for "the first unit's page" page_shown "$words" "$Form2_Image1_rect" "$PWD/word-1.JPG" "$out/word-1.png"
expect_page "$out/word-1.png" "$words" "$Form2_Image1_rect" "$PWD/word-1.JPG" "$PWD/1-1.JPG"

# Nothing sounds before the click (the device was opened by nothing yet, or is silent).
size=$(size)
click "$words" $word_spot1                   # "hello", under Image2 (232, 120, 73, 33)
wait_for "the word to sound" heard_after "$size"
loud=$(loudest_after "$size")
echo "loudest sample after the click: $loud"
[ "$loud" -gt 1000 ] || fail "the word did not sound"
# A click beside every word stays silent.
wait_quiet
size=$(size)
click "$words" 60 600
wait_played "$size" 0.8
quiet=$(loudest_after "$size")
echo "loudest sample after a click beside the words: $quiet"
[ "$quiet" -lt 200 ] || fail "a click beside the words sounded"

# Where an inert spot above a word covers it, a click there goes to that
# spot and stays silent; the word's uncovered part still sounds.
covered=0
for n in 1 2 3 4 5 6 7 8; do
    part=word_spot${n}_covered
    [ -n "${!part}" ] || continue
    covered=$((covered + 1))
    read -r cx cy cw ch <<<"${!part}"
    wait_quiet
    size=$(size)
    click "$words" $((cx + cw / 2)) $((cy + ch / 2))
    wait_played "$size" 0.8
    [ "$(loudest_after "$size")" -lt 200 ] || fail "a click on the covered part of word $n sounded"
    spot=word_spot$n
    size=$(size)
    click "$words" ${!spot}
    wait_for "a click on the uncovered part of word $n to sound" heard_after "$size"
    echo "word $n: covered at ${!part} (silent there), its uncovered part sounds"
done
[ "$covered" -gt 0 ] || fail "no word is covered by a spot above it: the case is not met"

# The text reading screen with each of the four pages.
click "$words" $Form2_BitBtn1                   # 返回
click "$home" $Form1_BitBtn2                    # 课文点读
pages=$(wait_active "课文点读")
for page in 1 2 3 4; do
    pick "$pages" Form3_ComboBox1 $((page - 1))
    wait_for "page 1-$page" page_shown "$pages" "$Form3_Image1_rect" "$PWD/1-$page.JPG" "$out/1-$page.png"
    expect_page "$out/1-$page.png" "$pages" "$Form3_Image1_rect" "$PWD/1-$page.JPG" "$PWD/1-$((page % 4 + 1)).JPG"
done
kill "$pid"
