#!/bin/bash
# The director's phone and the TV in the bar: the real program under Xvfb serves its
# page, and a real browser (Debian's headless Chromium at a phone's 390 x 844, driven
# over its DevTools protocol) opens it.
#
#   - the phone's address, with the code after "#code=", gives control at once and then
#     reads without it; its buttons are at least 48 px high and 8 px apart, under the
#     digits (a screenshot, kept as FOTO); a new evening and Stop take a second tap, and
#     the question to tap again goes by itself; the round goes one up and one down; a
#     message to the room typed on the phone is shown, as text, and taken away again;
#   - the program closed, a page without control (a TV's) says "De klok stopt"; started
#     again, that goes, with no code given to clear it;
#   - the plain address, as a TV opens it, shows no code field until "Bedienen" is
#     tapped; five wrong codes lock it out, and the message counts down and goes.
#
#   programma_telefoon.sh KLOK FOTO
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 KLOK FOTO" >&2; exit 2; }
. "$hier/programma_gemeen.sh"

klok=$1 foto=$2
mkdir -p "$(dirname "$foto")"
klok_browser

code=40736281
klok_begin "$klok"
klok_vensterbeheerder
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=33023' 'Kleuren03=16711680' \
    'Tijd01=45' 'Tijd02=0' 'Tijd03=0' 'Duur01=100' 'Duur02=880' 'Duur03=2' \
    'Wissel01=50' 'Wissel02=440' '[Web]' "Pincode=$code" >"$klok_map/klok.ini"

# A port the system finds free; the program says which.
klok_start --web 127.0.0.1:0
adres_gemeld() { grep -q 'the clock in the network: http://127.0.0.1:[0-9]*/' "$klok_map/klok.log"; }
klok_wacht_op "the program said where its page is" adres_gemeld
poort=$(grep -o 'http://127.0.0.1:[0-9]*/' "$klok_map/klok.log" | head -1 | cut -d: -f3 | tr -d /)
url="http://127.0.0.1:$poort/"
echo "the page: $url"

klok_chromium 390x844

"$python" "$hier/web_browser.py" telefoon "$klok_map/chromium" "$url" "$code" "$foto" ||
    klok_fout "the phone's page"
echo "screenshot of the phone: $foto"

# Closed, the program tells the pages it stops; back, the page says so no more. A page
# without control: one with it hears from the clock on its code as well.
"$python" "$hier/web_browser.py" kijk "$klok_map/chromium" "$url" || klok_fout "the TV's page"
kill -TERM "$klok_pid"
klok_wacht_op_einde || klok_fout "klok did not end on SIGTERM"
"$python" "$hier/web_browser.py" melding "$klok_map/chromium" "De klok stopt" ||
    klok_fout "the page did not say that the clock stops"
mv "$klok_map/klok.log" "$klok_map/klok-eerst.log"
klok_start --web "127.0.0.1:$poort"
"$python" "$hier/web_browser.py" melding "$klok_map/chromium" "" ||
    klok_fout "the page's message stayed when the clock came back"

"$python" "$hier/web_browser.py" tv "$klok_map/chromium" "$url" ||
    klok_fout "the TV's page"
echo "PASS"
