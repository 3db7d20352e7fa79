#!/bin/bash
# Memory and processor time of the real program over a stretch of a running round:
# under Xvfb and openbox, through /usr/bin/time -v, ended by SIGTERM as a session would.
#
#   bench/geheugen.sh KLOK [SECONDS]
set -u
. "$(dirname "$0")/../tests/programma_gemeen.sh"

[ $# -ge 1 ] || { echo "usage: $0 KLOK [SECONDS]" >&2; exit 2; }
duur=${2:-30}
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

klok_begin "$1"
klok_vensterbeheerder
printf '%s\r\n' '[Algemeen]' 'Kleuren01=10503680' 'Tijd01=45' 'Tijd02=5' 'Tijd03=3' \
    >"$klok_map/klok.ini"
(cd "$klok_map" && exec /usr/bin/time -v -o "$klok_map/tijd.txt" ./klok) \
    >"$klok_map/klok.log" 2>&1 &
klok_pid=$!
for _ in $(seq 100); do
    klok_venster=$(xdotool search --onlyvisible --name '^Ruitenhof Klok$' 2>/dev/null | head -1)
    [ -n "$klok_venster" ] && break
    sleep 0.1
done
[ -n "$klok_venster" ] || klok_fout "klok showed no window"
klok_wacht_op_indeling
xdotool windowactivate --sync "$klok_venster" && xdotool key --clearmodifiers alt+s
sleep "$duur"
kill -TERM "$(pgrep -P "$klok_pid" -x klok)"
klok_wacht_op_einde || klok_fout "klok did not end cleanly"
echo "a round running for $duur s, then SIGTERM:"
grep -E 'Maximum resident|User time|System time|Elapsed' "$klok_map/tijd.txt"
