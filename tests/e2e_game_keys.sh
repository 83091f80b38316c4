#!/bin/bash
# The keyboard inside a running game, as Flash had it. The test movie has
# three buttons in a row and a text field below them; a click on a button
# paints the panel below in its colour and counts on a strip beside it.
# Tab and Shift+Tab walk the buttons, each framed in yellow in turn, and the
# field, and go on to the screen's buttons after the last (before the
# first); entering by Tab starts at the first, by Shift+Tab at the last.
# Enter and Space press the framed button once, as a click (a yellow box
# the movie draws round the strip is no frame); in the field they are typed. The same buttons in a Flash 8 movie: Enter and Space press
# the framed one once. Then the demo game: Enter and Space on a word and a
# picture match them as clicks do.
set -euo pipefail
program=$1
movie=$2
flash8_movie=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$4"
start_openbox

apps=$(mktemp -d)
trap 'kill $pid $wm $xvfb 2>/dev/null || true; rm -rf "$apps"' EXIT
copy_program "$program" "$apps/game"
cp "$movie" "$apps/game/game2.swf"
copy_program "$program" "$apps/flash8"
cp "$flash8_movie" "$apps/flash8/game2.swf"

read -r areaX areaY _ <<<"$Form4_ShockwaveFlash1_rect"
panel="$((areaX + 360)) $((areaY + 460))"
counter="$((areaX + 30)) $((areaY + 460))"
field="$((areaX + 600)) $((areaY + 300))"
not() { ! "$@"; }
# Condition: the panel has colour $1 and the strip counts $2 clicks.
shows() { pixel_is "$games" "$panel" "$1" && pixel_is "$games" "$counter" "$(printf '%02X%02X%02X' $((32 * $2)) $((32 * $2)) $((32 * $2)))"; }
# Presses keys $1 (one after another at once), then waits for the panel to
# take colour $2 with $3 clicks counted.
press_shows() {
    local keys
    read -ra keys <<<"$1"
    xdotool key "${keys[@]}"
    wait_for "$1 to paint the panel $2 and count $3 clicks" shows "$2" "$3"
}
# The pixels of the movie's yellow focus frame in rectangle "x y w h" $1 of
# the game area (the movie's own pixels: it fills the area at its made size).
frame_pixels() {
    local x y w h
    read -r x y w h <<<"$1"
    shoot_area "$games" "${w}x${h}+$((areaX + x))+$((areaY + y))" "$out/frame.png"
    convert "$out/frame.png" -fuzz 5% -fill black +opaque "#FFFF00" -fill white -opaque "#FFFF00" \
        -format '%[fx:int(mean * w * h + 0.5)]' info:
}
# The objects that take the focus, each as its name and the rectangle
# around it where its frame shows; "none" names none.
objects=()
# Condition: object $1 is framed and no other is.
framed() {
    local name rect n
    for object in "${objects[@]}"; do
        read -r name rect <<<"$object"
        n=$(frame_pixels "$rect")
        if [ "$name" = "$1" ]; then [ "$n" -ge 200 ] || return 1; else [ "$n" = 0 ] || return 1; fi
    done
}
# Presses key $1, then waits for object $2 to be framed ("none": none is).
press() {
    xdotool key "$1"
    wait_for "$1 to frame $2" framed "$2"
}
# clang-format off
objects=(
    "left   72 112 136 96"
    "middle 292 112 136 96"
    "right  512 112 136 96"
)
# clang-format on

open_games "$apps/game" "$out/program.log"
xdotool key space                               # 游戏一, focused on opening
WAIT_SECONDS=30 wait_for "the movie's first frame" pixel_is "$games" "$panel" FFFFFF
framed none || fail "a button is framed before any key"

# Shift+Tab from 游戏一 enters the movie at its last object, the text field,
# and walks it backwards; before the first it leaves for 返回, the stop
# before the game. Tab from there enters at the first button and walks on.
xdotool key shift+Tab
wait_for "Shift+Tab from 游戏一 to focus the text field" pixel_is "$games" "$field" C0E0FF
framed none || fail "a button is framed while the text field has the focus"
press shift+Tab right
press shift+Tab middle
press shift+Tab left
press shift+Tab none
press Tab left
press Tab middle
press Tab right
import -window "$games" "$out/right-framed.png"
echo "Shift+Tab from 游戏一: field, right, middle, left button, then out; Tab back in: left, middle, right"

# Enter and Space press the framed button once each, as a click: the
# press hides the frame and leaves the focus, so a second Enter presses
# it again. The emulator's pointer goes back where the real one is, off
# the buttons, which are lighter under it. In the text field Enter and
# Space are typed, and no button is pressed.
press_shows Return 2040D0 1
pixel_is "$games" "$((areaX + 580)) $((areaY + 160))" 303030 || fail "the emulator's pointer stayed on the right button"
press shift+Tab middle
press_shows space 20A040 2
press_shows Return 20A040 3
# Typed at once, Enter waits for Tab to move the frame, and presses there.
press_shows "Tab Return" 2040D0 4
xdotool key Tab
wait_for "Tab from the right button to focus the text field" pixel_is "$games" "$field" C0E0FF
press_shows a 111111 4
press_shows space 222222 4
press_shows Return 333333 4
sleep 1  # where nothing must happen: no button pressed late
shows 333333 4 || fail "Enter or Space typed in the text field pressed a button"
echo "Enter, Space, Enter, Tab Enter pressed the right, middle, middle, right button once each; a, Space, Enter were typed in the field"

