#!/bin/bash
# The program copied into a folder with a Chinese name and started from
# another current directory. Without its game player complete (the module,
# the runtime, or one .wasm file of it missing), the program does not start:
# the fatal box "Application Error", then exit code 1. Complete, its own
# memory holds no web engine until the pointer comes onto 边玩边学; a double press
# of "游戏一" on the first load, 100 ms apart, ends in the game's first frame.
set -euo pipefail
program=$1
movie=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$3"
start_openbox

apps=$(mktemp -d)
trap 'kill $pid $wm $xvfb 2>/dev/null || true; rm -rf "$apps"' EXIT
folder="$apps/学习软件"
mkdir -p "$folder"
cp "$program" "$folder/learn3a"
cp "$movie" "$folder/game2.swf"
app=$(dirname "$program")

# An incomplete player: the fatal start-up box, and exit code 1 once it is dismissed.
expect_fatal() {
    (cd / && exec "$folder/learn3a") >"$out/$1.log" 2>&1 &
    pid=$!
    box=$(wait_window "Application Error")
    import -window root "$out/$1.png"
    xdotool windowactivate --sync "$box" key Return
    WAIT_SECONDS=5 wait_for "the program to end with $1" ended "$pid"
    wait "$pid" && rc=0 || rc=$?
    [ "$rc" = 1 ] || fail "exit code $rc with $1"
    [ -z "$(window_of "Tavimo系列软件")" ] || fail "home screen shown with $1"
    echo "$1: fatal box, exit code 1"
}
cp -r "$app/ruffle" "$folder/ruffle"
expect_fatal no-module
cp -r "$app/player" "$folder/player"
rm -r "$folder/ruffle"
expect_fatal no-runtime
cp -r "$app/ruffle" "$folder/ruffle"
wasm=$(ls "$folder"/ruffle/*.wasm | head -1)
mv "$wasm" "$wasm.away"
expect_fatal no-wasm
mv "$wasm.away" "$wasm"

# Complete, from another current directory.
(cd / && exec "$folder/learn3a") >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")
web_engine() { grep -c 'libQt6WebEngine' "/proc/$pid/maps" || true; }
web_engine_loaded() { [ "$(web_engine)" != 0 ]; }
[ "$(web_engine)" = 0 ] || fail "the web engine is loaded before the games screen is shown"
echo "before the games screen: no web engine library in the program's memory map"
# The pointer on another button loads nothing; on 边玩边学, the game player
# is readied before the click.
xdotool mousemove --window "$home" $Form1_BitBtn1 sleep 0.5
[ "$(web_engine)" = 0 ] || fail "the web engine is loaded with the pointer on another button"
xdotool mousemove --window "$home" $Form1_BitBtn3     # 边玩边学
wait_for "the web engine to be loaded as the pointer comes onto 边玩边学" web_engine_loaded
[ -z "$(window_of "边学边玩")" ] || fail "the games screen came up without a click"
echo "pointer on 边玩边学: $(web_engine) mappings of the web engine's libraries, the games screen not shown"
click "$home" $Form1_BitBtn3
games=$(wait_active "边学边玩")

# Before a game is loaded the game area is no Tab stop: Shift+Tab from
# "游戏一", focused on opening, reaches "返回".
xdotool key shift+Tab space
wait_gone "边学边玩"
echo "no game: Shift+Tab from 游戏一 reaches 返回"
xdotool windowactivate --sync "$home"
click "$home" $Form1_BitBtn3
games=$(wait_active "边学边玩")

# A child's double press, on the first load.
xdotool mousemove --window "$games" $Form4_BitBtn1 click 1 sleep 0.1 click 1
# The middle of the game area takes the first frame's colour, rgb(200,30,60);
# under an emulator (LEARN3A_EMULATED) the web engine takes about a minute
# to load the emulator, the loading sign shown meanwhile.
WAIT_SECONDS=$([ -n "${LEARN3A_EMULATED:-}" ] && echo 150 || echo 30) \
    wait_for "the game's first frame" pixel_is "$games" "$Form4_ShockwaveFlash1" C81E3C
import -window root "$out/game.png"
echo "game area shows the first frame's colour after a double press"
[ -z "$(window_of learn3a)" ] || fail "an error box came up"

# The running game is one Tab stop of the screen's cycle, no trap: from
# inside it, Tab goes on to "游戏一" and, five more on, "返回"; Shift+Tab
# goes back to "返回" at once.
leave_game_with() {  # leave_game_with KEY...: the keys from inside the game to 返回, then space
    click "$games" $Form4_ShockwaveFlash1
    xdotool key "$@" space
    wait_gone "边学边玩"
    xdotool windowactivate --sync "$home"
    click "$home" $Form1_BitBtn3
    games=$(wait_active "边学边玩")
}
leave_game_with Tab Tab Tab Tab Tab Tab
echo "from inside the game, Tab six times reaches 返回 past 游戏一 ... 游戏五"
leave_game_with shift+Tab
echo "from inside the game, Shift+Tab reaches 返回"
pixel_is "$games" "$Form4_ShockwaveFlash1" C81E3C || fail "the game did not stay as it was"

# Run by a pupil (not root): the player's page processes run sandboxed, each
# in PID namespaces of its own below the program's (NSpid lists them).
if [ "${LEARN3A_EXPECT_SANDBOX:-0}" = 1 ]; then
    sandboxed=0
    for p in $(pgrep -u "$(id -u)" -f QtWebEngineProcess || true); do
        levels=$(awk '/^NSpid:/ {print NF - 1}' "/proc/$p/status" 2>/dev/null || echo 0)
        [ "${levels:-0}" -ge 2 ] && sandboxed=$((sandboxed + 1))
        ! tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -q -- --no-sandbox || fail "a page process runs with --no-sandbox"
    done
    echo "page processes in the sandbox's own namespaces: $sandboxed"
    [ "$sandboxed" -gt 0 ] || fail "the web engine ran without its sandbox"
fi
