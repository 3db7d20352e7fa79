#!/bin/bash
# The picture of the playing room's screen for the README: the real program under openbox
# on a laptop's screen and a projector's beside it (a virtual X server of 3840x1080 split
# into two monitors), a round of 45 minutes started a few seconds before, the room's
# window on the projector. Halved, to keep it small.
#
#   programma_zaalfoto.sh KLOK PICTURE

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK PICTURE" >&2; exit 2; }

klok_nodig xrandr
KLOK_SCHERM=3840x1080 klok_begin "$1"
klok_laptop_en_beamer
klok_vensterbeheerder
# Blue rounds, an orange warning, a green changeover.
printf '%s\r\n' '[Algemeen]' 'Kleuren01=10503680' 'Kleuren02=30950' 'Kleuren03=3968000' \
    'Tijd01=45' 'Tijd02=5' 'Tijd03=3' 'Duur01=200' 'Duur02=880' 'Duur03=3' \
    'Wissel01=300' 'Wissel02=440' 'Wissel03=2' >"$klok_map/klok.ini"
klok_start
klok_wacht_op_indeling
klok_wacht_op "the room's window opened" klok_zaal_gevonden
xdotool key --clearmodifiers alt+s
# A few seconds into the round, the header's clock ticking.
sleep 3.5
klok_foto "$klok_map/beide.png"
mkdir -p "$(dirname "$2")"
convert "$klok_map/beide.png" -resize 50% -colors 64 "$2" || klok_fout "cannot write $2"
echo "picture: $2"
