#!/bin/bash
# The real program keeps the screen awake while it counts down.
#
#   programma_wakker.sh KLOK dienst|geen_dienst|geen_bus
#
# dienst: a stand-in for the desktop's screen saver service (wakker_dienst.py) on a
# private session bus logs every call. Nothing is asked while the clock is idle; Start
# gives one Inhibit, which the changeovers and rounds after it keep; Pause, Stop and
# closing each give it back with the same cookie. The X server's screen saver, set to
# come on after one second, comes on while idle and after Pause, and not while held; a
# Start taken only after it has come on wakes the screen.
# geen_dienst: the private bus without the service; geen_bus: no session bus at all.
# Either way standard error gets one line, and the clock counts down.
# gesloten_stderr: no session bus, and standard error a pipe whose reader has gone, so
# that the line cannot be written: the clock counts down all the same, ends normally
# when closed and saves its settings.

hier=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 KLOK dienst|geen_dienst|geen_bus|gesloten_stderr" >&2; exit 2; }
klok=$1 manier=$2
python=/usr/bin/python3

case "$manier" in
dienst | geen_dienst)
    # The whole test runs on a bus of its own, taken down again when it ends.
    if [ -z "${KLOK_EIGEN_BUS:-}" ]; then
        command -v dbus-run-session >/dev/null ||
            { echo "SKIP: dbus-run-session is not installed" >&2; exit 77; }
        KLOK_EIGEN_BUS=1 exec dbus-run-session --config-file="$hier/wakker_bus.conf" -- \
            bash "$0" "$@"
    fi
    ;;
geen_bus | gesloten_stderr)
    unset DBUS_SESSION_BUS_ADDRESS
    ;;
*)
    echo "no such case: $manier" >&2
    exit 2
    ;;
esac

. "$hier/programma_gemeen.sh"

if ! "$python" -c 'import gi' 2>/dev/null; then
    echo "SKIP: python3-gi is not installed" >&2
    exit 77
fi

dienst=
trap '[ -n "$dienst" ] && kill "$dienst" 2>/dev/null; klok_opruimen' EXIT

klok_begin "$klok"
klok_vensterbeheerder

# Rounds and changeovers of no time at all: every second the clock goes from one to the
# other, in red and in blue. The warning signal, never sounded by such rounds, takes
# three seconds when tried.
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=65280' 'Kleuren03=16711680' \
    'Tijd01=0' 'Tijd02=5' 'Tijd03=0' 'Duur01=1000' 'Duur02=880' 'Duur03=3' \
    'Wissel01=10' 'Wissel02=440' 'Wissel03=1' >"$klok_map/klok.ini"

if [ "$manier" = gesloten_stderr ]; then
    # A reader that opens the pipe and is gone at once; the program then writes into it.
    # Its SIGPIPE is set back to the default, however this script was started.
    mkfifo "$klok_map/pijp" || klok_fout "cannot make a pipe"
    sh -c 'exec <"$0"' "$klok_map/pijp" &
    exec 4>"$klok_map/pijp"
    wait $!
    klok_voor=(env --default-signal=PIPE sh -c 'exec "$@" 2>&4 4>&-' sh)
fi

log_heeft() { [ "$(wc -l <"$klok_map/dienst.log")" -ge "$1" ]; }
x_toestand() { [ "$("$python" "$hier/wakker_x.py" toestand)" = "$1" ]; }
toets() { xdotool key --clearmodifiers "$1"; }

# The upper half of the window, where the large display stands, shows the changeover
# colour.
wissel_te_zien() {
    local x y w h
    read -r x y w h < <(klok_vak)
    klok_foto "$klok_map/scherm.png"
    convert "$klok_map/scherm.png" -crop "${w}x$((h / 2))+$x+$y" +repage -fuzz 10% \
        -fill white +opaque '#0000ff' -fill black -opaque '#0000ff' -format '%[fx:mean]' info: |
        awk '{ exit !($1 < 1) }'
}

if [ "$manier" = dienst ]; then
    "$python" "$hier/wakker_dienst.py" "$klok_map/dienst.log" >"$klok_map/dienst.uit" 2>&1 &
    dienst=$!
    : >"$klok_map/dienst.log"
    klok_wacht_op "the stand-in service started" grep -q gereed "$klok_map/dienst.uit"
    "$python" "$hier/wakker_x.py" zet 1 || klok_fout "cannot set the X screen saver"
fi

klok_start
klok_wacht_op_indeling
xdotool windowactivate --sync "$klok_venster" || klok_fout "cannot activate the window"

if [ "$manier" = dienst ]; then
    p=/org/freedesktop/ScreenSaver
    sleep 2
    [ ! -s "$klok_map/dienst.log" ] || klok_fout "a request while idle: $(cat "$klok_map/dienst.log")"
    klok_wacht_op "the X screen saver came on while idle" x_toestand aan

    # Start pressed while the warning signal is tried: the clock takes the key when the
    # signal is over, and by then the screen saver, timed from the key, has come on
    # again. Start wakes the screen as it keeps it awake.
    toets alt+r
    toets alt+s
    klok_wacht_op "an Inhibit came after Start" log_heeft 1
    klok_wacht_op "the screen woke at Start" x_toestand uit
    # Three seconds of rounds and changeovers: still the one request, and the screen saver
    # that would have come on after one second stays off.
    sleep 3
    [ "$(wc -l <"$klok_map/dienst.log")" -eq 1 ] ||
        klok_fout "more than one request while running: $(cat "$klok_map/dienst.log")"
    x_toestand uit || klok_fout "the X screen saver came on while the clock ran"

    toets alt+p
    klok_wacht_op "Pause gave the request back" log_heeft 2
    klok_wacht_op "the X screen saver came on after Pause" x_toestand aan
    toets alt+s
    klok_wacht_op "an Inhibit came after the second Start" log_heeft 3
    toets alt+t
    klok_wacht_op "Stop gave the request back" log_heeft 4
    toets alt+s
    klok_wacht_op "an Inhibit came after the third Start" log_heeft 5
    toets alt+F4
else
    toets alt+s
    klok_wacht_op "the clock counted down to a changeover" wissel_te_zien
    toets alt+p
    toets alt+s
    sleep 1
    toets alt+F4
fi

klok_wacht_op_einde
status=$?
[ "$status" -eq 0 ] || klok_fout "klok exited with status $status"

melding="klok: cannot keep the screen awake: "
meldingen=$(grep -c "^$melding" "$klok_map/klok.log")
if [ "$manier" = dienst ]; then
    verwacht=$(printf '%s\n' "Inhibit $p 4711 klok De klok telt af" "UnInhibit $p 4711" \
        "Inhibit $p 4712 klok De klok telt af" "UnInhibit $p 4712" \
        "Inhibit $p 4713 klok De klok telt af" "UnInhibit $p 4713")
    if [ "$(cat "$klok_map/dienst.log")" != "$verwacht" ]; then
        diff <(echo "$verwacht") "$klok_map/dienst.log" >&2
        klok_fout "the service was not asked as expected (- expected, + asked)"
    fi
    [ "$meldingen" -eq 0 ] || klok_fout "a complaint although the service answered"
elif [ "$manier" = gesloten_stderr ]; then
    grep -q -x $'Wissel03=5\r' "$klok_map/klok.ini" ||
        klok_fout "the settings were not saved: $(cat -A "$klok_map/klok.ini")"
else
    [ "$meldingen" -eq 1 ] || klok_fout "$meldingen lines on standard error, not one"
fi
echo "PASS"
