#!/bin/bash
# The picture of the clock for the README: the real program on a 1920x1080 screen under
# openbox, a round of 45 minutes started a few seconds before.
#
#   programma_foto.sh KLOK PICTURE

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK PICTURE" >&2; exit 2; }

klok_begin "$1"
klok_vensterbeheerder
# Blue rounds, an orange warning, a green changeover.
printf '%s\r\n' '[Algemeen]' 'Kleuren01=10503680' 'Kleuren02=30950' 'Kleuren03=3968000' \
    'Tijd01=45' 'Tijd02=5' 'Tijd03=3' 'Duur01=200' 'Duur02=880' 'Duur03=3' \
    'Wissel01=300' 'Wissel02=440' 'Wissel03=2' >"$klok_map/klok.ini"
klok_start
klok_wacht_op_indeling
xdotool windowactivate --sync "$klok_venster" || klok_fout "cannot activate the window"
xdotool key --clearmodifiers alt+s
# A few seconds into the round, the header's clock ticking.
sleep 3.5
mkdir -p "$(dirname "$2")"
klok_foto "$2"
echo "picture: $2"
