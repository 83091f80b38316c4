#!/bin/bash
# The error box under KWin (Plasma's window manager, on X, compositing off),
# whose guard against windows taking the focus refuses a program's own
# request to activate a window: a garbage clip brings the box; a click on a
# bare part of the screen it blocks, then on the home screen, leaves the box
# the active window each time; Enter closes it.
# Usage: e2e_kwin.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"

export HOME="$out/home"
rm -rf "$HOME"
mkdir -p "$HOME"
eval "$(dbus-launch --sh-syntax)"
bus=$DBUS_SESSION_BUS_PID
KWIN_COMPOSE=N kwin_x11 --replace >"$out/kwin.log" 2>&1 &
wm=$!
trap 'kill $pid $wm $bus $xvfb 2>/dev/null || true' EXIT
wait_for "kwin_x11 to manage the display" window_manager_runs

content="$out/content"
make_bad_content "$program" "$content"
cd "$content"
SDL_AUDIODRIVER=dummy ./learn3a >"$out/program.log" 2>&1 &
pid=$!
open_first_unit
click "$words" $word_spot3                       # word-1-3.mp3: garbage
box=$(wait_window "learn3a")

expect_box_active() {
    WAIT_SECONDS=3 wait_for "$1: the box to be the active window" is_active "$box"
    import -window root "$out/$2.png"
    echo "$1: the box is the active window"
}
expect_box_active "the box shown" shown
xdotool mousemove --window "$words" 5 300 click 1    # a bare part of the word study screen
expect_box_active "after a click on its screen" after-screen-click
xdotool mousemove --window "$home" 5 300 click 1     # the home screen, under it
expect_box_active "after a click on the home screen" after-home-click
xdotool key Return
wait_gone "learn3a"
echo "Enter closed the box"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
