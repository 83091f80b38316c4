#!/bin/bash
# A pupil's arm64 machine (Raspberry Pi OS Bookworm, Debian 12 arm64) on this
# one: a Debian 12 arm64 root made by debootstrap and run through qemu-user,
# this repository cloned into it, and there what a developer types:
# `make build WITH_TESTS=ON` (the program, the test kit and the suite), the
# unit and end-to-end suites that suit emulation, then `make package` and the
# arm64 package checked by lintian, installed with apt-get, started from its
# desktop entry and purged (package_install.sh).
# The package is copied out to WORK.
#
# Left out under emulation (LEARN3A_ARM64_TESTS, a ctest -R pattern, runs
# named tests instead):
#   fuzz                   the same parsers as on amd64, and libFuzzer's many
#                          inputs are slow under qemu-user;
#   the games but e2e_games (test_games, e2e_game_keys, e2e_game_text,
#   e2e_saved_games, e2e_game_file_dialogs, e2e_games_as_pupil)
#                          the emulated web engine takes about a minute to
#                          load each game, past these suites' waits and time
#                          limits; e2e_games, which waits for it, runs;
#   e2e_small_displays     eight minutes natively;
#   package_install        run on its own after `make package`;
# and, inside the suites, the cases that time the sound against its own pace
# (F7's slowed notes, a decoder stopped within a period), which skip under
# LEARN3A_EMULATED: qemu-user runs the code many times slower than real time.
# LEARN3A_ARM64_TESTS (a ctest -R pattern) runs those named instead.
#
# Needs root (debootstrap, chroot, mounts, binfmt_misc). Heavy steps run at
# nice 19 and two build jobs, as the machine is shared. Everything mounted is
# unmounted on any exit; the root is kept in WORK (default build/arm64) and a
# later run with the same WORK reuses it: no debootstrap, the packages in
# place, and with LEARN3A_ARM64_KEEP_BUILD=1 the build folder too (the tree
# is brought to this commit in place, so only what changed is built again).
# LEARN3A_ARM64_FRESH=1 makes a new root.
# Usage: tests/arm64.sh [WORK]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mkdir -p "${1:-$src/build/arm64}" && cd "${1:-$src/build/arm64}" && pwd)
root=$work/root
[ "$(id -u)" = 0 ] || { echo "arm64.sh needs root (debootstrap, chroot, mounts)"; exit 2; }

