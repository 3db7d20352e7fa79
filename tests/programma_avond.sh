#!/bin/bash
# A short evening of the real program, heard on a recorded sound sink: three rounds of six
# seconds with the warning three seconds before their end, changeovers of three seconds
# and a break of six after round 2, started with Alt+S under Xvfb and openbox. The
# signals must come in the evening's order, the break must last its own length, nothing
# may sound after the last round, and the large display must show the time of day again
# with the status line under it. The X server is a laptop's screen and a projector's
# beside it (3840x1080 split into two monitors), so the room's window stands on the
# projector: in the break it must say "PAUZE", at the end its status line must read as the
# operator's does. Screenshots of the break and of the end are kept.
#
#   programma_avond.sh KLOK FOLDER
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 KLOK FOLDER" >&2; exit 2; }

# First the sound server, which then runs this script again inside it.
if [ -z "${KLOK_GELUID_SINK:-}" ]; then
    command -v pulseaudio >/dev/null || { echo "SKIP: pulseaudio is not installed" >&2; exit 77; }
    exec bash "$hier/geluid_server.sh" bash "$0" "$@"
fi
geluid=$PULSE_SERVER
. "$hier/programma_gemeen.sh"
klok_nodig parec python3 xrandr
uit=$2
mkdir -p "$uit"

opname=
opruimen() {
    [ -n "$opname" ] && kill "$opname" 2>/dev/null
    klok_opruimen
}
trap opruimen EXIT

KLOK_SCHERM=3840x1080 klok_begin "$1"
klok_laptop_en_beamer
export PULSE_SERVER=$geluid
klok_vensterbeheerder
# Warning: 2 tones of 200 ms at 660 Hz; changeover: 5 of 100 ms at 440 Hz (five at every
# start). Fractions of a minute in the boxes: 0.1 is six seconds, .05 three.
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=33023' 'Kleuren03=16711680' \
    'Tijd01=0.1' 'Tijd02=.05' 'Tijd03=.05' 'Duur01=200' 'Duur02=660' 'Duur03=2' \
    'Wissel01=100' 'Wissel02=440' '[Avond]' 'Rondes=3' 'PauzeNaRonde=2' 'Pauze=0.1' \
    >"$klok_map/klok.ini"

parec --device="$KLOK_GELUID_SINK.monitor" --raw --format=s16le --rate=48000 --channels=1 \
    --latency-msec=10 >"$klok_map/opname.raw" 2>"$klok_map/parec.log" &
opname=$!

