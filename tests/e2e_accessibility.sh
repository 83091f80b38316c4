#!/bin/bash
# The word study screen as a screen reader meets it, through AT-SPI
# (python3-pyatspi) on the accessibility bus: after the unit is picked, each
# of its eight words is a push button named "单词 N" after its recording,
# at the place where the screen puts that hot spot, with a press action;
# pressing "单词 3" through AT-SPI plays word-1-3.mp3 (heard through SDL's
# disk driver); the word PageDown steps to is announced, none focused. The inert
# spots are not in the tree. The screens are frames
# named by their titles, with no nameless filler in the tree and no hidden
# window of the web engine's; the instructions are named and readable.
# Usage: e2e_accessibility.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

eval "$(dbus-launch --sh-syntax)"
bus=$DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/atspi.log" 2>&1 &
a11y=$!
trap 'kill $pid $a11y $bus $wm $xvfb 2>/dev/null || true' EXIT

cd "$(dirname "$program")"
rm -f "$out/audio.raw"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" ./learn3a \
    >"$out/program.log" 2>&1 &
pid=$!
open_first_unit

spots() { /usr/bin/python3 "$here/a11y_spots.py" | grep '^单词 ' || true; }
eight_words() { [ "$(spots | wc -l)" = 8 ]; }
wait_for "eight words in the accessibility tree" eight_words
spots | tee "$out/spots.txt"
[ "$(wc -l <"$out/spots.txt")" = 8 ] || fail "not eight words in the accessibility tree"
read -r cx cy _ _ <<<"$(client_rect "$words")"
# 单词 N is the hot spot that plays word-1-N.mp3, where the content table
# puts it.
for n in 1 2 3 4 5 6 7 8; do
    line=$(grep "^单词 $n " "$out/spots.txt")
    read -r _ _ x y w h actions <<<"$line"
    read -r tl tt tw th <<<"$(grep -o "{{[0-9, ]*}, \"word-1-$n.mp3\"}" "$here/../screens/ContentTables.h" |
        sed 's/{{\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)}.*/\1 \2 \3 \4/')"
    [ "$x $y $w $h" = "$((cx + tl)) $((cy + tt)) $tw $th" ] ||
        fail "单词 $n at $x $y $w $h, where the screen puts it: $((cx + tl)) $((cy + tt)) $tw $th"
    case ",$actions," in *,Press,*) ;; *) fail "单词 $n has no press action" ;; esac
done
echo "the eight words: named after their recordings, where the screen puts them, each with a press action"

size=$(stat -c %s "$out/audio.raw" 2>/dev/null || echo 0)
/usr/bin/python3 "$here/a11y_spots.py" press "单词 3"
wait_for "单词 3, pressed through AT-SPI, to sound" heard_after "$size"
echo "单词 3 pressed through AT-SPI: heard"

# The spot PageDown or PageUp steps to (the next or previous after the one
# last played) is announced by the screen's notification; no word claims the
# keyboard focus, which stays where it was.
announced() { [ "$(/usr/bin/python3 "$here/a11y_spots.py" announced | tail -1)" = "$1" ]; }
no_word_focused() { [ -z "$(/usr/bin/python3 "$here/a11y_spots.py" focused)" ]; }
xdotool key Next
wait_for "单词 4 to be announced after PageDown" announced "单词 4"
no_word_focused || fail "a word claims the focus after PageDown"
xdotool key Prior
wait_for "单词 3 to be announced after PageUp" announced "单词 3"
no_word_focused || fail "a word claims the focus after PageUp"
xdotool key Escape
echo "the word stepped to is announced (单词 4 after PageDown, 单词 3 after PageUp), no word focused"

# The tree as a whole: the screens are frames named by their titles, with
# no nameless filler anywhere; the instructions are a named text whose text
# can be read; the web engine's own off-screen window is not there.
tree() { /usr/bin/python3 "$here/a11y_spots.py" tree; }
tree >"$out/tree-words.txt"
frames() { grep -o '^  frame "[^"]*"' "$1" | sed 's/^  frame //' | tr '\n' ' '; }
[ "$(frames "$out/tree-words.txt")" = '"Tavimo系列软件" "单词学习" ' ] || fail "frames: $(frames "$out/tree-words.txt")"
! grep -q 'filler ""' "$out/tree-words.txt" || fail "nameless fillers in the tree: see $out/tree-words.txt"
grep -q '^    text "说明" = 说明' "$out/tree-words.txt" ||
    fail "the instructions are not a named text that can be read"
echo "word study's tree: frames $(frames "$out/tree-words.txt"), no nameless filler, the instructions named and readable"
click "$words" $Form2_BitBtn1                      # 返回
wait_gone "单词学习"
click "$home" $Form1_BitBtn3                       # 边玩边学
games=$(wait_active "边学边玩")
games_frames() { tree >"$out/tree-games.txt" && [ "$(frames "$out/tree-games.txt")" = '"Tavimo系列软件" "边学边玩" ' ]; }
wait_for "the home and games screens as the only frames in the tree" games_frames
! grep -q 'filler ""' "$out/tree-games.txt" || fail "nameless fillers in the games screen's tree"
echo "with the games screen: frames $(frames "$out/tree-games.txt") (no off-screen window), no nameless filler"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
