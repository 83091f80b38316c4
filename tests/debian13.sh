#!/bin/bash
# A newcomer's fresh Debian 13 ("trixie"): a minimal root made by debootstrap
# from Debian's archive, this repository cloned into it, and there the same
# commands a developer types: `make build WITH_TESTS=ON` (the program, the
# test kit and the suite), then the `unit` and `e2e` labels of the suite (the
# package test among them: lintian and AppStream as Debian 13 has them). With a package built on Debian 12 given as DEB, that
# package is then installed in the root with apt-get and started there under
# Xvfb until its home screen shows.
# Needs root (debootstrap, chroot, mounts). Everything it mounts is unmounted
# on any exit; the root is kept in WORK (default build/debian13) for a
# second run, which skips debootstrap.
# Usage: tests/debian13.sh [DEB] [WORK]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:-}
work=${2:-$src/build/debian13}
root=$work/root
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" = 0 ] || { echo "debian13.sh needs root (debootstrap, chroot, mounts)"; exit 2; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap

mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mount_into() {  # mount_into TARGET mount-arguments...
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

mkdir -p "$work"
if [ ! -x "$root/usr/bin/apt-get" ] || [ ! -f "$root/.debootstrap-done" ]; then
    rm -rf "$root"
    echo "== debootstrap trixie from $mirror"
    debootstrap --variant=minbase --include=ca-certificates,git,make,sudo trixie "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log"; exit 1; }
    touch "$root/.debootstrap-done"
fi
grep -o 'VERSION=.*' "$root/etc/os-release"

mount_into /proc -t proc proc
mount_into /sys -t sysfs sysfs
mount_into /dev --bind /dev
mount_into /dev/pts --bind /dev/pts
mount_into /dev/shm -t tmpfs tmpfs
mount_into /tmp -t tmpfs tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"
# This machine's own certificate authorities (a network that inspects TLS
# has one) and proxy settings come along, as a new machine of the site has them.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null
fi
passed=(HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb
        NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
for var in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [ -n "${!var:-}" ] && passed+=("$var=${!var}")
done
in_root() { chroot "$root" env -i "${passed[@]}" bash -c "$1"; }

echo "== the repository cloned into the root"
rm -rf "$root/src"
git clone -q "$src" "$root/src"

echo "== make build WITH_TESTS=ON"
start=$(date +%s)
in_root "cd /src && make build WITH_TESTS=ON" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; echo "FAIL: make build"; exit 1; }
echo "built in $(($(date +%s) - start)) s"
in_root "dpkg-query -W -f='\${Package} \${Version}\n' qtbase6-dev qt6-base-dev libsdl2-mixer-dev libmpg123-dev libsndfile1-dev libsoxr-dev haxe clang 2>/dev/null" || true

status=0
for label in unit e2e; do
    echo "== ctest -L $label"
    in_root "cd /src/build && ctest -L $label -j2 --output-on-failure" >"$work/ctest-$label.log" 2>&1 || status=1
    grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|tests failed|^The following|Failed|SKIPPED' "$work/ctest-$label.log" || true
done

if [ -n "$deb" ]; then
    echo "== $(basename "$deb"), built on Debian 12, installed with apt-get and started"
    cp "$deb" "$root/tmp/"
    in_root "DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends /tmp/$(basename "$deb")" \
        >"$work/install12.log" 2>&1 || { tail -20 "$work/install12.log"; echo "FAIL: the Debian 12 package did not install"; exit 1; }
    in_root "dpkg-query -W -f='\${Package} \${Version}\n' learn3a; ldd /usr/lib/learn3a/learn3a | grep -c 'not found' || true"
    # Its own display (the first free one, Xvfb -displayfd), and only the
    # processes it starts are ended, by their ids: processes in the root
    # share the machine's, a desktop's or another test run's among them.
    if in_root 'cd /tmp
        exec 3>/tmp/display12
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb=$!
        for i in $(seq 100); do [ -s /tmp/display12 ] && break; sleep 0.1; done
        export DISPLAY=:$(cat /tmp/display12)
        (cd /usr/lib/learn3a && SDL_AUDIODRIVER=dummy exec learn3a >/tmp/program12.log 2>&1) &
        program=$!
        shown=1
        for i in $(seq 200); do
            xdotool search --onlyvisible --name "^Tavimo系列软件\$" >/dev/null 2>&1 && { shown=0; break; }
            sleep 0.1
        done
        [ $shown = 0 ] && import -window root /tmp/home12.png
        kill $program $xvfb 2>/dev/null
        wait $program $xvfb 2>/dev/null
        exit $shown'; then
        cp "$root/tmp/home12.png" "$work/home-debian12-package.png"
        echo "the Debian 12 package's program reached its home screen on Debian 13 ($work/home-debian12-package.png)"
    else
        cat "$root/tmp/program12.log" 2>/dev/null | tail -20
        echo "FAIL: the Debian 12 package's program did not show its home screen"
        status=1
    fi
    in_root "DEBIAN_FRONTEND=noninteractive apt-get purge -y learn3a >/dev/null 2>&1" || true
fi
exit $status
