#!/bin/bash
# The games screen as a school's pupil has it: not the superuser, so the web
# engine keeps its own sandbox on. Run as root (as CI is), the test makes an
# unprivileged user for itself and runs the games screen's end-to-end test
# as that user; it then also checks that the player's page processes really
# run inside the sandbox's own namespaces. Where the kernel cannot give an
# unprivileged user the namespaces the sandbox needs, it says so and is
# reported as skipped, not passed. Usage: e2e_games_as_pupil.sh PROGRAM MOVIE OUT
set -euo pipefail
program=$(realpath "$1")
movie=$(realpath "$2")
out=$3
here=$(cd "$(dirname "$0")" && pwd)
user=learn3a-pupil
rm -rf "$out"
mkdir -p "$out"
if [ "$(id -u)" = 0 ]; then
    id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    as_pupil=(runuser -u "$user" --)
    # The build tree may be where the pupil cannot go (a clone under
    # /root): the program, the movie and the scripts are copied into a
    # folder of the pupil's own under /tmp, run from there, and what the
    # run left is brought back into $out.
    shared=$(mktemp -d /tmp/learn3a-pupil.XXXXXX)
    trap 'cp -r "$shared/e2e" "$out/" 2>/dev/null || true; rm -rf "$shared"' EXIT
    mkdir -p "$shared/app" "$shared/tests" "$shared/home"
    cp "$program" "$shared/app/"
    cp -r "$(dirname "$program")/ruffle" "$(dirname "$program")/player" "$shared/app/"
    cp "$movie" "$shared/movie.swf"
    cp "$here/e2e_games.sh" "$here/e2e_lib.sh" "$shared/tests/"
    cp "${LEARN3A_PLACES:?}" "$shared/places.sh"
    chown -R "$user" "$shared"
    program="$shared/app/$(basename "$program")" movie="$shared/movie.swf" here="$shared/tests" home="$shared/home"
    export LEARN3A_PLACES="$shared/places.sh"
    run="$shared/e2e"
else
    as_pupil=()  # already an ordinary user
    home="$out/home" run="$out/e2e"
    mkdir -p "$home"
fi
echo "running as $("${as_pupil[@]}" id -un) (uid $("${as_pupil[@]}" id -u))"
if ! "${as_pupil[@]}" unshare --user --pid --net --fork --map-root-user true 2>"$out/unshare.err"; then
    echo "SKIPPED: this kernel gives an unprivileged user no user and PID namespaces" \
         "($(cat "$out/unshare.err")), so the web engine's sandbox cannot start here"
    exit 77
fi
"${as_pupil[@]}" env HOME="$home" LEARN3A_EXPECT_SANDBOX=1 "$here/e2e_games.sh" "$program" "$movie" "$run"