# A click on a button (the panel takes its colour) and Tab goes on from it;
# Enter there leaves the emulator's pointer on the clicked button, where the
# real one rests. After the last button, Tab goes on to 游戏一: Space on it
# starts the game again, its panel white.
click "$games" $((areaX + 360)) $((areaY + 160))
wait_for "a click on the middle button to paint the panel" pixel_is "$games" "$panel" 20A040
press Tab right
xdotool key Return
wait_for "Enter on the right button to paint the panel" pixel_is "$games" "$panel" 2040D0
pixel_is "$games" "$((areaX + 360)) $((areaY + 160))" 505050 || fail "the emulator's pointer left the middle button, under the real one"
xdotool key Tab
wait_for "Tab from the right button to focus the text field" pixel_is "$games" "$field" C0E0FF
press Tab none
xdotool key space
wait_for "游戏一, pressed after Tab past the text field, to start the game again" pixel_is "$games" "$panel" FFFFFF
echo "clicked the middle button; Tab: right button, Enter pressed it; Tab: text field, then 游戏一"

# Ctrl+Tab leaves the movie at once, here from a clicked button, for 游戏一.
xdotool key shift+Tab
wait_for "Shift+Tab from 游戏一 to focus the text field" pixel_is "$games" "$field" C0E0FF
click "$games" $((areaX + 360)) $((areaY + 160))
wait_for "a click on the middle button to paint the panel" pixel_is "$games" "$panel" 20A040
press ctrl+Tab none
xdotool key space
wait_for "游戏一, pressed after Ctrl+Tab, to start the game again" pixel_is "$games" "$panel" FFFFFF
echo "Ctrl+Tab from the middle button reached 游戏一"

# Shift+Tab back in and out again reaches 返回, which closes the screen.
xdotool key shift+Tab
wait_for "Shift+Tab from 游戏一 to focus the text field" pixel_is "$games" "$field" C0E0FF
press shift+Tab right
press shift+Tab middle
press shift+Tab left
press shift+Tab none
xdotool key space
wait_gone "边学边玩"
echo "Shift+Tab from 游戏一 through the text field and the three buttons reached 返回"
[ -z "$(window_of learn3a)" ] || fail "an error box came up"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Enter and Space press the framed button of the Flash 8 movie once: the
# movie sees its press and release, as from a click.
open_games "$apps/flash8" "$out/program-flash8.log"
xdotool key space
WAIT_SECONDS=30 wait_for "the Flash 8 movie's first frame" pixel_is "$games" "$panel" FFFFFF
press shift+Tab right
press_shows Return 2040D0 1
press shift+Tab middle
press_shows space 20A040 2
press shift+Tab left
press_shows Return D02020 3
press Tab middle
press_shows space 20A040 4
echo "Flash 8 movie: Enter and Space pressed the right, middle, left and middle buttons once each"
[ -z "$(window_of learn3a)" ] || fail "an error box came up"
kill "$pid"
wait "$pid" 2>/dev/null || true

# The demo game: Shift+Tab enters at its last picture, once more reaches
# the word "sea"; Tab goes back to the picture and on to 游戏一. Enter on
# "sea" chooses it, the other words fading, and Space on the picture of
# the sea matches it: the words show in full again.
copy_program "$program" "$apps/demo"
open_games "$apps/demo" "$out/program-demo.log"
xdotool key space
sun_word="$((areaX + 260)) $((areaY + 180))"
WAIT_SECONDS=30 wait_for "the demo game's first frame" pixel_is "$games" "$sun_word" FFE8B0
# clang-format off
objects=(
    "sea-word    50 430 240 100"
    "sea-picture 410 430 240 110"
    "sea-image   410 320 240 110"
)
# clang-format on
press shift+Tab sea-picture
press shift+Tab sea-word
press Tab sea-picture
press Tab none
press shift+Tab sea-picture
import -window "$games" "$out/demo-framed.png"
echo "demo game: Shift+Tab, Shift+Tab, Tab, Tab, Shift+Tab framed its last picture, last word, picture, none, picture"
press shift+Tab sea-word
xdotool key Return
wait_for "Enter on the word sea to fade the other words" not pixel_is "$games" "$sun_word" FFE8B0
press shift+Tab sea-image
xdotool key space
wait_for "Space on the picture of the sea to match it" pixel_is "$games" "$sun_word" FFE8B0
echo "demo game: Enter on the word sea chose it, Space on its picture matched it"
[ -z "$(window_of learn3a)" ] || fail "an error box came up"
