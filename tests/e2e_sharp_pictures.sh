#!/bin/bash
# The start pictures at 200% (QT_SCALE_FACTOR=2) under Xvfb with openbox:
# each of the home, word study and text reading screens shows its picture
# with a pixel of the picture drawn at twice the size for each pixel of the
# display (the X screenshot of the picture's area equals NAME@2x.jpg within
# JPEG rounding), not the 100% picture enlarged: the pictures are as sharp
# as the text beside them. The difference from the enlarged 100% picture is
# printed for comparison.
# Usage: e2e_sharp_pictures.sh LEARN3A BUILTIN_DIR OUT
set -euo pipefail
program=$(realpath "$1")
builtin=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
E2E_OWN_DISPLAY=1
. "$here/e2e_lib.sh" "$3"
start_display 2400x1800
start_openbox
cd "$(dirname "$program")"

# Mean absolute difference (0 to 1) of two pictures of one size.
difference() { { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\)).*/\1/'; }
# Waits until the screen in window $1 shows the control with rectangle $2
# ("left top width height", at 100%) drawn from picture $3@2x.jpg; $4 names it.
expect_sharp() {
    local w=$1 name=$4 cx cy cw ch left top width height d=1 enlarged pw ph
    read -r left top width height <<<"$2"
    # What is seen: the control's area, or the picture where it is smaller.
    read -r pw ph <<<"$(identify -format '%w %h' "$builtin/$3@2x.jpg")"
    width=$((2 * width < pw ? width : pw / 2))
    height=$((2 * height < ph ? height : ph / 2))
    convert "$builtin/$3@2x.jpg" -crop "$((2 * width))x$((2 * height))+0+0" +repage "$out/$name-sharp.png"
    convert "$builtin/$3".* -filter point -resize 200% -crop "$((2 * width))x$((2 * height))+0+0" +repage \
        "$out/$name-enlarged.png"
    sharp_shown() {
        read -r cx cy cw ch <<<"$(client_rect "$w")"
        import -window root -crop "$((2 * width))x$((2 * height))+$((cx + 2 * left))+$((cy + 2 * top))" +repage \
            "$out/$name-shown.png"
        d=$(difference "$out/$name-shown.png" "$out/$name-sharp.png")
        awk -v d="$d" 'BEGIN {exit !(d < 0.001)}'
    }
    wait_for "$name's picture drawn from $3@2x.jpg" sharp_shown
    enlarged=$(difference "$out/$name-shown.png" "$out/$name-enlarged.png")
    echo "$name: differs from $3@2x.jpg by $d, from the enlarged $3 by $enlarged"
}
# A click at a control's point given at 100%.
click2x() { xdotool mousemove --window "$1" $((2 * $2)) $((2 * $3)) click 1; }

QT_SCALE_FACTOR=2 SDL_AUDIODRIVER=dummy ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")
expect_sharp "$home" "$Form1_Image1_rect" home home
click2x "$home" $Form1_BitBtn1
words=$(wait_active "单词学习")
expect_sharp "$words" "$Form2_Image1_rect" word words
click2x "$words" $Form2_BitBtn1
wait_gone "单词学习"
click2x "$home" $Form1_BitBtn2
pages=$(wait_active "课文点读")
expect_sharp "$pages" "$Form3_Image1_rect" cover pages
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
