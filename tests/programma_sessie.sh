#!/bin/bash
# Logging off through the desktop's session manager. When the session asks the clock to
# save, it writes its settings; a logout that is then cancelled leaves it running, and
# a session that really ends closes it, with the settings written.
#
#   programma_sessie.sh KLOK SESSIEBEHEERDER annuleer|sterf
#
# SESSIEBEHEERDER is the test's own session manager (sessiebeheerder.cpp).

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 3 ] || { echo "usage: $0 KLOK SESSIEBEHEERDER annuleer|sterf" >&2; exit 2; }
klok=$1 beheerder=$2 afloop=$3

sessie_pid=
sessie_fout() {
    echo "--- session manager:" >&2
    cat "$klok_map/sessie.log" "$klok_map/sessie.err" >&2 2>/dev/null
    klok_fout "$@"
}
trap '[ -n "$sessie_pid" ] && kill "$sessie_pid" 2>/dev/null; klok_opruimen' EXIT

klok_begin "$klok"
klok_vensterbeheerder

# Only the round time: whatever else klok.ini holds afterwards, the clock wrote.
printf '[Algemeen]\r\nTijd01=45\r\n' >"$klok_map/klok.ini"

"$beheerder" "$klok_map/sessie.adres" "$afloop" >"$klok_map/sessie.log" 2>"$klok_map/sessie.err" &
sessie_pid=$!
klok_wacht_tot test -s "$klok_map/sessie.adres" || sessie_fout "the session manager did not start"
SESSION_MANAGER=$(cat "$klok_map/sessie.adres")
export SESSION_MANAGER

klok_start
klok_wacht_op_indeling
# Until the session manager has seen a line.
sessie_wacht_op() {
    klok_wacht_tot grep -qx "$1" "$klok_map/sessie.log" ||
        sessie_fout "the session manager never said: $1"
}

sessie_wacht_op aangemeld
if [ "$afloop" = annuleer ]; then
    # Logging off in the middle of a round, started as the operator does (Alt+S).
    xdotool windowactivate --sync "$klok_venster" key --clearmodifiers alt+s ||
        klok_fout "cannot start a round"
fi
kill -USR1 "$sessie_pid"
sessie_wacht_op "opgeslagen 1"
for sleutel in Kleuren01 Kleuren02 Kleuren03 Tijd01 Tijd02 Tijd03 Duur01 Duur02 Duur03 \
    Wissel01 Wissel02 Wissel03; do
    grep -q "^$sleutel=" "$klok_map/klok.ini" ||
        sessie_fout "asked to save, klok wrote no $sleutel: $(cat -A "$klok_map/klok.ini")"
done
grep -qx $'Tijd01=45\r' "$klok_map/klok.ini" || sessie_fout "the round time was not kept"

case "$afloop" in
annuleer)
    sessie_wacht_op geannuleerd
    # Well after the cancellation the clock is still there, window and all.
    sleep 2
    kill -0 "$klok_pid" 2>/dev/null || sessie_fout "klok ended although the logout was cancelled"
    xdotool search --onlyvisible --name '^Ruitenhof Klok$' >/dev/null ||
        sessie_fout "the window is gone although the logout was cancelled"
    grep -qx weg "$klok_map/sessie.log" && sessie_fout "klok left the session"
    kill -TERM "$klok_pid"
    ;;
sterf)
    sessie_wacht_op gestorven
    ;;
*)
    klok_fout "no such ending: $afloop"
    ;;
esac

klok_wacht_op_einde
status=$?
[ "$status" -eq 0 ] || sessie_fout "klok exited with status $status"
sessie_wacht_op weg
echo "PASS"
