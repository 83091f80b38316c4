#!/bin/bash
# Started where there is no display to show it on, the program says so in one
# line on standard error, naming the display, and ends with exit code 1: no
# abort, no core file. Three ways: DISPLAY unset, a display with no server,
# and a server that refuses the connection (it wants a cookie the program
# does not have).
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
E2E_OWN_DISPLAY=1 . "$here/e2e_lib.sh" "$2"
unset DISPLAY
ulimit -c unlimited
cd "$out"
rm -f core core.*

# expect_refusal NAME TEXT [env assignments...]: one line containing TEXT, exit code 1.
expect_refusal() {
    local name=$1 text=$2 rc
    shift 2
    env "$@" "$program" >"$out/$name.out" 2>"$out/$name.err" && rc=0 || rc=$?
    echo "$name: exit code $rc, standard error: $(cat "$out/$name.err")"
    [ "$rc" = 1 ] || fail "$name: exit code $rc"
    [ "$(wc -l <"$out/$name.err")" = 1 ] || fail "$name: not one line on standard error"
    grep -qF -- "$text" "$out/$name.err" || fail "$name: the line does not say '$text'"
    ! compgen -G "$out/core*" >/dev/null || fail "$name: a core file was left"
}

expect_refusal unset "DISPLAY is not set" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect_refusal no-server 'cannot open the display ":93"' -u QT_QPA_PLATFORM DISPLAY=:93

# A server that admits only holders of its cookie.
mcookie >"$out/cookie"
echo "add :94 . $(cat "$out/cookie")" | xauth -f "$out/server.auth" -q 2>/dev/null
Xvfb :94 -auth "$out/server.auth" -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
WAIT_SECONDS=5 wait_for "Xvfb :94 to listen" exists /tmp/.X11-unix/X94
: >"$out/empty.auth"
expect_refusal refused 'cannot open the display ":94"' -u QT_QPA_PLATFORM DISPLAY=:94 XAUTHORITY="$out/empty.auth"
# With the cookie the same display takes it (the refusal was the display's).
DISPLAY=:94 XAUTHORITY="$out/server.auth" timeout 5 "$program" >/dev/null 2>&1 && rc=0 || rc=$?
[ "$rc" = 124 ] || fail "with the cookie the program did not run (exit code $rc)"
echo "with the cookie, the program ran until stopped"
