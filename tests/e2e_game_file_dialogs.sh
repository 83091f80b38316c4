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

(cd "$folder" && SDL_AUDIODRIVER=dummy exec ./learn3a) >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_window "Tavimo系列软件")
sleep 0.5
click "$home" $Form1_BitBtn3
games=$(wait_window "边学边玩")
sleep 1
click "$games" $Form4_BitBtn1
sleep 3
eval "$(xdotool getwindowgeometry --shell "$games")"
read -r gx gy <<<"$Form4_ShockwaveFlash1"
colour() {
    import -window root "$out/shot.png"
    convert "$out/shot.png" -format "%[pixel:p{$((X + gx)),$((Y + gy))}]" info: | tail -1
}

# Keys go back to the games screen when a dialog it opened closes.
active_is_games() {
    sleep 0.5
    [ "$(xdotool getactivewindow)" = "$games" ] || fail "\"$(xdotool getactivewindow getwindowname)\" is active after the dialog"
}

read -r left top <<<"$Form4_ShockwaveFlash1"
left=$((left - 180))     # the movie's left half: save
right=$((left + 360))    # its right half: open

# Saved where the user chose.
click "$games" "$left" "$top"
dialog=$(wait_window "保存游戏的文件")
sleep 0.5
import -window root "$out/save-dialog.png"
echo "the save dialog: \"$(xdotool getwindowname "$dialog")\""
xdotool windowactivate --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$out/home/chosen.txt"
xdotool key Return
wait_gone "保存游戏的文件"
active_is_games
for _ in $(seq 50); do [ -s "$out/home/chosen.txt" ] && break; sleep 0.1; done
[ "$(cat "$out/home/chosen.txt" 2>/dev/null)" = "saved by a learn3a game" ] || fail "the file was not written where the user chose"
echo "written: $out/home/chosen.txt"
# The emulator tells the movie "complete" as soon as it hands the file
# over, before the dialog is answered; a cancelled save is not reported to
# the movie.
[ "$(colour)" = "srgb(32,192,64)" ] || fail "the game did not hear its save completed (colour $(colour))"

# Cancelled: nothing written.
click "$games" "$left" "$top"
dialog=$(wait_window "保存游戏的文件")
xdotool windowactivate --sync "$dialog" key Escape
wait_gone "保存游戏的文件"
active_is_games
sleep 1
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
dialog=$(wait_window "为游戏打开文件")
sleep 0.5
import -window root "$out/open-dialog.png"
echo "the open dialog: \"$(xdotool getwindowname "$dialog")\""
xdotool windowactivate --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$out/home/chosen.txt"
xdotool key Return
wait_gone "为游戏打开文件"
active_is_games
sleep 0.5
[ "$(colour)" = "srgb(128,32,192)" ] || fail "the game did not get the file chosen (colour $(colour))"
echo "the file chosen reached the game"
kill "$pid"
