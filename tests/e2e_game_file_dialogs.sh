#!/bin/bash
# A game saving a file with FileReference.save, on a Chinese desktop: the
# click in the game brings the program's save dialog, in Chinese; the file
# is written where the user chose. A save cancelled in the dialog writes
# nothing; one that cannot be written brings the error box. Each dialog
# hands the keys back to the games screen.
# FileReference.browse brings the program's open dialog, in
# Chinese, and the file chosen reaches the game. Screenshots land in $3.
set -euo pipefail
program=$(realpath "$1")
movie=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$3"
start_openbox

chinese_desktop
folder="$out/program"
copy_program "$program" "$folder"
cp "$movie" "$folder/game2.swf"
rm -rf "$out/home"
mkdir -p "$out/home"
export HOME="$out/home"

open_games "$folder" "$out/program.log"
game_area=$(area_around "$Form4_ShockwaveFlash1")
shoot_area "$games" "$game_area" "$out/no-game.png"
click "$games" $Form4_BitBtn1
WAIT_SECONDS=30 wait_for "the game to show" area_differs "$games" "$game_area" "$out/no-game.png"
read -r gx gy <<<"$Form4_ShockwaveFlash1"
colour() {
    shoot_area "$games" "1x1+$gx+$gy" "$out/pixel.png"
    convert "$out/pixel.png" -format "%[pixel:p{0,0}]" info: | tail -1
}
colour_is() { [ "$(colour)" = "$1" ]; }

# Keys go back to the games screen when a dialog it opened closes.
active_is_games() { wait_for "the games screen to be active after the dialog" is_active "$games"; }

read -r left top <<<"$Form4_ShockwaveFlash1"
left=$((left - 180))     # the movie's left half: save
right=$((left + 360))    # its right half: open

# Saved where the user chose. The movie is white until clicked, as the game
# area is before it has loaded: a click that came too early is made again,
# as a pupil would.
save_dialog_after_click() {
    click "$games" "$left" "$top"
    within 2 shown "保存游戏的文件"
}
WAIT_SECONDS=30 wait_for "a click in the game to bring the save dialog" save_dialog_after_click
dialog=$(wait_active "保存游戏的文件")
import -window root "$out/save-dialog.png"
echo "the save dialog: \"$(xdotool getwindowname "$dialog")\""
xdotool windowactivate --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$out/home/chosen.txt"
xdotool key Return
wait_gone "保存游戏的文件"
active_is_games
WAIT_SECONDS=5 wait_for "the file to be written" nonempty "$out/home/chosen.txt"
[ "$(cat "$out/home/chosen.txt" 2>/dev/null)" = "saved by a learn3a game" ] || fail "the file was not written where the user chose"
echo "written: $out/home/chosen.txt"
# The emulator tells the movie "complete" as soon as it hands the file
# over, before the dialog is answered; a cancelled save is not reported to
# the movie.
WAIT_SECONDS=5 wait_for "the game to hear its save completed (green)" colour_is "srgb(32,192,64)"

# Cancelled: nothing written.
click "$games" "$left" "$top"
dialog=$(wait_window "保存游戏的文件")
xdotool windowactivate --sync "$dialog" key Escape
wait_gone "保存游戏的文件"
active_is_games
sleep 1                                     # time for a file that must not be written
# (The dialog keeps its last folder in .config.)
[ "$(find "$out/home" -path "$out/home/.config" -prune -o -type f -newer "$out/home/chosen.txt" -print | wc -l)" = 0 ] ||
    fail "a cancelled save wrote a file"
echo "a cancelled save wrote nothing"

# A place that cannot be written: the error box says so, in Chinese.
click "$games" "$left" "$top"
dialog=$(wait_window "保存游戏的文件")
xdotool windowactivate --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "/sys/chosen.txt"
xdotool key Return
wait_gone "保存游戏的文件"
expect_box 0 "游戏的文件无法保存为 /sys/chosen.txt." unwritable-box

# A file to open: the program's open dialog, in Chinese; the file chosen
# reaches the movie.
click "$games" "$right" "$top"
dialog=$(wait_active "为游戏打开文件")
import -window root "$out/open-dialog.png"
echo "the open dialog: \"$(xdotool getwindowname "$dialog")\""
xdotool windowactivate --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$out/home/chosen.txt"
xdotool key Return
wait_gone "为游戏打开文件"
active_is_games
WAIT_SECONDS=5 wait_for "the game to get the file chosen (purple)" colour_is "srgb(128,32,192)"
echo "the file chosen reached the game"
kill "$pid"
