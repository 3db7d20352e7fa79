#!/bin/bash
# What a running countdown costs the real program: processor time per second and
# resident memory, under Xvfb and openbox at 3840x2160 (or one such screen per window),
# with accessibility on and a stand-in screen reader listening, as a screen reader user
# has it. Then a bare Qt window showing one label (kaal), in the same setting, for its
# memory.
#
#   bench/kosten.sh KLOK KAAL [SECONDS [FOLDER]]
#
# SECONDS of a round are measured (default 60), after 10 s of it have passed. FOLDER
# keeps what was recorded (default a new one under /tmp). The environment may say:
#   KLOK_AANLOOP=70        seconds of the round before the measuring begins (default 10);
#                          past the first minute every glyph of the seconds has been
#                          rendered, and a tick is what it is for the rest of the round
#   KLOK_STAND=gepauzeerd  the round paused with Alt+P after those seconds, and measured
#                          once the room's window says so
#   KLOK_STAND=pauze       the evening's break instead of a round: the first round lasts
#                          6 s, the break of 45 minutes follows it ([Avond] Rondes=8,
#                          PauzeNaRonde=1, Pauze=45), and the seconds before the measuring
#                          count from Start as before, so mostly the break's
#                          (with two monitors and tesseract, the room's window is read
#                          first: it must say GEPAUZEERD or PAUZE)
#   KLOK_SCHERMEN=2        two monitors of 3840x2160 side by side (7680x2160 split by
#                          xrandr --setmonitor), for the room's window
#   KLOK_TOEGANG=0         accessibility off, and no screen reader
#   KLOK_METING=callgrind  the program under valgrind's callgrind, instructions counted
#                          over the SECONDS only (FOLDER/callgrind.out)
#   KLOK_METING=perf       besides the processor time, perf's samples of the program
#                          (FOLDER/perf.data, with call graphs; kernel included)
#   KLOK_METING=strace     besides the processor time, the program's system calls
#                          counted by strace (FOLDER/strace.txt); strace slows it down
#   KLOK_BODEM=1           afterwards the floor: the bare window(s) counting a small label
#                          down once a second (kaal WINDOWS tel), in the same setting and
#                          with the same screen reader, measured over as many seconds
#                          (with processor time measured, not with callgrind, perf or strace)
# Not for CI: its figures belong to the machine's load at the time, which it reports.
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 KLOK KAAL [SECONDS [FOLDER]]" >&2; exit 2; }

# A session bus of its own, on which the accessibility bus is started on demand, and
# taken down again at the end.
toegang=${KLOK_TOEGANG:-1}
if [ "$toegang" = 1 ] && [ -z "${KLOK_EIGEN_BUS:-}" ]; then
    KLOK_EIGEN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
[ "$toegang" = 1 ] || unset DBUS_SESSION_BUS_ADDRESS
. "$hier/../tests/programma_gemeen.sh"

klok=$(realpath "$1") kaal=$(realpath "$2") seconden=${3:-60}
uit=${4:-$(mktemp -d "${TMPDIR:-/tmp}/klok-kosten.XXXXXX")}
mkdir -p "$uit" && uit=$(realpath "$uit")
schermen=${KLOK_SCHERMEN:-1} meting=${KLOK_METING:-tijd} bodem=${KLOK_BODEM:-0}
stand=${KLOK_STAND:-loopt}
case $stand in
loopt | gepauzeerd | pauze) ;;
*) echo "KLOK_STAND: loopt, gepauzeerd or pauze, not $stand" >&2 && exit 2 ;;
esac
export KLOK_SCHERM=$((3840 * schermen))x2160
python=/usr/bin/python3
lezer=


# Processor time of all the threads of a process, in ns; and its resident memory in KiB.
cpu() {
    local t s=0
    for t in /proc/"$1"/task/*/schedstat; do
        read -r t _ <"$t" 2>/dev/null && s=$((s + t))
    done
    echo "$s"
}
rss() { awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status; }
# User and system time of a process, in clock ticks.
tikken() { sed 's/^.*) //' /proc/"$1"/stat | awk '{ print $12, $13 }'; }
draden() {
    local t
    for t in /proc/"$1"/task/*; do
        echo "${t##*/}:$(tr " " _ <"$t/comm") $(cut -d' ' -f1 "$t/schedstat")" \
            "$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$t/status")" 2>/dev/null
    done
}
nu() { date +%s%N; }
# Each thread's processor time a second and times woken or switched a second, between two
# lists of draden taken NS nanoseconds apart (a thread's name with its spaces as "_").
per_draad() {
    join <(sort "$1") <(sort "$2") | sed "s/^[0-9]*://" |
        awk -v t="$3" '{ printf "  %-18s %.3f  %.1f\n", $1, ($4 - $2) / 1e6 / (t / 1e9), ($5 - $3) / (t / 1e9) }'
}

