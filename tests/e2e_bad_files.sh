#!/bin/bash
# The program in a content folder with a zero-byte page, a truncated JPEG, a
# garbage MP3, a missing clip, and a named pipe (FIFO) for a page and for a
# clip, under Xvfb with a window manager: each bad file is reached with the
# mouse; what the user sees (an error box, or the page as far as it goes) is
# checked and kept as a screenshot in $2, and the screen goes on working
# after the box is dismissed. With a pipe's box still open, SIGTERM ends
# the program within a second. On an English desktop, where the boxes
# speak English: the scripts' one look at the program's own texts untranslated.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
E2E_LOCALE=en_US.UTF-8
. "$here/e2e_lib.sh" "$2"
start_openbox

content="$out/content"
make_bad_content "$program" "$content"
rm "$content/1-4.JPG" "$content/word-1-4.mp3"
mkfifo "$content/1-4.JPG" "$content/word-1-4.mp3"   # no writer ever opens them

# A click on a clip's hot spot that must be heard.
expect_sound() {
    local size
    wait_quiet
    size=$(size)
    click "$1" "$2" "$3"
    wait_for "the click at $2,$3 to sound" heard_after "$size"
}

cd "$content"
rm -f "$out/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")

# Text reading: the zero-byte page.
click "$home" $Form1_BitBtn2
pages=$(wait_active "课文点读")
n=$(boxes)
pick "$pages" Form3_ComboBox1 1                        # "3A第一单元第2页" (1-2.JPG, zero bytes)
expect_box "$n" "JPEG error #42." zero-byte-page
# The truncated page: drawn as far as its data goes, the rest grey, no box.
n=$(boxes)
pick "$pages" Form3_ComboBox1 2                        # "3A第一单元第3页" (1-3.JPG, 3000 bytes)
# Drawn: the bottom of the page area shows the grey where the data ended.
read -r px py pw ph <<<"$Form3_Image1_rect"
wait_for "the truncated page to be drawn" pixel_is "$pages" "$((px + pw / 2)) $((py + ph - 5))" 808080
import -window root "$out/truncated-page.png"
[ "$(boxes)" -eq "$n" ] && [ -z "$(window_of learn3a)" ] || fail "the truncated page gave an error box"
echo "truncated-page: drawn without a box"
# The page that is a named pipe: refused at once, the screen goes on.
n=$(boxes)
pick "$pages" Form3_ComboBox1 3                        # "3A第一单元第4页" (1-4.JPG, a FIFO)
expect_box "$n" "Cannot open file \"$content/1-4.JPG\". It is a named pipe, not a file." fifo-page
# The first page, whose second passage's clip is missing.
pick "$pages" Form3_ComboBox1 0                         # "3A第一单元第1页"
n=$(boxes)
click "$pages" $page1_spot2                   # second passage (1-1-2.mp3, missing)
expect_box "$n" "The clip file 1-1-2.mp3 cannot be found." missing-clip
expect_sound "$pages" $page1_spot1            # first passage still plays
click "$pages" $Form3_BitBtn1                   # 返回

# Word study: the garbage clip under "word-1-3".
click "$home" $Form1_BitBtn1
words=$(wait_active "单词学习")
pick "$words" Form2_ComboBox1 0                         # "第1单元"
n=$(boxes)
click "$words" $word_spot3                   # Image4 (word-1-3.mp3, garbage)
expect_box "$n" "The clip file word-1-3.mp3 is neither an MP3 nor a WAV recording." garbage-clip
n=$(boxes)
click "$words" $word_spot4                   # Image5 (word-1-4.mp3, a FIFO)
expect_box "$n" "The clip file word-1-4.mp3 cannot be read: It is a named pipe, not a file." fifo-clip
expect_sound "$words" $word_spot1            # "hello" still plays
click "$words" $Form2_BitBtn1                   # 返回

click "$home" $Form1_BitBtn4                    # 退出程序
WAIT_SECONDS=5 wait_for "the program to end" ended "$pid"
wait "$pid" && rc=0 || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"

# Again, and SIGTERM while the pipe's box waits.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a >"$out/program.log" 2>&1 &
pid=$!
open_first_unit
click "$words" $word_spot4
wait_window "learn3a" >/dev/null
kill -TERM "$pid"
WAIT_SECONDS=1 wait_for "SIGTERM to end the program" ended "$pid"
wait "$pid" && rc=0 || rc=$?
echo "SIGTERM with the pipe's box open: ended, exit code $rc"
echo "PASS"
