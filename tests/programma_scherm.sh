#!/bin/bash
# The real program on a virtual 1920x1080 screen: after its first activation the window is
# maximised, the digits of the time of day nearly fill its width, centred at the top, and
# the five panels stand along its bottom edge. Read from a screenshot, which is kept.
#
#   programma_scherm.sh KLOK SCREENSHOT openbox|geen
#
# With "geen" no window manager runs, and the clock has to fill the screen by itself.

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 3 ] || { echo "usage: $0 KLOK SCREENSHOT openbox|geen" >&2; exit 2; }
klok=$1 foto=$2 beheer=$3

klok_begin "$klok"
[ "$beheer" = openbox ] && klok_vensterbeheerder
# The round colour in the digits, so that they are told from everything else.
printf '[Algemeen]\r\nKleuren01=255\r\n' >"$klok_map/klok.ini"
klok_start
klok_wacht_op_indeling
mkdir -p "$(dirname "$foto")"
cp "$klok_map/scherm.png" "$foto"
echo "screenshot: $foto"

read -r sw sh < <(klok_schermmaat)
read -r x y w h < <(klok_vak)
echo "screen ${sw}x${sh}, window client area ${w}x${h}+${x}+${y}"

# Maximised: as wide as the screen, down to its bottom edge; under openbox the title bar
# takes the top, without a window manager the window has the whole screen.
[ "$x" -eq 0 ] && [ "$w" -eq "$sw" ] && [ $((y + h)) -eq "$sh" ] ||
    klok_fout "the window is not maximised"
if [ "$beheer" = geen ]; then
    [ "$y" -eq 0 ] || klok_fout "without a window manager the window should start at the top"
else
    [ "$y" -gt 0 ] && [ "$y" -lt 60 ] || klok_fout "no title bar above the window"
fi

# Twips to pixels at the 96 dots per inch of the virtual screen.
px() { echo $((($1 * 96 + 720) / 1440)); }
marge=$(px 128)

# The digits: in the top 3/4 of the window, nothing but them.
mapfile -t kolommen < <(klok_stroken "$klok_map/scherm.png" "${w}x$((h * 3 / 4))+${x}+${y}")
mapfile -t rijen < <(klok_stroken "$klok_map/scherm.png" "${w}x$((h * 3 / 4))+${x}+${y}" rijen)
[ ${#kolommen[@]} -ge 6 ] || klok_fout "no digits at the top: ${kolommen[*]}"
links=${kolommen[0]%-*}
rechts=${kolommen[-1]#*-}
boven=${rijen[0]%-*}
onder=${rijen[-1]#*-}
echo "digits: columns $links-$rechts, rows $boven-$onder"
[ $((rechts - links + 1)) -ge $((w * 85 / 100)) ] ||
    klok_fout "the digits take $((rechts - links + 1)) of $w pixels"
verschil=$((links - (w - 1 - rechts)))
[ "${verschil#-}" -le $((w / 20)) ] || klok_fout "the digits are not centred: $links left, $((w - 1 - rechts)) right"
[ "$boven" -le $((h / 8)) ] || klok_fout "the digits do not start at the top"
[ $((onder - boven + 1)) -ge $((h / 4)) ] || klok_fout "the digits are only $((onder - boven + 1)) high"
# The round colour: pure red, nearly, at the middle of the digits' band.
rood=$(convert "$klok_map/scherm.png" -crop "${w}x$((onder - boven + 1))+${x}+$((y + boven))" \
    +repage -fuzz 20% -fill black -opaque red -fill white +opaque black -format '%[fx:mean]' info:)
awk -v wit="$rood" 'BEGIN { exit !(wit < 0.95) }' || klok_fout "the digits are not in the round colour"

# The panels: five runs of columns in the bottom band, the header panel at the window's
# left, the other four in a row ending a margin from the screen's right edge, the margin
# between them and under them; widths as designed.
paneelhoogte=$(px 2115)
band=$((paneelhoogte + 2 * marge + 20))
mapfile -t panelen < <(klok_stroken "$klok_map/scherm.png" "${w}x${band}+${x}+$((y + h - band))")
echo "panels: ${panelen[*]}"
[ ${#panelen[@]} -eq 5 ] || klok_fout "expected five panels along the bottom edge"
breedtes=(3705 2625 4005 4005 4695)
for i in 0 1 2 3 4; do
    van=${panelen[$i]%-*} tot=${panelen[$i]#*-}
    verwacht=$(px "${breedtes[$i]}")
    [ $((tot - van + 1 - verwacht)) -le 2 ] && [ $((verwacht - (tot - van + 1))) -le 2 ] ||
        klok_fout "panel $((i + 1)) is $((tot - van + 1)) wide, not $verwacht"
    if [ "$i" -ge 2 ]; then
        vorige=${panelen[$((i - 1))]#*-}
        tussen=$((van - vorige - 1))
        [ $((tussen - marge)) -le 2 ] && [ $((marge - tussen)) -le 2 ] ||
            klok_fout "$tussen pixels between panels $i and $((i + 1))"
    fi
done
[ $((${panelen[0]%-*} - marge)) -le 2 ] && [ $((marge - ${panelen[0]%-*})) -le 2 ] ||
    klok_fout "the header panel does not stand a margin from the left edge"
rechterrand=$((w - 1 - ${panelen[4]#*-}))
[ $((rechterrand - marge)) -le 2 ] && [ $((marge - rechterrand)) -le 2 ] ||
    klok_fout "the clock panel stands $rechterrand pixels from the right edge"
mapfile -t lagen < <(klok_stroken "$klok_map/scherm.png" "${w}x${band}+${x}+$((y + h - band))" rijen)
onderrand=$((band - 1 - ${lagen[-1]#*-}))
[ $((onderrand - marge)) -le 2 ] && [ $((marge - onderrand)) -le 2 ] ||
    klok_fout "the panels stand $onderrand pixels from the bottom edge"

# Between the digits and the panels the window is empty.
tussen=$((h - band - h * 3 / 4))
leeg=$(klok_stroken "$klok_map/scherm.png" "${w}x${tussen}+${x}+$((y + h * 3 / 4))")
[ -z "$leeg" ] || klok_fout "something stands between the digits and the panels: $leeg"

echo "PASS"
