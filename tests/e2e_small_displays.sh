#!/bin/bash
# The program on displays smaller than its screens: a 1366x768 laptop at
# 125% and 150%, 1024x768 and 800x600 at 100%, and 1280x1024 at 150%
# (144 dpi), each under Xvfb with openbox. Every screen shown must fit the
# display, and scrolled to its far corner with the mouse wheel it must show
# its right- and bottom-most buttons (their magenta captions): every
# control is reachable. On a display large enough nothing changes (the
# stored rectangles are checked by e2e_home_screen).
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
E2E_OWN_DISPLAY=1
. "$here/e2e_lib.sh" "$2"
cd "$(dirname "$program")"

# Magenta pixels of a screenshot inside a rectangle: "count minx miny".
# Only they are listed (every other pixel made transparent): a list of all
# a screen's pixels took a busy machine a minute a shot.
magenta() {  # magenta SHOT X Y W H
    convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque "#FF00FF" -transparent black sparse-color:- |
        tr ' ' '\n' | awk -F, 'NF >= 3 {n++; if (!n1 || $2 < my) {my = $2; mx = $1}; n1 = 1}
                               END {print n + 0, mx + 0, my + 0}'
}
# Checks that window $1 (named $2) lies within the display, scrolls it to its
# far corner and counts the magenta captions then shown.
check_screen() {
    local w=$1 name=$2 fx fy fw fh cx cy cw ch count rest
    fits() {
        read -r fx fy fw fh <<<"$(outer_rect "$w")"
        [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$width" ] && [ $((fy + fh)) -le "$height" ]
    }
    WAIT_SECONDS=5 wait_for "$name to fit the ${width}x${height} display" fits
    echo "  $name: frame ${fw}x${fh}+${fx}+${fy}"
    read -r cx cy cw ch <<<"$(client_rect "$w")"
    xdotool mousemove --window "$w" $((cw / 2)) $((ch / 2))
    xdotool click --repeat 40 --delay 10 5   # wheel down
    xdotool click --repeat 40 --delay 10 7   # wheel right
    last_buttons_shown() {
        import -window root "$out/$tag-$name.png"
        read -r count rest <<<"$(magenta "$out/$tag-$name.png" "$cx" "$cy" "$cw" "$ch")"
        [ "$count" -gt 40 ]
    }
    wait_for "$name's last buttons (their magenta captions) to be scrolled to" last_buttons_shown
    echo "  $name: $count magenta caption pixels once scrolled to the far corner"
}

for config in "1366x768 1.25" "1366x768 1.5" "1024x768 1" "800x600 1" "1280x1024 1.5"; do
    read -r size scale <<<"$config"
    width=${size%x*}
    height=${size#*x}
    tag="${size}-${scale}"
    echo "$size at scale $scale"
    start_display "$size"
    start_openbox
    QT_SCALE_FACTOR=$scale SDL_AUDIODRIVER=dummy ./learn3a >"$out/program.log" 2>&1 &
    pid=$!
    home=$(wait_active "Tavimo系列软件")
    check_screen "$home" home
    # Scrolled back up: "单词学习", the topmost magenta caption, clicked
    # where it now is.
    xdotool click --repeat 40 --delay 10 4
    wait_settled "$home" "the home screen scrolled back up"
    import -window root "$out/$tag-home-top.png"
    read -r cx cy cw ch <<<"$(client_rect "$home")"
    read -r count mx my <<<"$(magenta "$out/$tag-home-top.png" "$cx" "$cy" "$cw" "$ch")"
    xdotool mousemove $((cx + mx + 2)) $((cy + my + 4)) click 1
    words=$(wait_active "单词学习")
    check_screen "$words" words
    kill "$pid" "$wm" "$xvfb" 2>/dev/null || true
    wait "$pid" "$wm" "$xvfb" 2>/dev/null || true
done
