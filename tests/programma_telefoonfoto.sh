#!/bin/bash
# The picture of the director's phone for the README: the real program under Xvfb with a
# code in klok.ini serves its page, Debian's headless Chromium opens the phone's address
# (the code after "#code=") at 390 x 844, and a few seconds into a round of 45 minutes the
# page is taken.
#
#   programma_telefoonfoto.sh KLOK PICTURE

hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK PICTURE" >&2; exit 2; }
klok_browser

code=40736281
klok_begin "$1"
klok_vensterbeheerder
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=33023' 'Kleuren03=16711680' \
    'Tijd01=45' 'Tijd02=5' 'Tijd03=1' 'Duur01=100' 'Duur02=880' 'Duur03=2' \
    'Wissel01=50' 'Wissel02=440' '[Web]' "Pincode=$code" >"$klok_map/klok.ini"
klok_start --web 127.0.0.1:0
adres_gemeld() { grep -q 'the clock in the network: http://127.0.0.1:[0-9]*/' "$klok_map/klok.log"; }
klok_wacht_op "the program said where its page is" adres_gemeld
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$klok_map/klok.log" | head -1)

xdotool windowactivate --sync "$klok_venster" || klok_fout "cannot activate the window"
xdotool key --clearmodifiers alt+s

klok_chromium 390x844
"$python" "$hier/web_browser.py" telefoonfoto "$klok_map/chromium" "$url" "$code" \
    "$klok_map/telefoon.png" || klok_fout "no picture of the phone's page"
mkdir -p "$(dirname "$2")"
convert "$klok_map/telefoon.png" +dither -colors 32 "$2" || klok_fout "cannot write $2"
echo "picture: $2"
