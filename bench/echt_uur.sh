#!/bin/bash
# The real program for a stretch of real time: under Xvfb and openbox, with a private
# sound server whose null sink is recorded, rounds of 2 minutes with the warning at 1 and
# a changeover of 1, started with Alt+S and left to run. Afterwards the report: when each
# change of the large display came against the clock (as the X server saw it drawn), the
# signals heard, the program's resident memory and its processor time.
#
#   bench/echt_uur.sh KLOK SCHERMWACHT [MINUTES [FOLDER]]
#
# MINUTES defaults to 60; FOLDER, where the recordings and the report are kept, to a new
# one under /tmp. The screen is 3840x2160 unless KLOK_SCHERM says otherwise. SCHERMWACHT
# is the watcher that bench/CMakeLists.txt builds. Not for CI: it takes real time, and
# its figures belong to the machine's load at the time, which the report gives.
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 KLOK SCHERMWACHT [MINUTES [FOLDER]]" >&2; exit 2; }

# First the sound server, which then runs this script again inside it.
if [ -z "${KLOK_GELUID_SINK:-}" ]; then
    exec bash "$hier/../tests/geluid_server.sh" bash "$0" "$@"
fi
geluid=$PULSE_SERVER
. "$hier/../tests/programma_gemeen.sh"

klok=$(realpath "$1") wacht=$(realpath "$2") minuten=${3:-60}
uit=${4:-$(mktemp -d "${TMPDIR:-/tmp}/klok-uur.XXXXXX")}
mkdir -p "$uit" && uit=$(realpath "$uit")
[ -x "$wacht" ] || { echo "no watcher at $wacht" >&2; exit 2; }
klok_nodig parec python3
export KLOK_SCHERM=${KLOK_SCHERM:-3840x2160}

klok_begin "$klok"
export PULSE_SERVER=$geluid
klok_vensterbeheerder
# Warning: 2 tones of 300 ms; changeover: 5 of 160 ms (five at every start).
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=33023' 'Kleuren03=16711680' \
    'Tijd01=2' 'Tijd02=1' 'Tijd03=1' 'Duur01=300' 'Duur02=660' 'Duur03=2' \
    'Wissel01=160' 'Wissel02=440' >"$klok_map/klok.ini"
lw=600 lc=800

parec --device="$KLOK_GELUID_SINK.monitor" --raw --format=s16le --rate=48000 --channels=1 \
    --latency-msec=10 > >(python3 "$hier/echt_uur.py" tonen >"$uit/tonen.txt") &
klok_ook+=($!)

klok_start
klok_wacht_op_indeling
"$wacht" "$klok_venster" >"$uit/scherm.txt" &
klok_ook+=($!)
python3 "$hier/echt_uur.py" proces "$klok_pid" >"$uit/proces.txt" &
klok_ook+=($!)
read -r sw sh < <(klok_schermmaat)
# The pointer off the digits and the panels: a sprite drawn by the server would count.
xdotool mousemove "$((sw - 1))" "$((sh * 3 / 5))"
sleep 2
xdotool windowactivate --sync "$klok_venster"
python3 -c 'import time; print(time.monotonic_ns())' >"$uit/start.txt"
xdotool key --clearmodifiers alt+s
echo "started at $(date -u +%H:%M:%S) for $minuten minutes, on ${sw}x${sh}; recordings in $uit"
belasting_begin=$(cut -d' ' -f1-3 /proc/loadavg)

# The load meanwhile, every minute.
for ((m = 0; m < minuten; m++)); do
    sleep 60
    kill -0 "$klok_pid" 2>/dev/null || klok_fout "klok ended by itself"
    cut -d' ' -f1 /proc/loadavg >>"$uit/belasting.txt"
done
python3 -c 'import time; print(time.monotonic_ns())' >"$uit/einde.txt"
belasting_einde=$(cut -d' ' -f1-3 /proc/loadavg)
kill -TERM "$klok_pid"
klok_wacht_op_einde || klok_fout "klok did not end cleanly"
sleep 1

{
    echo "screen ${sw}x${sh}, $minuten minutes of rounds of 2 min (warning at 1, signal $lw ms)" \
        "and changeovers of 1 min (signal $lc ms, at both ends)"
    echo "load average: $belasting_begin at the start, $belasting_einde at the end;" \
        "1-minute load each minute: min $(sort -n "$uit/belasting.txt" | head -1)," \
        "median $(sort -n "$uit/belasting.txt" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')," \
        "max $(sort -n "$uit/belasting.txt" | tail -1)"
    python3 "$hier/echt_uur.py" verslag "$uit" "$sh" 2 1 1 "$lw" "$lc"
} | tee "$uit/verslag.txt"
