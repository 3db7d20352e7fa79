#!/bin/bash
# The real program on a 1920x1080 screen of which the window manager keeps a strip of 70
# pixels for itself, at the left or the right, as a fixed dock or panel does: the window
# is maximised beside the strip, and all five panels stand inside it, the header panel a
# margin from its left edge and the clock panel a margin from its right edge.
#
#   programma_rand.sh KLOK left|right

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK left|right" >&2; exit 2; }
klok=$1 kant=$2
strook=70

klok_begin "$klok"
klok_nodig openbox
sed "s|<$kant>0</$kant>|<$kant>$strook</$kant>|" /etc/xdg/openbox/rc.xml >"$klok_map/rc.xml"
grep -q "<$kant>$strook</$kant>" "$klok_map/rc.xml" || klok_fout "no margins in openbox's rc.xml"
klok_vensterbeheerder --config-file "$klok_map/rc.xml"
printf '[Algemeen]\r\nKleuren01=255\r\nTijd01=45\r\n' >"$klok_map/klok.ini"
klok_start
klok_wacht_op_indeling

read -r x y w h < <(klok_vak)
echo "window client area ${w}x${h}+${x}+${y}"
[ "$w" -eq $((1920 - strook)) ] || klok_fout "the window does not fill the screen beside the strip"

px() { echo $((($1 * 96 + 720) / 1440)); }
marge=$(px 128)
band=$(($(px 2115) + 2 * marge + 20))
mapfile -t panelen < <(klok_stroken "$klok_map/scherm.png" "${w}x${band}+${x}+$((y + h - band))")
echo "panels in the window: ${panelen[*]}"
[ ${#panelen[@]} -eq 5 ] || klok_fout "expected five panels along the bottom edge"
links=${panelen[0]%-*}
rechts=$((w - 1 - ${panelen[4]#*-}))
[ $((links - marge)) -le 2 ] && [ $((marge - links)) -le 2 ] ||
    klok_fout "the header panel stands $links pixels from the window's left edge, not $marge"
[ $((rechts - marge)) -le 2 ] && [ $((marge - rechts)) -le 2 ] ||
    klok_fout "the clock panel stands $rechts pixels from the window's right edge, not $marge"
breedte=$((${panelen[4]#*-} - ${panelen[4]%-*} + 1))
[ $((breedte - $(px 4695))) -le 2 ] && [ $(($(px 4695) - breedte)) -le 2 ] ||
    klok_fout "only $breedte of the clock panel's $(px 4695) pixels are in the window"
echo "PASS"
