#!/bin/bash
# The clock in another room: the real program under Xvfb serves its page, and a real
# browser (Debian's headless Chromium, driven over its DevTools protocol) opens it.
#
#   - the page shows the digits (a screenshot, kept as FOTO);
#   - over a short cycle (rounds of 30 s, the warning at their end, changeovers of 0)
#     the page shows every tick, each within MS milliseconds of the program's own
#     display: the X server's reports of what the program drew and the page's own
#     moments, both on the monotonic clock;
#   - paused, the page's status line is the program's, and over it "GEPAUZEERD" in
#     letters at least 8 % of the window's height, the digits 70 % of its width;
#   - a message typed into the program's box (F8, the text, Enter) shows on the page over
#     the digits, as text even where it looks like markup, in letters as large as the
#     state's word, the digits still 70 % of the width; an empty line takes it away;
#   - the program killed, the page says "Verbinding verbroken" and greys its digits; the
#     program started again, the page shows the clock again by itself.
#
#   programma_web.sh KLOK SCHERMWACHT FOTO [MS]
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 3 ] || { echo "usage: $0 KLOK SCHERMWACHT FOTO [MS]" >&2; exit 2; }
. "$hier/programma_gemeen.sh"

klok=$1 wacht=$(realpath "$2") foto=$3 grens=${4:-50}
mkdir -p "$(dirname "$foto")"
klok_browser

klok_begin "$klok"
klok_vensterbeheerder
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=33023' 'Kleuren03=16711680' \
    'Tijd01=0.5' 'Tijd02=0' 'Tijd03=0' 'Duur01=100' 'Duur02=880' 'Duur03=2' \
    'Wissel01=50' 'Wissel02=440' >"$klok_map/klok.ini"

# A port the system finds free; the program says which.
klok_start --web 127.0.0.1:0
klok_wacht_op_indeling
adres_gemeld() { grep -q 'the clock in the network: http://127.0.0.1:[0-9]*/' "$klok_map/klok.log"; }
klok_wacht_op "the program said where its page is" adres_gemeld
poort=$(grep -o 'http://127.0.0.1:[0-9]*/' "$klok_map/klok.log" | head -1 | cut -d: -f3 | tr -d /)
url="http://127.0.0.1:$poort/"
echo "the page: $url"

"$wacht" "$klok_venster" >"$klok_map/scherm.txt" &
klok_ook+=($!)

klok_chromium 1280x720

"$python" "$hier/web_browser.py" open "$klok_map/chromium" "$url" "$foto" ||
    klok_fout "the page did not show the clock"
# The digits in the round colour across most of the page's width.
read -r _ _ breed _ < <(klok_vlak "$foto" "#ff0000") || klok_fout "no red digits in $foto"
[ "$breed" -ge 768 ] || klok_fout "the digits are $breed pixels wide on a page of 1280"
echo "screenshot: red digits $breed pixels wide, in $foto"

# The pointer off the digits: a sprite drawn by the server would count as drawing.
read -r sw sh < <(klok_schermmaat)
xdotool mousemove "$((sw - 1))" "$((sh * 3 / 5))"
xdotool windowactivate --sync "$klok_venster"
xdotool key --clearmodifiers alt+s
# A round of 30 s, its end and the changeover of 0, and the first seconds of the next.
sleep 36
"$python" "$hier/web_browser.py" log "$klok_map/chromium" "$klok_map/pagina.txt" ||
    klok_fout "no record from the page"
"$python" "$hier/web_browser.py" vergelijk "$klok_map/pagina.txt" "$klok_map/scherm.txt" 150 \
    "$grens" || klok_fout "the page did not follow the display"

# Paused, the line under the digits says so, on the page as in the program.
xdotool windowactivate --sync "$klok_venster"
xdotool key --clearmodifiers alt+p
"$python" "$hier/web_browser.py" status "$klok_map/chromium" "$url" Gepauzeerd ||
    klok_fout "the page did not show the clock's status line"
# And in a word over it, as large as on the room's window.
"$python" "$hier/web_browser.py" woord "$klok_map/chromium" "$url" GEPAUZEERD ||
    klok_fout "the page did not say GEPAUZEERD in large letters"

# A message to the room, typed into the program's box.
box_open() { [ -n "$(klok_dialogen)" ]; }
box_dicht() { ! box_open; }
bericht='Koffie <b>klaar</b>'
xdotool key --clearmodifiers F8
klok_wacht_op "the message box opened" box_open
xdotool type --delay 30 "$bericht"
xdotool key --clearmodifiers Return
klok_wacht_op "the message box closed" box_dicht
"$python" "$hier/web_browser.py" bericht "$klok_map/chromium" "$url" "$bericht" ||
    klok_fout "the page did not show the message"
# The box again: it holds the message, selected; an empty line takes it away.
xdotool key --clearmodifiers F8
klok_wacht_op "the message box opened again" box_open
xdotool key --clearmodifiers BackSpace Return
klok_wacht_op "the message box closed again" box_dicht
"$python" "$hier/web_browser.py" bericht "$klok_map/chromium" "$url" "" ||
    klok_fout "the page kept the message"

# Killed, the program says nothing more; the page notices by itself.
kill -9 "$klok_pid"
wait "$klok_pid" 2>/dev/null
klok_pid=
"$python" "$hier/web_browser.py" wacht "$klok_map/chromium" verbroken ||
    klok_fout "the page did not say that the connection was lost"
mv "$klok_map/klok.log" "$klok_map/klok-eerst.log"
klok_start --web "127.0.0.1:$poort"
"$python" "$hier/web_browser.py" wacht "$klok_map/chromium" heel ||
    klok_fout "the page did not come back when the program did"
echo "PASS"
