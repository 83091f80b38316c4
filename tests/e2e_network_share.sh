#!/bin/bash
# The content folder on a share that stops answering, as a network share
# does when its server goes away: a FUSE mirror (bindfs) of a content folder
# whose server process is stopped (SIGSTOP) while the program runs from it.
# A click on a word whose clip is on the stopped share, and a page picked
# there, each bring a box within seconds, and the page shows once the
# share answers again; a long clip that was playing when
# the share stopped is stopped without waiting for its read; 返回 still
# works, and SIGTERM ends the program. learn3a-check names the files that
# do not answer and finishes.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
[ -c /dev/fuse ] && command -v bindfs >/dev/null || { echo "SKIP: no FUSE here (/dev/fuse, bindfs)"; exit 77; }
start_openbox

served="$out/served"     # the server's folder
share="$out/share"       # what the program sees
copy_program "$program" "$served"
# A minute-long recording under the second word: its reads go on while it plays.
sox -V1 -n -r 22050 -c 1 -b 16 "$served/long.wav" synth 60 sine 440 vol 0.5
mv "$served/long.wav" "$served/word-1-2.mp3"
mkdir -p "$share"
fusermount -u "$share" 2>/dev/null || true
bindfs -f "$served" "$share" >"$out/bindfs.log" 2>&1 &
server=$!
cleanup() {
    kill -CONT "$server" 2>/dev/null || true
    kill $pid $wm $xvfb 2>/dev/null || true
    fusermount -u "$share" 2>/dev/null || umount -l "$share" 2>/dev/null || true
    kill "$server" 2>/dev/null || true
}
trap cleanup EXIT
WAIT_SECONDS=5 wait_for "bindfs to mount the share" exists "$share/learn3a"

# For the check: a local folder with two files linked from the share (ln
# -f looks at what a link points to: made while the share answers).
mixed="$out/mixed"
copy_program "$program" "$mixed"
ln -sf "$share/word-1-3.mp3" "$mixed/word-1-3.mp3"
ln -sf "$share/1-2.JPG" "$mixed/1-2.JPG"

# The program itself runs from a local disk, its content from the share;
# the script stays off the share (xdotool looks at its arguments as files).
rm -f "$out/audio.raw"
(cd "$share" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" exec "$served/learn3a") >"$out/program.log" 2>&1 &
pid=$!
cd "$out"
open_first_unit

# The long clip plays from the share...
size=$(size)
click "$words" $word_spot2
wait_for "the long clip to sound" heard_after "$size"
# ...and the share stops answering.
kill -STOP "$server"
echo "the share's server is stopped"
# The clip's decoding reaches past what was read ahead and waits on the share.
waits_on_share() { grep -q request_wait_answer /proc/"$pid"/task/*/wchan 2>/dev/null; }
WAIT_SECONDS=30 wait_for "the long clip's reads to reach the stopped share" waits_on_share

# A click on the first word: the clip cannot be opened; the box comes.
n=$(boxes)
started=$(date +%s.%N)
xdotool mousemove --window "$words" $word_spot1 click 1
expect_box "$n" "声音文件 word-1-1.mp3 没有响应：它所在的磁盘或网络共享已停止响应." clip-not-answering
echo "clip box after $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}') s (with its dismissal)"
click "$words" $Form2_BitBtn1                     # 返回
wait_gone "单词学习"

# Text reading: a page on the stopped share.
click "$home" $Form1_BitBtn2
pages=$(wait_active "课文点读")
n=$(boxes)
open_list "$pages" Form3_ComboBox1 1
click "$pages" $Form3_ComboBox1_entry1                  # 1-2.JPG
expect_box "$n" "Cannot open file \"$share/1-2.JPG\". 它所在的磁盘或网络共享没有响应." page-not-answering
# The share answers again: the same page shows, and no box comes.
kill -CONT "$server"
n=$(boxes)
pick "$pages" Form3_ComboBox1 1
wait_for "page 1-2 to show" page_shown "$pages" "$Form3_Image1_rect" "$served/1-2.JPG" "$out/page-1-2.png"
[ "$(boxes)" -eq "$n" ] || fail "the page gave a box once the share answered: $(last_box)"
echo "the share answers again: page 1-2 shows"
# It stops again while a page is asked for.
kill -STOP "$server"
n=$(boxes)
open_list "$pages" Form3_ComboBox1 2
click "$pages" $Form3_ComboBox1_entry2                  # 1-3.JPG
expect_box "$n" "Cannot open file \"$share/1-3.JPG\". 它所在的磁盘或网络共享没有响应." page-not-answering-again
click "$pages" $Form3_BitBtn1                     # 返回
wait_gone "课文点读"
[ -n "$(window_of "Tavimo系列软件")" ] || fail "the home screen did not come back"

# SIGTERM ends the program though some of its threads wait on the share.
kill -TERM "$pid"
WAIT_SECONDS=5 wait_for "SIGTERM to end the program" ended "$pid"
status=0; wait "$pid" || status=$?
pid=
echo "SIGTERM ended the program (exit $status)"

# The teacher's check. A folder on the stopped share: named, and the check
# ends. A local folder with a clip and a page linked from the stopped share:
# those two are named, every other file is checked.
check="$(dirname "$program")/learn3a-check"
status=0
timeout 60 "$check" "$share" >"$out/check-share.log" 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q "^learn3a-check：$share 没有响应" "$out/check-share.log" ||
    { cat "$out/check-share.log"; fail "learn3a-check on the stopped share (exit $status)"; }
echo "learn3a-check on the stopped share: $(cat "$out/check-share.log") (exit $status)"
status=0
timeout 120 "$check" "$mixed" >"$out/check.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$out/check.log"; fail "learn3a-check exit $status, expected 1"; }
[ "$(grep -c '没有响应' "$out/check.log")" -eq 2 ] &&
    grep -q "^word-1-3.mp3：没有响应" "$out/check.log" && grep -q "^1-2.JPG：没有响应" "$out/check.log" &&
    [ "$(grep -c '：录音，' "$out/check.log")" -eq 15 ] ||
    { cat "$out/check.log"; fail "learn3a-check did not name the two files and check the others"; }
echo "learn3a-check on a folder with two files on the stopped share: both named, the others checked (exit 1)"
