#!/bin/bash
# The demo game's text is drawn under every locale a pupil's desktop may
# run: its title, its four words and its score show in their colours, read
# from a screenshot of the display. Each locale's shot is left in game-LOCALE.png.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh" "$2"
start_openbox

# The game's text fields: name, colour, rectangle in the game area
# ("x y w h", the movie's own pixels: it fills the area at its made size).
# clang-format off
texts=(
    "title      204080  30  24 660 34"
    "word-sun   204080  80 130 180 40"
    "word-apple 204080  80 240 180 40"
    "word-tree  204080  80 350 180 40"
    "word-sea   204080  80 460 180 40"
    "score      806000  30 560 660 34"
)
# clang-format on
locales=(zh_CN.UTF-8 zh_TW.UTF-8 en_US.UTF-8 C.UTF-8)

read -r areaX areaY _ <<<"$Form4_ShockwaveFlash1_rect"
# A point inside the first word's card, right of its word: its fill shows
# once the game has drawn its first frame.
card_fill="$((areaX + 260)) $((areaY + 180))"

# Pixels of colour $3 (near enough for the edges' blending) in rectangle
# "x y w h" $2 of the game area of screenshot $1.
pixels_of() {
    local x y w h X Y
    read -r x y w h <<<"$2"
    read -r X Y _ <<<"$(client_rect "$games")"
    convert "$1" -crop "${w}x${h}+$((X + areaX + x))+$((Y + areaY + y))" +repage "$out/text.png"
    convert -size "${w}x${h}" "xc:#$3" "$out/ink.png"
    echo $((w * h - $(compare -metric AE -fuzz 15% "$out/text.png" "$out/ink.png" null: 2>&1 || true)))
}
# Condition: every text field of screenshot $1 has at least 40 pixels of its
# colour (a bold letter at this size has more than that alone).
all_text_drawn() {
    import -window root "$1"
    local name colour rect
    for text in "${texts[@]}"; do
        read -r name colour rect <<<"$text"
        [ "$(pixels_of "$1" "$rect" "$colour")" -ge 40 ] || return 1
    done
}

for locale in "${locales[@]}"; do
    desktop_locale "$locale"
    (cd "$(dirname "$program")" && SDL_AUDIODRIVER=dummy exec "$program") >"$out/program-$locale.log" 2>&1 &
    pid=$!
    ln -sf "program-$locale.log" "$out/program.log"
    home=$(wait_active "Tavimo系列软件")
    click "$home" $Form1_BitBtn3                    # 边玩边学
    games=$(wait_active "边学边玩")
    click "$games" $Form4_BitBtn1                   # 游戏一
    WAIT_SECONDS=30 wait_for "the game's first frame under $locale" pixel_is "$games" "$card_fill" FFE8B0
    shot="$out/game-$locale.png"
    within 10 all_text_drawn "$shot" || true
    report=
    for text in "${texts[@]}"; do
        read -r name colour rect <<<"$text"
        count=$(pixels_of "$shot" "$rect" "$colour")
        report+=" $name=$count"
        [ "$count" -ge 40 ] || fail "under $locale the game's $name is not drawn (pixels of #$colour:$report)"
    done
    echo "$locale: text pixels$report"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
done