klok_begin "$klok"
if [ "$schermen" = 2 ]; then
    xrandr --setmonitor LINKS 3840/1016x2160/571+0+0 screen >/dev/null &&
        xrandr --setmonitor RECHTS 3840/1016x2160/571+3840+0 none >/dev/null ||
        klok_fout "xrandr --setmonitor failed"
fi
klok_vensterbeheerder
if [ "$toegang" = 1 ]; then
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    "$python" "$hier/schermlezer.py" >"$uit/schermlezer.txt" 2>&1 &
    lezer=$!
    klok_ook+=($lezer)
    klok_wacht_op "the screen reader listens" grep -q klaar "$uit/schermlezer.txt"
fi
# A round of 45 minutes, as an evening has them; or a round of 6 s (a tenth of a minute)
# with the warning 3 s before its end, and then the break.
if [ "$stand" = pauze ]; then
    printf '%s\r\n' '[Algemeen]' 'Tijd01=0.1' 'Tijd02=.05' 'Tijd03=3' \
        '[Avond]' 'Rondes=8' 'PauzeNaRonde=1' 'Pauze=45' >"$klok_map/klok.ini"
else
    printf '%s\r\n' '[Algemeen]' 'Tijd01=45' 'Tijd02=5' 'Tijd03=3' >"$klok_map/klok.ini"
fi
if [ "$meting" = callgrind ]; then
    klok_nodig valgrind callgrind_control
    klok_voor=(valgrind --tool=callgrind --instr-atstart=no
        --callgrind-out-file="$uit/callgrind.out")
fi
klok_start
klok_wacht_op_indeling
read -r sw sh < <(klok_schermmaat)
xdotool mousemove "$((sw - 1))" "$((sh * 3 / 5))"
xdotool windowactivate --sync "$klok_venster"
xdotool key --clearmodifiers alt+s
sleep "${KLOK_AANLOOP:-10}"
# Whether the room's window, on the right-hand monitor, says the word of the state.
zegt() {
    import -window root -crop 3840x2160+3840+0 +repage "$klok_map/zaal.png" 2>/dev/null &&
        tesseract "$klok_map/zaal.png" - --psm 11 -l eng 2>/dev/null | grep -qx "$1"
}
woord=
[ "$stand" = gepauzeerd ] && woord=GEPAUZEERD && xdotool key --clearmodifiers alt+p
[ "$stand" = pauze ] && woord=PAUZE
if [ -n "$woord" ] && [ "$schermen" = 2 ] && command -v tesseract >/dev/null; then
    klok_wacht_op "the room's window said $woord" zegt "$woord"
    # The reading's own load gone from the figures.
    sleep 5
elif [ -n "$woord" ]; then
    sleep 5
fi
belasting_begin=$(cut -d' ' -f1-3 /proc/loadavg)
[ -n "$lezer" ] && kill -USR1 "$lezer"
x_begin=$(cpu "$klok_x")
if [ "$meting" = callgrind ]; then
    callgrind_control -i on "$klok_pid" >/dev/null
    sleep "$seconden"
    callgrind_control -i off "$klok_pid" >/dev/null
else
    t0=$(nu) c0=$(cpu "$klok_pid") r0=$(rss "$klok_pid")
    read -r u0 s0 < <(tikken "$klok_pid")
    draden "$klok_pid" >"$uit/draden0.txt"
    if [ "$meting" = strace ]; then
        klok_nodig strace
        timeout -s INT "$seconden" strace -c -f -p "$klok_pid" -o "$uit/strace.txt"
    elif [ "$meting" = perf ]; then
        perf record -q -e cpu-clock -F 4999 -g -p "$klok_pid" -o "$uit/perf.data" \
            -- sleep "$seconden" 2>/dev/null
    else
        sleep "$seconden"
    fi
    t1=$(nu) c1=$(cpu "$klok_pid") r1=$(rss "$klok_pid")
    read -r u1 s1 < <(tikken "$klok_pid")
    draden "$klok_pid" >"$uit/draden1.txt"