# The Nth line of ink in a part of a screenshot (x y w h), cut to its ink, black on white
# and stretched to 1000x50, into a picture; its width per 100 of its height on standard
# output. The same text in the same face gives the same picture at any size.
regel_inkt() {
    local foto=$1 x=$2 y=$3 w=$4 h=$5 n=$6 uit=$7 rijen b e
    rijen=$(klok_stroken "$foto" "${w}x${h}+${x}+${y}" rijen | sed -n "${n}p")
    [ -n "$rijen" ] || klok_fout "no line $n of ink in ${w}x${h}+${x}+${y} of $foto"
    b=${rijen%-*} e=${rijen#*-}
    convert "$foto" -crop "${w}x$((e - b + 1))+${x}+$((y + b))" +repage -colorspace gray \
        -threshold 60% -trim +repage "$uit" || klok_fout "cannot cut line $n of $foto"
    identify -format '%[fx:round(100 * w / h)]\n' "$uit"
    convert "$uit" -resize '1000x50!' -threshold 50% "$uit"
}

# Whether the room's window, in a screenshot, tells in its status line (its second line
# of ink, under the digits) what the operator's line under the display tells: the two
# read alike once brought to one size. $2 names the moment.
zelfde_status() {
    local foto=$1 wanneer=$2 ox oy ow oh zx zy zw zh vo vz verschil
    read -r ox oy ow oh < <(klok_vak)
    read -r zx zy zw zh < <(klok_vak_van "$klok_zaal")
    vo=$(regel_inkt "$foto" "$ox" "$oy" "$ow" $((oh * 2 / 3)) 2 "$klok_map/status-operateur.png")
    vz=$(regel_inkt "$foto" "$zx" "$zy" "$zw" "$zh" 2 "$klok_map/status-zaal-$wanneer.png")
    verschil=$(compare -metric AE "$klok_map/status-operateur.png" \
        "$klok_map/status-zaal-$wanneer.png" null: 2>&1)
    echo "$wanneer: status line $vo against $vz per 100 of its height, $verschil of 50000 pixels apart"
    [ $((vo - vz)) -le $((vo / 25)) ] && [ $((vz - vo)) -le $((vo / 25)) ] ||
        klok_fout "$wanneer: the room's status line is not as long as the operator's"
    [ "${verschil%.*}" -le 5000 ] ||
        klok_fout "$wanneer: the room's status line does not read as the operator's"
}

klok_start
klok_wacht_op_indeling
klok_wacht_op "the room's window opened on BEAMER" klok_zaal_gevonden
read -r zx _ _ _ < <(klok_vak_van "$klok_zaal")
[ "$zx" -ge 1920 ] || klok_fout "the room's window is not on BEAMER but at x $zx"
read -r x y w h < <(klok_vak)
# The pointer away from the digits; then the digits' columns while the time of day shows.
xdotool mousemove "$((x + w - 2))" "$((y + h / 2))"
klok_foto "$klok_map/voor.png"
tijdbreedte=$(klok_stroken "$klok_map/voor.png" "${w}x$((h / 3))+${x}+${y}" | awk -F- '
    NR == 1 { b = $1 } { e = $2 } END { print e - b }')
xdotool windowactivate --sync "$klok_venster"
begin=$(date +%s.%N)
xdotool key --clearmodifiers alt+s

# The break begins after round 1 (6 s, its 00:00 and a signal), a changeover (4 s and a
# signal) and round 2: about 19 s in. A screenshot in its middle.
sleep 21.5
klok_foto "$uit/avond-pauze.png"

# The evening ends after the break (7 s) and round 3 (7 s): about 34 s in. Then a few
# seconds of nothing.
sleep 20
kill -0 "$klok_pid" 2>/dev/null || klok_fout "klok ended during the evening"
klok_foto "$uit/avond-einde.png"
kill "$opname"
wait "$opname" 2>/dev/null
opname=

# After the last round the display shows the time of day again: as wide as before Start,
# wider than a countdown's five characters.
eindbreedte=$(klok_stroken "$uit/avond-einde.png" "${w}x$((h / 3))+${x}+${y}" | awk -F- '
    NR == 1 { b = $1 } { e = $2 } END { print e - b }')
echo "digits: ${tijdbreedte} px wide before Start, ${eindbreedte} px after the evening"
[ "$eindbreedte" -gt $((tijdbreedte * 9 / 10)) ] ||
    klok_fout "the time of day is not shown after the last round ($eindbreedte against $tijdbreedte px)"

# A line of text under the digits during the break: the status line.
regels=$(klok_stroken "$uit/avond-pauze.png" "${w}x$((h * 2 / 3))+${x}+${y}" rijen | wc -l)
[ "$regels" -ge 2 ] || klok_fout "no status line under the digits during the break"

# The room's window tells the players the same after the last round; in the break it
# tells it in a large word of its own ("PAUZE", read by OCR where tesseract is there).
# What it tells in the one differs from the other, so the comparison can tell lines apart.
read -r zx zy zw zh < <(klok_vak_van "$klok_zaal")
regel_inkt "$uit/avond-pauze.png" "$zx" "$zy" "$zw" "$zh" 2 "$klok_map/status-zaal-pauze.png" >/dev/null
if command -v tesseract >/dev/null; then
    convert "$uit/avond-pauze.png" -crop "${zw}x${zh}+${zx}+${zy}" +repage "$klok_map/zaal-pauze.png"
    woorden=$(tesseract "$klok_map/zaal-pauze.png" - --psm 11 -l eng 2>/dev/null | tr -s ' \n' ' ')
    echo "the room's window in the break reads: $woorden"
    [[ " $woorden " == *" PAUZE "* ]] || klok_fout "the room's window did not say PAUZE in the break"
fi
zelfde_status "$uit/avond-einde.png" einde
apart=$(compare -metric AE "$klok_map/status-zaal-pauze.png" "$klok_map/status-zaal-einde.png" \
    null: 2>&1)
echo "the room's status line in the break and at the end: $apart of 50000 pixels apart"
[ "${apart%.*}" -gt 5000 ] || klok_fout "the room's status line read the same in the break and at the end"

python3 - "$klok_map/opname.raw" <<'PY' || klok_fout "the evening's signals were not as they should be"
import array, sys
RATE = 48000
a = array.array('h')
with open(sys.argv[1], 'rb') as f:
    a.frombytes(f.read())
# Each signal: a run of sound with no more than 50 ms of silence inside; its pitch from
# the crossings of zero going up.
drempel, stilte = 1000, RATE // 20
klanken, begin, laatst = [], -1, -1
for i, s in enumerate(a):
    if abs(s) > drempel:
        if begin < 0:
            begin = i
        laatst = i
    elif begin >= 0 and i - laatst > stilte:
        klanken.append((begin, laatst))
        begin = -1
if begin >= 0:
    klanken.append((begin, laatst))
signalen = []
for b, e in klanken:
    op = sum(1 for i in range(b, e) if a[i] < 0 <= a[i + 1])
    signalen.append((b / RATE, (e - b) / RATE, op / ((e - b) / RATE)))
for t, d, hz in signalen:
    print(f"  at {t:6.2f} s: {d * 1000:4.0f} ms at {hz:4.0f} Hz")
soort = ''.join('W' if abs(hz - 660) < 20 else 'C' if abs(hz - 440) < 20 else '?'
                for _, _, hz in signalen)
print("heard:", soort)
# Round 1: warning, changeover signal; the changeover's end; round 2: warning, signal;
# the break's end; round 3: warning, and the signal that ends the evening.
if soort != "WCCWCCWC":
    sys.exit("expected WCCWCCWC")
for (_, d, hz) in signalen:
    verwacht = 0.4 if abs(hz - 660) < 20 else 0.5
    if abs(d - verwacht) > 0.05:
        sys.exit(f"a signal of {d:.3f} s, not {verwacht} s")
t = [s[0] for s in signalen]
# From a signal's start: its length, then a countdown of S seconds and its 00:00.
wissel, pauze = t[2] - t[1], t[5] - t[4]
print(f"changeover {wissel:.2f} s, break {pauze:.2f} s, round 2 to the break {t[4] - t[2]:.2f} s")
if abs(wissel - (0.5 + 4)) > 0.3:
    sys.exit("the changeover did not last 3 s and its 00:00")
if abs(pauze - (0.5 + 7)) > 0.3:
    sys.exit("the break did not last its 6 s and its 00:00")
# The warning on the tick that shows 00:03, four ticks before the round ends: a warning
# signal does not move the beat.
for r, (w, c) in enumerate([(t[0], t[1]), (t[3], t[4]), (t[6], t[7])]):
    if abs(c - w - 4) > 0.3:
        sys.exit(f"round {r + 1}: the warning came {c - w:.2f} s before its end")
PY
klok_wacht_tot true
echo "PASS: a short evening heard and seen"
