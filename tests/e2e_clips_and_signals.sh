#!/bin/bash
# The real program with recordings a teacher might bring in place of the demo
# words: a 16-bit WAV at 8 kHz named .mp3, an 8 kHz MPEG-2.5 clip, a 48 kHz
# stereo MP3 from ffmpeg, an Ogg file named .mp3. Clicked with the mouse on
# the word page, each recording sounds at its level (no burst) and the Ogg
# file gives its box. Then SIGTERM, SIGINT and SIGHUP, before and after a
# clip has sounded, end the program as its close does: exit code 0.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

content="$out/content"
copy_program "$program" "$content"
(
    cd "$content"
    sox -n -r 8000 -c 1 -b 16 -t wav word-1-1.mp3 synth 1 sine 1000 vol 0.5
    sox -n -r 8000 -c 1 -b 16 tone8k.wav synth 1 sine 2400 vol 0.5
    lame --silent --resample 8 -b 32 tone8k.wav word-1-2.mp3
    ffmpeg -v error -y -f lavfi -i sine=frequency=7000:sample_rate=48000:duration=1 -af volume=4 -ac 2 \
        -c:a libmp3lame -b:a 128k -f mp3 word-1-3.mp3
    ffmpeg -v error -y -f lavfi -i sine=frequency=1000:sample_rate=22050:duration=1 -c:a libvorbis -f ogg word-1-4.mp3
    rm tone8k.wav
)

start_program() {
    rm -f "$out/audio.raw"
    (cd "$content" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" exec ./learn3a >"$out/program.log" 2>&1) &
    pid=$!
    home=$(wait_active "Tavimo系列软件")
}
open_words() {
    click "$home" $Form1_BitBtn1
    words=$(wait_active "单词学习")
    pick "$words" Form2_ComboBox1 0
}
# A click on word $1 that must sound at a tone's level: loud, never a burst.
expect_tone() {
    local spot=word_spot$1 size loud
    wait_quiet                                  # the word before has ended
    size=$(size)
    click "$words" ${!spot}
    wait_for "word $1 to sound" heard_after "$size" 8000
    loud=$(loudest_after "$size")
    echo "word $1: loudest sample $loud"
    [ "$loud" -gt 8000 ] || fail "word $1 did not sound"
    [ "$loud" -lt 21000 ] || fail "word $1 sounded louder than its recording"
}
# Sends signal $1 and expects the program to end by itself with exit code 0.
expect_clean_end() {
    local sent=${EPOCHREALTIME/./}
    kill -s "$1" "$pid"
    WAIT_SECONDS=20 wait_for "SIG$1 to end the program" ended "$pid"
    wait "$pid" && rc=0 || rc=$?
    echo "SIG$1: the program ended after $(((${EPOCHREALTIME/./} - sent) / 1000)) ms with exit code $rc"
    [ "$rc" = 0 ] || fail "SIG$1 gave exit code $rc"
    [ -z "$(window_of "Tavimo系列软件")" ] || fail "the home screen outlived the program"
}

start_program
open_words
import -window root "$out/words.png"
expect_tone 1
expect_tone 2
expect_tone 3
n=$(boxes)
click "$words" $word_spot4
expect_box "$n" "声音文件 word-1-4.mp3 既不是 MP3 也不是 WAV 录音." ogg-clip
expect_tone 1
expect_clean_end TERM

# Ctrl+C in the terminal, after a clip; and before any clip.
start_program
open_words
expect_tone 2
expect_clean_end INT

start_program
expect_clean_end INT

start_program
open_words
expect_tone 3
expect_clean_end HUP