fi
cp /proc/"$klok_pid"/smaps "$uit/smaps.txt"
x_einde=$(cpu "$klok_x")
[ -n "$lezer" ] && kill -USR2 "$lezer"
belasting_einde=$(cut -d' ' -f1-3 /proc/loadavg)
kill -TERM "$klok_pid"
klok_wacht_op_einde || klok_fout "klok did not end cleanly"
# The screen reader stays for the floor.
for pid in "${klok_ook[@]}"; do [ "$bodem" = 1 ] && [ "$pid" = "$lezer" ] || kill "$pid" 2>/dev/null; done
sleep 1

# The bare window, in the same setting.
(cd "$klok_map" && exec "$kaal" "$schermen") >"$klok_map/kaal.log" 2>&1 &
kaal_pid=$!
klok_ook+=($kaal_pid)
sleep 10
kaal_rss=$(rss "$kaal_pid")
cp /proc/"$kaal_pid"/smaps "$uit/smaps-kaal.txt"

# The floor: the bare window(s) counting down, over as many seconds as the clock was
# measured, after 10 s.
if [ "$bodem" = 1 ] && [ "$meting" = tijd ]; then
    kill "$kaal_pid"
    wait "$kaal_pid" 2>/dev/null
    (cd "$klok_map" && exec "$kaal" "$schermen" tel) >"$klok_map/kaal-tel.log" 2>&1 &
    tel_pid=$!
    klok_ook+=($tel_pid)
    sleep 10
    gehoord=$(wc -l <"$uit/schermlezer.txt" 2>/dev/null || echo 0)
    [ -n "$lezer" ] && kill -USR1 "$lezer"
    b0=$(nu) bc0=$(cpu "$tel_pid")
    draden "$tel_pid" >"$uit/bodem0.txt"
    sleep "$seconden"
    b1=$(nu) bc1=$(cpu "$tel_pid")
    draden "$tel_pid" >"$uit/bodem1.txt"
    [ -n "$lezer" ] && kill -USR2 "$lezer" && sleep 1
fi

{
    echo "screen ${sw}x${sh} ($schermen monitor(s)), accessibility $([ "$toegang" = 1 ] && echo on || echo off)," \
        "$seconden s from ${KLOK_AANLOOP:-10} s after Start, $meting, the clock $stand"
    echo "load average: $belasting_begin at the start, $belasting_einde at the end"
    if [ "$meting" = callgrind ]; then
        callgrind_annotate "$uit/callgrind.out" 2>/dev/null | awk -v s="$seconden" \
            '/PROGRAM TOTALS/ { n = $1; gsub(",", "", n); printf "instructions: %s, %.2f million a second\n", $1, n / s / 1e6 }'
    else
        awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" \
            'BEGIN { printf "processor time: %.0f ms over %.1f s, %.3f ms a second\n", c / 1e6, t / 1e9, c / 1e6 / (t / 1e9) }'
        awk -v u="$((u1 - u0))" -v s="$((s1 - s0))" -v hz="$(getconf CLK_TCK)" -v t="$((t1 - t0))" \
            'BEGIN { printf "of which user %.2f, system %.2f ms a second (in clock ticks of %d ms)\n", u * 1000 / hz / (t / 1e9), s * 1000 / hz / (t / 1e9), 1000 / hz }'
        echo "by thread: ms a second, and times it was woken or switched a second"
        per_draad "$uit/draden0.txt" "$uit/draden1.txt" "$((t1 - t0))"
        awk -v a="$r0" -v b="$r1" -v k="$kaal_rss" \
            'BEGIN { printf "resident memory: %.1f MiB after Start, %.1f MiB at the end; bare window %.1f MiB; ratio %.2f\n", a / 1024, b / 1024, k / 1024, b / k }'
    fi
    awk -v c="$((x_einde - x_begin))" -v s="$seconden" \
        'BEGIN { printf "the X server meanwhile: %.3f ms a second\n", c / 1e6 / s }'
    if [ -n "$lezer" ]; then
        echo "the screen reader heard, over the same seconds:"
        head -n "${gehoord:-1000000}" "$uit/schermlezer.txt" | grep -v klaar | sed 's/^/  /'
    fi
    if [ -n "${b1:-}" ]; then
        awk -v c="$((bc1 - bc0))" -v t="$((b1 - b0))" \
            'BEGIN { printf "the floor, bare window(s) counting a small label down: %.3f ms a second\n", c / 1e6 / (t / 1e9) }'
        per_draad "$uit/bodem0.txt" "$uit/bodem1.txt" "$((b1 - b0))"
        if [ -n "$lezer" ]; then
            echo "  the screen reader heard meanwhile:"
            tail -n +"$((gehoord + 1))" "$uit/schermlezer.txt" | sed 's/^/    /'
        fi
    fi
} | tee "$uit/verslag.txt"
