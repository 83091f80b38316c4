#!/bin/bash
# A game's saved data kept between runs, as Flash kept it: a movie that
# counts its runs in shared objects (one flushed, one left for the end) is
# played by two starts of the program (blue on its first run, green on its
# second), each ended as a logout ends it; the count lies in the user's data folder under the movie's address as a
# .sol file, and a shared object over the movie's 100 KB, or under a name too
# long for a file, is reported to the movie as not flushed. A damaged store
# is set aside and the game plays as on its first run. Links planted in the
# store under the saves' names (to a valid save outside, and to a file not
# there yet) are not read, and the flushes write neither target.
set -euo pipefail
program=$(realpath "$1")
movie=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$3"
start_openbox

folder="$out/program"
copy_program "$program" "$folder"
cp "$movie" "$folder/game2.swf"
rm -rf "$out/data"
export XDG_DATA_HOME="$out/data"
store="$XDG_DATA_HOME/learn3a/SharedObjects/localhost$folder/game2.swf"

# Starts the program, plays "游戏一" and sets `colour` to the game's colour.
play() {
    open_games "$folder" "$out/program.log"
    click "$games" $Form4_BitBtn1
    colour=
    WAIT_SECONDS=30 wait_for "the game to show one of its colours" game_coloured
}
# Condition: the middle of the game area has one of the colours the game
# ends in; sets `colour` to it.
game_coloured() {
    local gx gy
    read -r gx gy <<<"$Form4_ShockwaveFlash1"
    shoot_area "$games" "1x1+$gx+$gy" "$out/pixel.png" || return 1
    colour=$(convert "$out/pixel.png" -format "%[pixel:p{0,0}]" info: | tail -1)
    case $colour in "srgb(32,64,192)"|"srgb(32,192,64)"|"srgb(192,192,32)"|"srgb(192,32,32)"|"srgb(128,32,192)") return 0 ;; esac
    return 1
}
# Ends the program as a logout does, and expects a clean end.
end() {
    kill -TERM "$pid"
    wait "$pid" && rc=0 || rc=$?
    [ "$rc" = 0 ] || fail "the program ended with exit code $rc"
}

play
echo "first run: $colour"
[ "$colour" = "srgb(32,64,192)" ] || fail "the first run did not show blue (a red game: a flush went wrong)"
end
ls "$store"/*.sol >/dev/null 2>&1 || fail "no saved data in $store"
echo "saved: $(cd "$store" && ls)"
[ "$(find "$store" -name '*.sol' -size +100k | wc -l)" = 0 ] || fail "an object over 100 KB was saved"

play
echo "second run: $colour"
[ "$colour" = "srgb(32,192,64)" ] || fail "the second run did not find the first run's counts (purple: the one left for the end was lost)"
end

for sol in "$store"/*.sol; do head -c 300 /dev/urandom >"$sol"; done
play
echo "with the store damaged: $colour"
[ "$colour" = "srgb(32,64,192)" ] || fail "with a damaged store the game did not play as on its first run"
ls "$store"/*.damaged >/dev/null 2>&1 || fail "the damaged store was not set aside"
end
# Links planted under the saves' names: one to a valid save of a later run
# kept outside the store, one to a file that does not exist yet.
play
end
outside="$out/outside"
rm -rf "$outside"
mkdir -p "$outside"
first=1
for sol in "$store"/*.sol; do
    if [ "$first" = 1 ]; then
        cp "$sol" "$outside/valid.sol"
        ln -sf "$outside/valid.sol" "$sol"
        first=0
    else
        ln -sf "$outside/not-there-yet.sol" "$sol"
    fi
done
before=$(sha256sum "$outside/valid.sol")
play
echo "with links planted in the store: $colour"
[ "$colour" = "srgb(32,64,192)" ] || fail "a save behind a planted link was read (or a flush failed)"
end
[ "$(sha256sum "$outside/valid.sol")" = "$before" ] || fail "a flush wrote through a link to a file outside the store"
[ ! -e "$outside/not-there-yet.sol" ] || fail "a flush created a file outside the store through a link"
[ -z "$(find "$store" -maxdepth 1 -name '*.sol' -type l)" ] || fail "a link is still in place of a save"
echo "saved data kept between runs; a damaged store set aside; planted links neither read nor written through"