# The Debian archive this machine's apt uses (a site's mirror or proxy).
host_uris() {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -n -E 's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+).*/\2/p'
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n -E 's/^URIs:[[:space:]]+([^[:space:]]+).*/\1/p'
}
mirror=${DEBIAN_MIRROR:-$(host_uris | grep -v security | grep -m1 -E '/debian/?$' || echo http://deb.debian.org/debian)}
security=${DEBIAN_SECURITY_MIRROR:-$(host_uris | grep -m1 -E '/debian-security/?$' || echo http://deb.debian.org/debian-security)}

for p in debootstrap qemu-user-static binfmt-support; do
    dpkg-query -W -f='${db:Status-Abbrev}' $p 2>/dev/null | grep -q '^ii' ||
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $p >/dev/null
done
mountpoint -q /proc/sys/fs/binfmt_misc || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
[ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || update-binfmts --enable qemu-aarch64
grep -q enabled /proc/sys/fs/binfmt_misc/qemu-aarch64 || { echo "FAIL: qemu-aarch64 is not registered with binfmt_misc"; exit 1; }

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
elapsed() { echo "$(($(date +%s) - $1)) s"; }
stage_times=()

began=$(date +%s)
if [ "${LEARN3A_ARM64_FRESH:-0}" = 1 ] || [ ! -f "$root/.debootstrap-done" ]; then
    rm -rf "$root"
    echo "== debootstrap bookworm arm64 from $mirror"
    start=$(date +%s)
    nice -n 19 debootstrap --foreign --arch=arm64 --variant=minbase --include=ca-certificates,git,make,sudo \
        bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || { tail -20 "$work/debootstrap.log"; exit 1; }
    cp /usr/bin/qemu-aarch64-static "$root/usr/bin/"
    nice -n 19 chroot "$root" /debootstrap/debootstrap --second-stage >>"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log"; exit 1; }
    # The same archive sections as this machine's Debian 12: its package
    # versions, security fixes among them.
    cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
    touch "$root/.debootstrap-done"
    stage_times+=("debootstrap $(elapsed $start)")
fi
echo "$(grep -o 'PRETTY_NAME=.*' "$root/etc/os-release"), $(chroot "$root" dpkg --print-architecture), $(chroot "$root" uname -m) under qemu-user"

mount_into /proc -t proc proc
mount_into /sys -t sysfs sysfs
mount_into /dev --bind /dev
mount_into /dev/pts --bind /dev/pts
mount_into /dev/shm -t tmpfs tmpfs
mount_into /tmp -t tmpfs tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"
# This machine's own certificate authorities (a network that inspects TLS
# has one; npm needs them) and proxy settings come along.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null
fi
passed=(HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb LEARN3A_EMULATED=1
        NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt CMAKE_BUILD_PARALLEL_LEVEL=2)
for var in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [ -n "${!var:-}" ] && passed+=("$var=${!var}")
done
in_root() { nice -n 19 chroot "$root" env -i "${passed[@]}" bash -c "$1"; }

if [ "${LEARN3A_ARM64_KEEP_BUILD:-0}" = 1 ] && [ -d "$root/src/.git" ]; then
    echo "== the repository in the root brought to $(git -C "$src" rev-parse --short HEAD), its build kept"
    git -C "$root/src" fetch -q "$src" HEAD
    git -C "$root/src" checkout -q -f FETCH_HEAD
    git -C "$root/src" clean -q -f -d -x -e build -e node_modules
else
    echo "== the repository cloned into the root"
    rm -rf "$root/src"
    git clone -q "$src" "$root/src"
fi

echo "== make build WITH_TESTS=ON"
start=$(date +%s)
in_root "cd /src && make build WITH_TESTS=ON" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; echo "FAIL: make build"; exit 1; }
stage_times+=("make build $(elapsed $start)")
echo "built in $(elapsed $start)"
in_root "dpkg-query -W -f='\${Package}:\${Architecture} \${Version}\n' qt6-base-dev qt6-webengine-dev libsdl2-mixer-dev libmpg123-dev libsndfile1-dev g++ 2>/dev/null" || true

# Qt starts processes in a way qemu-user refuses (tests/tools/qemu_no_pidfd.c):
# the suites, which make their clips and start the program through QProcess,
# run with that shim preloaded.
in_root "gcc -O2 -shared -fPIC -o /usr/local/lib/qemu_no_pidfd.so /src/tests/tools/qemu_no_pidfd.c -ldl"
preload=LD_PRELOAD=/usr/local/lib/qemu_no_pidfd.so

status=0
summary() {  # summary LOG: the tests' lines and ctest's verdict
    grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|tests failed|^The following|Failed|\*\*\*Skipped|SKIPPED' "$1" || true
}
not_emulated='^(fuzz|test_games|e2e_game_text|e2e_game_keys|e2e_saved_games|e2e_game_file_dialogs|e2e_games_as_pupil|e2e_small_displays|package_install)$'
if [ -n "${LEARN3A_ARM64_TESTS:-}" ]; then
    runs=("named:-R '$LEARN3A_ARM64_TESTS' -j1")
else
    # The end-to-end scripts one at a time: two emulated programs side by
    # side on a two-core machine ran past their time limits.
    runs=("unit:-L unit -E '$not_emulated' -j2" "e2e:-L e2e -E '$not_emulated' -j1")
fi
for run in "${runs[@]}"; do
    name=${run%%:*}
    echo "== ctest ${run#*:}"
    start=$(date +%s)
    in_root "cd /src/build && $preload ctest ${run#*:} --output-on-failure" >"$work/ctest-$name.log" 2>&1 || status=1
    stage_times+=("ctest $name $(elapsed $start)")
    summary "$work/ctest-$name.log"
done

echo "== make package, then the package checked, installed, started and purged"
start=$(date +%s)
if in_root "cd /src && make package" >"$work/package.log" 2>&1; then
    in_root "cd /src/build && $preload ctest -R '^package_install\$' --output-on-failure" >"$work/ctest-package.log" 2>&1 || status=1
    summary "$work/ctest-package.log"
    rm -f "$work"/learn3a_*.deb "$work"/learn3a-dbgsym_*.ddeb
    cp "$root"/src/build/learn3a_*_arm64.deb "$root"/src/build/learn3a-dbgsym_*_arm64.ddeb "$work/" || status=1
    ls "$work"/learn3a_*_arm64.deb "$work"/learn3a-dbgsym_*_arm64.ddeb 2>/dev/null || true
else
    tail -20 "$work/package.log"
    echo "FAIL: make package"
    status=1
fi
stage_times+=("package $(elapsed $start)")

echo "== times: ${stage_times[*]}; all $(elapsed $began)"
exit $status
