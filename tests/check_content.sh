#!/bin/bash
# learn3a-check as a teacher runs it: on the demo folder (every file shows or
# plays, exit code 0), on a folder with a missing clip, random bytes named
# .mp3, a PNG named .JPG, a page smaller than the screen's area, a silent
# recording and a page named in other letter case (each file named with what
# a pupil would meet, exit code 1), in English and in Chinese; a wrong
# command line gives exit code 2. Then a table of files as teachers make
# them (cut short, turned by a camera, scanned too large, with a colour
# profile, another kind of picture named .JPG, silent or cut-short
# recordings), each alone in a copy of the demo folder: the line under the
# file that tells what a pupil will meet, and the exit code. Nothing but the
# report reaches the terminal.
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
# Only the report, even from a root shell without a runtime folder.
env -u XDG_RUNTIME_DIR LANG=C.UTF-8 "$check" "$demo" >/dev/null 2>"$out/stderr.txt" || true
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "more than the report on the terminal"; }

# case NAME FILE EXIT NOTE SETUP...: in a fresh copy of the demo folder, SETUP
# (run there) makes FILE; the check must exit with EXIT and print NOTE (a
# fixed string; empty: no note at all) on the line just under FILE's line.
case_folder="$out/case"
run_case() {
    local name=$1 file=$2 want_rc=$3 note=$4
    shift 4
    rm -rf "$case_folder"
    mkdir -p "$case_folder"
    cp "$demo"/*.JPG "$demo"/*.mp3 "$case_folder/"
    (cd "$case_folder" && eval "$*") >/dev/null 2>&1 || fail "$name: could not make the file"
    LANG=C.UTF-8 "$check" "$case_folder" >"$out/case.txt" 2>&1 && rc=0 || rc=$?
    local under
    under=$(grep -A1 "^$file[:(]" "$out/case.txt" | sed -n 2p)
    if [ -z "$note" ]; then
        case $under in "  "*) cat "$out/case.txt"; fail "$name: a note where none belongs: $under" ;; esac
    else
        case $under in "  "*"$note"*) ;; *) cat "$out/case.txt"; fail "$name: no note '$note' under $file" ;; esac
    fi
    [ "$rc" = "$want_rc" ] || { cat "$out/case.txt"; fail "$name: exit code $rc, not $want_rc"; }
    echo "ok: $name (exit $rc)"
}
half() { head -c $(($(stat -c%s "$1") / 2)) "$1" >"$1.cut" && mv "$1.cut" "$1"; }
orient() { exiftool -q -n -Orientation="$2" -overwrite_original "$1"; }
profile_icc=/usr/share/color/icc/colord

run_case "page cut short" 1-1.JPG 1 "only the top 4" half 1-1.JPG
run_case "progressive page cut short" 1-1.JPG 1 "the page shows blurred or grey in parts" \
    "convert 1-2.JPG -interlace Plane jpg:1-1.JPG && half 1-1.JPG"
for turn in "2 mirrored left to right" "3 upside down" "4 upside down and mirrored" \
    "5 lying on its side and mirrored" "6 lying on its side, turned a quarter turn to the left" \
    "7 lying on its side and mirrored" "8 lying on its side, turned a quarter turn to the right"; do
    run_case "photo stored with orientation ${turn%% *}" 1-2.JPG 0 \
        "the screen shows it ${turn#* }. Turn it for good with: exiftran -ai 1-2.JPG" orient 1-2.JPG "${turn%% *}"
done
run_case "photo turned for good by the command given" 1-2.JPG 0 "" "orient 1-2.JPG 6 && exiftran -ai 1-2.JPG"
run_case "orientation 1" 1-2.JPG 0 "" orient 1-2.JPG 1
run_case "300-dpi A4 scan" 1-3.JPG 0 \
    "only its top-left 748 x 615 pixels show, 5% of it. Scale it to 800 x 1132 pixels" \
    "convert -size 2480x3508 xc:white -density 300 jpg:1-3.JPG"
run_case "a page a little larger" 1-3.JPG 0 "" "convert -size 1000x1200 xc:white jpg:1-3.JPG"
run_case "Adobe RGB profile" 1-4.JPG 0 "It has a colour profile (" \
    "convert -size 800x1000 xc:'rgb(230,20,21)' -profile $profile_icc/AdobeRGB1998.icc jpg:1-4.JPG"
run_case "sRGB profile" 1-4.JPG 0 "" \
    "convert -size 800x1000 xc:'rgb(230,20,21)' -profile $profile_icc/sRGB.icc jpg:1-4.JPG"
for kind in "png PNG image (image/png)" "gif GIF image (image/gif)" "bmp Windows BMP image (image/bmp)" \
    "webp WebP image (image/webp)" "jp2 JPEG-2000 JP2 image (image/jp2)" "tiff TIFF image (image/tiff)"; do
    run_case "${kind%% *} named .JPG" word-1.JPG 1 \
        "It is not a JPEG picture but: ${kind#* }. Open it in an image editor and save it as JPEG, or convert it with: convert word-1.JPG jpg:word-1.JPG" \
        "convert -size 800x640 xc:white ${kind%% *}:word-1.JPG"
done
run_case "PDF named .JPG" word-1.JPG 1 "It is not a JPEG picture but: PDF document (application/pdf)" \
    "printf '%%PDF-1.4\\n%%%%EOF\\n' >word-1.JPG"
run_case "JPEG cut inside its header" word-1.JPG 1 "The JPEG picture in it is damaged." \
    "head -c 300 word-1.JPG >x && mv x word-1.JPG"
run_case "silent recording" word-1-2.mp3 0 "Nothing can be heard in it." \
    "sox -n -r 44100 -c 2 -t wav - trim 0 1 | lame --quiet - word-1-2.mp3"
run_case "MP3 cut short, with its frame count" word-1-1.mp3 1 "only the first 4" half word-1-1.mp3
run_case "MP3 cut short, without a frame count" word-1-1.mp3 1 "its last words are missing" \
    "espeak-ng -w v.wav apple && lame --quiet -t v.wav word-1-1.mp3 && half word-1-1.mp3"
run_case "MP3 from ffmpeg, whole" word-1-1.mp3 0 "" \
    "espeak-ng -w v.wav apple && ffmpeg -loglevel quiet -y -i v.wav -ar 22050 word-1-1.mp3"
run_case "WAV cut short" word-1-3.mp3 1 "only the first 3" \
    "sox -n -r 22050 -c 1 -b 16 -t wav word-1-3.mp3 synth 2 sine 440 && head -c 30000 word-1-3.mp3 >x && mv x word-1-3.mp3"
run_case "a recording far longer than the rest" word-1-4.mp3 0 "It is much longer than the other recordings (30." \
    "sox -n -r 22050 -c 1 -b 16 -t wav - synth 30 sine 440 | lame --quiet - word-1-4.mp3"

echo "learn3a-check: demo folder exit 0, bad folder exit 1 (English and Chinese), wrong command lines exit 2"
