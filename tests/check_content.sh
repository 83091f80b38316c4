#!/bin/bash
# learn3a-check as a teacher runs it: on the demo folder (every file shows or
# plays, exit code 0), on a folder with a missing clip, random bytes named
# .mp3, a PNG named .JPG, a page smaller than the screen's area, a silent
# recording and a page named in other letter case (each file named with what
# a pupil would meet, exit code 1), in English and in Chinese; a wrong
# command line gives exit code 2.
# Usage: check_content.sh LEARN3A_CHECK DEMO_FOLDER OUT
set -euo pipefail
check=$(realpath "$1")
demo=$(realpath "$2")
mkdir -p "$3"
out=$(cd "$3" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
expect_line() {  # expect_line FILE LINE
    grep -qxF -- "$2" "$1" || { cat "$1"; fail "no line '$2'"; }
}

LANG=C.UTF-8 "$check" "$demo" >"$out/demo.txt" 2>/dev/null && rc=0 || rc=$?
cat "$out/demo.txt"
[ "$rc" = 0 ] || fail "exit code $rc on the demo folder"
[ "$(wc -l <"$out/demo.txt")" = 22 ] || fail "not one line for each of the 21 files and a summary"
expect_line "$out/demo.txt" "word-1.JPG: page, 800 x 640 pixels"
expect_line "$out/demo.txt" "All 21 files show or play."

bad="$out/bad"
rm -rf "$bad"
mkdir -p "$bad"
cp "$demo"/*.JPG "$demo"/*.mp3 "$bad/"
(
    cd "$bad"
    rm 1-1-2.mp3                                              # missing
    head -c 5000 /dev/urandom >word-1-3.mp3                   # random bytes
    convert -size 800x1000 xc:white png:1-2.JPG               # a PNG named .JPG
    convert -size 300x200 xc:white jpg:1-3.JPG                # smaller than the screen's area
    mv word-1.JPG WORD-1.jpg                                  # other letter case
    sox -n -r 22050 -c 1 -b 16 -t wav word-1-5.mp3 trim 0 1   # silent, and a WAV
)
LANG=C.UTF-8 "$check" "$bad" >"$out/bad.txt" 2>/dev/null && rc=0 || rc=$?
cat "$out/bad.txt"
[ "$rc" = 1 ] || fail "exit code $rc on a folder with bad files"
expect_line "$out/bad.txt" "1-1-2.mp3: The clip file 1-1-2.mp3 cannot be found."
expect_line "$out/bad.txt" "word-1-3.mp3: The clip file word-1-3.mp3 is neither an MP3 nor a WAV recording."
expect_line "$out/bad.txt" "1-2.JPG: JPEG error #53."
expect_line "$out/bad.txt" "1-3.JPG: page, 300 x 200 pixels, smaller than the area the screen shows (748 x 615)"
expect_line "$out/bad.txt" "word-1.JPG (WORD-1.jpg): page, 800 x 640 pixels"
expect_line "$out/bad.txt" "word-1-5.mp3: recording, 1.0 s, silent"
expect_line "$out/bad.txt" "3 of 21 files do not show or play."

LANG=zh_CN.UTF-8 LANGUAGE=zh_CN "$check" "$bad" >"$out/bad-zh.txt" 2>/dev/null && rc=0 || rc=$?
cat "$out/bad-zh.txt"
[ "$rc" = 1 ] || fail "exit code $rc on a folder with bad files, in Chinese"
expect_line "$out/bad-zh.txt" "1-1-2.mp3：找不到声音文件 1-1-2.mp3."
expect_line "$out/bad-zh.txt" "word-1-3.mp3：声音文件 word-1-3.mp3 既不是 MP3 也不是 WAV 录音."
expect_line "$out/bad-zh.txt" "1-3.JPG：页面，300 x 200 像素，小于屏幕显示的区域（748 x 615）"
expect_line "$out/bad-zh.txt" "word-1-5.mp3：录音，1.0 秒，没有声音"
expect_line "$out/bad-zh.txt" "21 个文件中有 3 个不能显示或播放。"

for args in "" "$out/no-such-folder" "$demo $demo" "--help"; do
    # shellcheck disable=SC2086
    "$check" $args >/dev/null 2>"$out/usage.txt" && rc=0 || rc=$?
    [ "$rc" = 2 ] || fail "exit code $rc for the command line '$args'"
    [ -s "$out/usage.txt" ] || fail "nothing said for the command line '$args'"
done
echo "learn3a-check: demo folder exit 0, bad folder exit 1 (English and Chinese), wrong command lines exit 2"
