#!/bin/bash
# The Debian package as a school's technician meets it: built, checked by
# lintian (no error, no warning, for the program and its -dbgsym package) and
# by the desktop and AppStream validators, installed with apt-get on this
# machine, started from its desktop entry under Xvfb (the home screen and the
# demo word page), started by a teacher in a folder of their own content, and
# purged without leaving a file behind. Installing needs root (or sudo);
# without it the test says so and is reported as skipped.
# Usage: package_install.sh BUILD_DIR OUT
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" = 0 ]; then
    as_root=()
elif sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "SKIPPED: installing a package needs root or sudo without a password"
    exit 77
fi

(cd "$build" && rm -f learn3a_*.deb learn3a-dbgsym_*.ddeb && cpack -G DEB >"$out/cpack.log")
arch=$(dpkg --print-architecture)
deb=$(ls "$build"/learn3a_*_"$arch".deb)
ddeb=$(ls "$build"/learn3a-dbgsym_*_"$arch".ddeb)

# lintian: nothing to say but its own notes (lines other than E: and W:).
lintian "$deb" "$ddeb" >"$out/lintian.log" 2>&1 || true
cat "$out/lintian.log"
! grep -qE '^[EW]: ' "$out/lintian.log" || { echo "FAIL: lintian found errors or warnings"; exit 1; }
echo "lintian: no error, no warning"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' >"$out/files"
dpkg-deb -x "$deb" "$out/unpacked"
desktop-file-validate "$out/unpacked/usr/share/applications/org.learn3a.learn3a.desktop"
# The project has no web site to name as the homepage: newer validators warn
# of it (and lintian's override says so); anything else must pass.
appstream() {
    local said
    said=$(appstreamcli "$@" 2>&1) && { echo "$said"; return; }
    echo "$said"
    if echo "$said" | grep -E '^ *[EW]: ' | grep -qv 'url-homepage-missing' ||
        ! echo "$said" | grep -q 'W: .*url-homepage-missing'; then
        echo "FAIL: appstreamcli $1 found problems"
        exit 1
    fi
}
appstream validate --no-net "$out/unpacked/usr/share/metainfo/org.learn3a.learn3a.metainfo.xml"
appstream validate-tree --no-net "$out/unpacked"
file -L "$out/unpacked/usr/lib/learn3a/learn3a" | grep -q ', stripped' || { echo "FAIL: the program is not stripped"; exit 1; }

# Installed as a user installs it: apt-get resolves the dependencies.
"${as_root[@]}" dpkg --purge learn3a-dbgsym learn3a >/dev/null 2>&1 || true
purge() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y learn3a >"$out/purge.log" 2>&1; }
trap 'purge || true' EXIT
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$out/install.log" 2>&1 ||
    { tail -20 "$out/install.log"; echo "FAIL: apt-get could not install the package"; exit 1; }
[ "$(command -v learn3a)" = /usr/bin/learn3a ] || { echo "FAIL: no learn3a command"; exit 1; }
# A teacher's kit: the folder check on the installed demo, and the page templates.
learn3a-check /usr/lib/learn3a >"$out/check.log" 2>/dev/null || { cat "$out/check.log"; echo "FAIL: learn3a-check on the demo"; exit 1; }
tail -1 "$out/check.log"
for page in word-1 1-1 1-2 1-3 1-4; do
    for kind in png pdf; do
        [ -s "/usr/share/doc/learn3a/templates/$page-template.$kind" ] || { echo "FAIL: no $page-template.$kind"; exit 1; }
    done
done

. "$here/e2e_lib.sh" "$out"
trap 'kill $pid $wm $xvfb 2>/dev/null || true; purge || true' EXIT
entry=/usr/share/applications/org.learn3a.learn3a.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
folder=$(sed -n 's/^Path=//p' "$entry")

# From the desktop entry: its command in its working directory.
(cd "$folder" && exec $command) >"$out/program.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")
# Docks group the program's windows under the entry's icon by its WM_CLASS.
wm_class=$(xprop -id "$home" WM_CLASS | sed 's/.*", "//; s/"$//')
[ "$wm_class" = "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] || fail "StartupWMClass does not name WM_CLASS $wm_class"
click "$home" $Form1_BitBtn1                    # 单词学习
words=$(wait_active "单词学习")
pick "$words" Form2_ComboBox1 0                         # 第1单元
# The printed "hello" (dark blue text) lies under its hot spot.
read -r sx sy <<<"$word_spot1"
blue_text() {
    shoot_area "$words" "60x20+$((sx - 30))+$((sy - 10))" "$out/hello.png"
    blue=$(convert "$out/hello.png" -fx "(b - r) > 0.3" -format "%[fx:round(mean * 1000)]\n" info: | tail -1)
    [ "$blue" -gt 20 ]
}
wait_for "the installed word page to show" blue_text
import -window root "$out/installed.png"
echo "dark blue text under the first hot spot: $blue per mille"
kill "$pid"
wait "$pid" 2>/dev/null || true

# A teacher's own folder: `cd ~/3A && learn3a` shows that folder's page.
teacher="$out/3A"
rm -rf "$teacher"
mkdir -p "$teacher"
convert -size 800x640 xc:'rgb(0,160,0)' "$teacher/word-1.JPG"
(cd "$teacher" && exec learn3a) >"$out/teacher.log" 2>&1 &
pid=$!
home=$(wait_active "Tavimo系列软件")
click "$home" $Form1_BitBtn1
words=$(wait_active "单词学习")
pick "$words" Form2_ComboBox1 0
wait_for "the page in the current folder (green) to show" pixel_is "$words" "$Form2_Image1" 00A000
import -window root "$out/teacher.png"
echo "the teacher's page shows"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Removed again: no file of the package is left.
purge || fail "apt-get purge failed"
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
left=$(while read -r f; do [ -e "$f" ] || [ -L "$f" ] && [ ! -d "$f" ] && echo "$f"; done <"$out/files" || true)
[ -z "$left" ] || fail "left after purge: $left"
[ ! -e /usr/lib/learn3a ] || fail "/usr/lib/learn3a is left after purge"
echo "installed, started from its desktop entry and from a teacher's folder, purged without a trace"
