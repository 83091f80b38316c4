#!/bin/bash
# Wayland sessions. A Wayland compositor (sway, headless, as an ordinary
# user: it will not run as root) beside an X display, as a Wayland desktop
# with XWayland has them: with both WAYLAND_DISPLAY and DISPLAY set and no
# platform chosen, the program runs on X (its home screen appears there,
# and not in the compositor). Then on Wayland alone, driven from the
# keyboard (a headless compositor has no pointer; wtype types): the
# activity screens are made children of the home screen (one taskbar
# entry), the error box a missing page brings is the child of the screen it
# blocks, and takes the keyboard back when that screen, then the home
# screen, is activated as a click would; Enter closes it.
# Usage: e2e_wayland.sh LEARN3A OUT
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

user=learn3a-pupil
# What the compositor and the program use lies in a folder of the user's
# own under /tmp: the build tree may be where only root can go (a clone
# under /root). The logs stay in $out, written by this shell.
shared=$(mktemp -d /tmp/learn3a-wayland.XXXXXX)
compositor=
trap 'kill $pid $compositor $wm $xvfb 2>/dev/null || true; wait $compositor $xvfb 2>/dev/null || true; rm -rf "$shared"' EXIT
runtime="$shared/runtime"
mkdir -m 700 "$runtime" "$shared/home"
if [ "$(id -u)" = 0 ]; then
    id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    as_user=(runuser -u "$user" --)
    chown -R "$user" "$shared"
else
    as_user=()
fi
# Windows as a desktop keeps them (at their own size), and a window that
# asks to be activated after a click is, as on Plasma and GNOME.
cat >"$shared/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1600x1200
for_window [app_id="learn3a"] floating enable
focus_on_window_activation focus
CONF
"${as_user[@]}" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$shared/sway.conf" >"$out/sway.log" 2>&1 &
compositor=$!
sway_listens() { compgen -G "$runtime/sway-ipc.*" >/dev/null && compgen -G "$runtime/wayland-?" >/dev/null; }
wait_for "sway to listen" sway_listens
wayland=$(basename "$(compgen -G "$runtime/wayland-?" | head -1)")
export SWAYSOCK
SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*" | head -1)
[ -n "$wayland" ] && swaymsg -t get_version >/dev/null || { cat "$out/sway.log"; fail "sway did not start"; }

folder="$shared/program"
copy_program "$program" "$folder"
rm "$folder/1-1.JPG" "$folder/word-1.JPG"
chmod -R a+rX "$folder"
cd "$folder"

# Both displays: X is taken.
"${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wayland" DISPLAY="$DISPLAY" HOME="$shared/home" \
    SDL_AUDIODRIVER=dummy ./learn3a >"$out/program-both.log" 2>&1 &
pid=$!
xhome=$(wait_active "Tavimo系列软件")
[ "$(swaymsg -t get_tree | jq '[.. | objects | select(.app_id? == "learn3a")] | length')" = 0 ] ||
    fail "with both displays the program showed on Wayland"
echo "both displays set: the home screen is on X (window $xhome), nothing on Wayland"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Wayland alone.
node() {  # node TITLE: the window's node of the compositor's tree, or nothing
    swaymsg -t get_tree | jq -c --arg t "$1" '[.. | objects | select(.app_id? == "learn3a" and .name == $t)] | first // empty'
}
has_node() { [ -n "$(node "$1")" ]; }
no_node() { [ -z "$(node "$1")" ]; }
wait_node() { wait_for "window '$1' on Wayland" has_node "$1"; }
# Keys typed into the focused window, a screenshot of the output.
wtype() { XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wayland" command wtype "$@"; }
grim() { XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wayland" command grim "$@"; }
# Activates a window as a click on it would (focused and raised), and waits
# until the compositor has focused it or what the program put in its place.
activate() {
    swaymsg "[title=\"^$1\$\"] focus" >/dev/null
    wait_for "'$1' or its box to be focused" focused_is "$1" learn3a
}
# The learn3a windows floating on the workspace, bottom to top, and the
# focused one.
stacking() { swaymsg -t get_tree | jq -r '[.. | objects | select(.type? == "workspace") | .floating_nodes[] | .name] | join(" < ")'; }
focused() { swaymsg -t get_tree | jq -r '.. | objects | select(.focused? == true) | .name'; }
focused_is() { local f; f=$(focused); for t in "$@"; do [ "$f" = "$t" ] && return 0; done; return 1; }
# The box takes the keyboard back whenever a screen is activated, so that
# Enter closes it; where it stands is the compositor's to say (sway keeps a
# child above its parent only while nothing else is raised).
expect_box_focused() {
    WAIT_SECONDS=3 wait_for "$1: the error box to take the keyboard back" focused_is learn3a
    echo "$1: focused $(focused); bottom to top: $(stacking)"
}

"${as_user[@]}" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wayland" HOME="$shared/home" WAYLAND_DEBUG=client \
    SDL_AUDIODRIVER=dummy ./learn3a >"$out/program.log" 2>"$out/wayland-protocol.log" &
pid=$!
wait_node "Tavimo系列软件"
# Tab and space open an activity screen: the word study one, or the text
# reading one where the focus already was on the first button. There, Tab
# reaches the selector (after the back button, where the focus was on none)
# and what is typed fills in the first entry, whose page is missing.
activate "Tavimo系列软件"
wtype -k Tab -k space
screen=
screen_opened() { for title in "单词学习" "课文点读"; do has_node "$title" && screen=$title && return 0; done; return 1; }
wait_for "Tab and space on the home screen to open a screen" screen_opened
typed=$([ "$screen" = "单词学习" ] && echo "第" || echo "3")
activate "$screen"
wtype -k Tab "$typed" -k Tab "$typed"
wait_node "learn3a"
expect_box_focused "the box shown"
activate "$screen"
expect_box_focused "after its screen ($screen) is activated"
activate "Tavimo系列软件"
expect_box_focused "after the home screen is activated"
grim "$out/wayland-box.png"

# What the program asked of the compositor: the activity screen is the home
# screen's child (no taskbar entry of its own), the box its screen's child
# (kept above it by Plasma and GNOME).
toplevel() {  # toplevel TITLE: its xdg_toplevel in the protocol log (object@id, or object#id from libwayland 1.23)
    grep -F "set_title(\"$1\")" "$out/wayland-protocol.log" | tail -1 | grep -o 'xdg_toplevel[@#][0-9]*'
}
home_toplevel=$(toplevel "Tavimo系列软件")
screen_toplevel=$(toplevel "$screen")
box_toplevel=$(toplevel learn3a)
grep -qF "$screen_toplevel.set_parent($home_toplevel)" "$out/wayland-protocol.log" ||
    fail "the $screen screen is not the home screen's child"
grep -qF "$box_toplevel.set_parent($screen_toplevel)" "$out/wayland-protocol.log" ||
    fail "the error box is not the $screen screen's child"
echo "the $screen screen ($screen_toplevel) is the home screen's ($home_toplevel) child, the box ($box_toplevel) its child"

activate learn3a
wtype -k F24 -s 200 -k Return   # a key first: the keyboard reaches the box before Return
WAIT_SECONDS=5 wait_for "Enter to close the box" no_node learn3a
echo "Enter closed the box"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
