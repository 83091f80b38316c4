#!/bin/bash
# The program on a Chinese desktop (LANG=zh_CN.UTF-8, the locale generated
# here): a missing clip and a garbage clip bring boxes in Chinese, and a
# missing page's failed-open message carries the C library's Chinese text.
# Screenshots of the boxes land in $2.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

# The locale, generated when the machine lacks it.
chinese_desktop

content="$out/content"
make_bad_content "$program" "$content"
rm "$content/1-4.JPG"
cd "$content"
SDL_AUDIODRIVER=dummy ./learn3a >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")

click "$home" $Form1_BitBtn2                    # 课文点读
pages=$(wait_active "课文点读")
pick "$pages" Form3_ComboBox1 0                         # "3A第一单元第1页"
n=$(boxes)
click "$pages" $page1_spot2                   # second passage (1-1-2.mp3, missing)
expect_box "$n" "找不到声音文件 1-1-2.mp3." missing-clip
n=$(boxes)
pick "$pages" Form3_ComboBox1 3                        # "3A第一单元第4页" (1-4.JPG, missing)
expect_box "$n" "Cannot open file \"$content/1-4.JPG\". 没有那个文件或目录." missing-page
click "$pages" $Form3_BitBtn1                   # 返回

click "$home" $Form1_BitBtn1                    # 单词学习
words=$(wait_active "单词学习")
pick "$words" Form2_ComboBox1 0                         # "第1单元"
n=$(boxes)
click "$words" $word_spot3                   # Image4 (word-1-3.mp3, garbage)
expect_box "$n" "声音文件 word-1-3.mp3 既不是 MP3 也不是 WAV 录音." garbage-clip
kill "$pid"
echo "PASS"
