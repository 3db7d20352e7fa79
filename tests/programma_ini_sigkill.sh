#!/bin/bash
# The real program killed (SIGKILL) at random moments while it saves a klok.ini of tens
# of megabytes, many times over. After every kill the file is either the old one or the
# complete new one, byte for byte, never torn or missing, and nothing the save left
# behind lies beside it.
#
#   programma_ini_sigkill.sh KLOK [TIMES]
#
# Each round starts the program on the old file and asks it to close with SIGTERM, which
# saves the settings. Once the save has its temporary file open, SIGKILL follows after a
# delay spread over the time from there to the program's end, so the kills fall while
# the new file is written, around its rename into place and after. (Before the temporary
# file is there the save has not touched the folder yet.)

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -ge 1 ] || { echo "usage: $0 KLOK [TIMES]" >&2; exit 2; }
klok=$1 keer=${2:-24}

klok_begin "$klok"
klok_vensterbeheerder

# Someone else's section of about 50 MB before ours; the program must keep it whole. Every
# start sets the changeover signal's repeat count to 5, so the saved file differs from
# the old one in Wissel03 (and in the letters of kleuren01). The start is the first
# activation, when the panels appear: until then the program has not set it.
oud="$klok_map/oud.ini"
{
    printf '; Uitslagen van het seizoen\r\n[Archief]\r\n'
    # Distinct lines: a torn file cannot match by accident.
    seq -f 'regel%09g=uitslag van tafel 12, ronde 3, 1-0, opmerking zonder belang' 650000 |
        sed 's/$/\r/'
    printf '\r\n[Algemeen]\r\nkleuren01=255\r\nKleuren02=65280\r\nKleuren03=16711680\r\n'
    printf 'Tijd01=45\r\nTijd02=5\r\nTijd03=3\r\nDuur01=200\r\nDuur02=880\r\nDuur03=3\r\n'
    printf 'Wissel01=300\r\nWissel02=440\r\nWissel03=2\r\n'
} >"$oud"
grootte=$(stat -c %s "$oud")
[ "$grootte" -gt 40000000 ] || klok_fout "the old file is only $grootte bytes"

# What is beside klok.ini before the program ever saves.
naast() {
    (cd "$klok_map" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' |
        grep -v -x -e nieuw.ini -e oud.ini -e klok.log -e scherm.png | sort)
}

# Whether the program holds a file of the work folder open besides its log and klok.ini:
# the temporary file of a save, named or not (an unnamed one shows as "#inode (deleted)").
# One process a look, so that a write of a few tens of milliseconds is seen.
schrijft() {
    find /proc/"$klok_pid"/fd -lname "$klok_map/*" ! -lname "$klok_map/klok.log" \
        ! -lname "$klok_map/klok.ini" -print -quit 2>/dev/null | grep -q .
}
nu_ms() { echo $(($(date +%s%N) / 1000000)); }

# The program reads all of klok.ini before its window shows, and on a busy machine that
# takes as long as it takes: the wait goes on while the reading gets further (the bytes
# the process has read, from /proc), and gives up only when it has stood still for
# klok_geduld seconds. The window and the panels then have the usual time.
klok_start_na_inlezen() {
    local nu vorig=-1 sinds=$SECONDS
    klok_start_zonder_wachten
    while :; do
        nu=$(awk '/^rchar:/ { print $2 }' /proc/"$klok_pid"/io 2>/dev/null)
        [ -n "$nu" ] || klok_fout "klok ended before it had read klok.ini"
        [ "$nu" -ge "$grootte" ] && break
        [ "$nu" = "$vorig" ] || { vorig=$nu sinds=$SECONDS; }
        [ $((SECONDS - sinds)) -lt "$klok_geduld" ] ||
            klok_fout "klok read no further than $nu of the $grootte bytes of klok.ini in $klok_geduld s"
        sleep 0.1
    done
    klok_wacht_op_venster
    klok_wacht_op_indeling
}
# SIGTERM, then until the save has its temporary file open; "te laat" if the program was
# gone before that could be seen.
sluit_tot_schrijven() {
    kill -TERM "$klok_pid"
    while ! schrijft; do
        kill -0 "$klok_pid" 2>/dev/null || { echo "te laat"; return; }
    done
}

# The new file, from saves that are left to finish; the longest of them sets the span
# the kills are spread over: from the moment the temporary file is open to the end.
cp "$oud" "$klok_map/klok.ini"
voor=$(naast)
duur=0 gemeten=0
for _ in $(seq 6); do
    cp "$oud" "$klok_map/klok.ini"
    klok_start_na_inlezen
    gezien=$(sluit_tot_schrijven)
    begin=$(nu_ms)
    klok_wacht_op_einde || klok_fout "klok exited with status $? after SIGTERM"
    eind=$(nu_ms)
    [ -z "$gezien" ] || continue
    [ $((eind - begin)) -gt "$duur" ] && duur=$((eind - begin))
    gemeten=$((gemeten + 1))
    [ "$gemeten" -eq 2 ] && break
done
[ "$gemeten" -eq 2 ] || klok_fout "the temporary file of a save was seen in $gemeten of 6 saves"
cp "$klok_map/klok.ini" "$klok_map/nieuw.ini"
cmp -s "$klok_map/nieuw.ini" "$oud" && klok_fout "a finished save left the file as it was"
grep -q -x $'Wissel03=5\r' "$klok_map/nieuw.ini" || klok_fout "the save did not write Wissel03=5"
echo "from its temporary file to its end, a whole save takes up to $duur ms"

oude=0 nieuwe=0
for i in $(seq 0 $((keer - 1))); do
    cp "$oud" "$klok_map/klok.ini"
    klok_start_na_inlezen
    # Evenly from the temporary file's opening to half again the longest save, each
    # step shaken at random.
    wacht=$(((duur * 3 / 2) * i / keer + RANDOM % (duur / keer + 1)))
    # A save that ended before its temporary file was seen counts as a kill after it.
    [ -z "$(sluit_tot_schrijven)" ] || wacht=$((duur * 3 / 2))
    sleep "$(printf '%d.%03d' $((wacht / 1000)) $((wacht % 1000)))"
    kill -KILL "$klok_pid" 2>/dev/null
    klok_wacht_op_einde
    status=$?
    if [ ! -f "$klok_map/klok.ini" ]; then
        klok_fout "klok.ini is missing after a kill $wacht ms into the write"
    elif cmp -s "$klok_map/klok.ini" "$oud"; then
        oude=$((oude + 1)) uitkomst=oud
    elif cmp -s "$klok_map/klok.ini" "$klok_map/nieuw.ini"; then
        nieuwe=$((nieuwe + 1)) uitkomst=nieuw
    else
        klok_fout "klok.ini is torn after a kill $wacht ms into the write:" \
            "$(stat -c %s "$klok_map/klok.ini") bytes, the old file $grootte, the new" \
            "$(stat -c %s "$klok_map/nieuw.ini")"
    fi
    echo "kill $((i + 1)), $wacht ms into the write (status $status): the $uitkomst file"
    [ "$(naast)" = "$voor" ] ||
        klok_fout "after a kill $wacht ms into the write, beside klok.ini:" "$(naast | tr '\n' ' ')"
done

# Kills that all came too early or too late would prove nothing.
echo "$oude kills left the old file, $nieuwe the new one"
if [ "$oude" -eq 0 ] || [ "$nieuwe" -eq 0 ]; then
    klok_fout "the kills did not fall on both sides of the save"
fi
echo "PASS"
