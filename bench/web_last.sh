#!/bin/bash
# Many pages following the clock at once: the program as built, under Xvfb (1920x1080)
# and openbox, serving its page on the loopback; a round of an hour started with Alt+S.
# First some minutes without pages, then the pages (web_last.py, Debian's
# python3-websockets) for the stretch asked, then some minutes without them again.
# Then, with the program ended, the floor under it: tcp_verzenden (beside KLOK, if built)
# sending as many waiting readers a message of 200 bytes a second for two minutes.
# Afterwards the report: whether every page got every tick of the display and how long
# after the X server saw it drawn, the program's processor time a second and its resident
# memory in each stretch, and the server's thread against the floor.
#
#   bench/web_last.sh KLOK SCHERMWACHT [PAGES [MINUTES [BEFORE [FOLDER]]]]
#
# PAGES defaults to 200, MINUTES to 10, BEFORE (the minutes without pages before and
# after) to 3; FOLDER, where the recordings and the report are kept, to a new one under
# /tmp. More pages than the program takes (64) need a build with -DKLOK_WEB_KIJKERS.
# Not for CI: it takes real time, and its figures belong to the machine's load at the
# time, which the report gives.
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 KLOK SCHERMWACHT [PAGES [MINUTES [BEFORE [FOLDER]]]]" >&2; exit 2; }
. "$hier/../tests/programma_gemeen.sh"

klok=$(realpath "$1") wacht=$(realpath "$2") kijkers=${3:-200} minuten=${4:-10} voor=${5:-3}
uit=${6:-$(mktemp -d "${TMPDIR:-/tmp}/klok-web.XXXXXX")}
mkdir -p "$uit" && uit=$(realpath "$uit")
python=/usr/bin/python3
"$python" -c 'import websockets' || { echo "python3-websockets is missing" >&2; exit 2; }

moment() { "$python" -c 'import time; print(time.monotonic_ns())'; }

klok_begin "$klok"
klok_vensterbeheerder
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=33023' 'Kleuren03=16711680' \
    'Tijd01=60' 'Tijd02=5' 'Tijd03=1' 'Duur01=300' 'Duur02=660' 'Duur03=2' \
    'Wissel01=160' 'Wissel02=440' >"$klok_map/klok.ini"
klok_start --web 127.0.0.1:0
klok_wacht_op_indeling
poort=$(grep -o 'http://127.0.0.1:[0-9]*/' "$klok_map/klok.log" | head -1 | cut -d: -f3 | tr -d /)
[ -n "$poort" ] || klok_fout "the program did not say where its page is"

"$wacht" "$klok_venster" >"$uit/scherm.txt" &
klok_ook+=($!)
"$python" "$hier/web_last.py" proces "$klok_pid" >"$uit/proces.txt" &
klok_ook+=($!)
read -r sw sh < <(klok_schermmaat)
xdotool mousemove "$((sw - 1))" "$((sh * 3 / 5))"
sleep 2
xdotool windowactivate --sync "$klok_venster"
echo "start $(moment)" >"$uit/fasen.txt"
xdotool key --clearmodifiers alt+s
belasting_begin=$(cut -d' ' -f1-3 /proc/loadavg)
echo "started at $(date -u +%H:%M:%S): $voor min without pages, $minuten with $kijkers, $voor without"

sleep $((voor * 60))
echo "kijkers_aan $(moment)" >>"$uit/fasen.txt"
"$python" "$hier/web_last.py" kijkers "$poort" "$kijkers" $((minuten * 60)) "$uit/kijkers.txt" ||
    klok_fout "the pages failed"
echo "kijkers_uit $(moment)" >>"$uit/fasen.txt"
belasting_midden=$(cut -d' ' -f1-3 /proc/loadavg)
sleep $((voor * 60))
echo "einde $(moment)" >>"$uit/fasen.txt"
belasting_einde=$(cut -d' ' -f1-3 /proc/loadavg)
kill -0 "$klok_pid" 2>/dev/null || klok_fout "klok ended by itself"
kill -TERM "$klok_pid"
klok_wacht_op_einde || klok_fout "klok did not end cleanly"
sleep 1
vloer=$(dirname "$klok")/tcp_verzenden
if [ -x "$vloer" ]; then
    echo "the floor: $vloer $kijkers 200 120 1000 wekken"
    "$vloer" "$kijkers" 200 120 1000 wekken >"$uit/vloer.txt" || klok_fout "the floor failed"
    belasting_vloer=$(cut -d' ' -f1-3 /proc/loadavg)
fi

{
    echo "load average: $belasting_begin at the start, $belasting_midden when the pages left," \
        "$belasting_einde at the end${belasting_vloer:+, $belasting_vloer after the floor}"
    "$python" "$hier/web_last.py" verslag "$uit"
} | tee "$uit/verslag.txt"
