#!/bin/bash
# The evening's start time in the real program, by the real wall clock: klok.ini asks for
# the next whole minute at least 15 s away (so at most 75 s of waiting), the program is
# started and left alone, and its room's window on the projector must show the time left
# to it in its digits (five glyphs, "00:42") until round 1 begins by itself, then the
# round's time ("120:00", six glyphs, so the digits' ink grows wider for its height). The
# round must not begin before the minute, nor more than a few seconds after it.
#
#   programma_aanvang.sh KLOK
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 1 ] || { echo "usage: $0 KLOK" >&2; exit 2; }
. "$hier/programma_gemeen.sh"
klok_nodig xrandr

# Today's date: a start time of tomorrow is no start time at all.
nu=$(date +%s)
doel=$(((nu + 15 + 59) / 60 * 60))
[ "$(date -d "@$doel" +%F)" = "$(date -d "@$nu" +%F)" ] ||
    { echo "SKIP: the next whole minute is tomorrow's" >&2; exit 77; }
aanvang=$(date -d "@$doel" +%H:%M)

KLOK_SCHERM=3840x1080 klok_begin "$1"
klok_laptop_en_beamer
klok_vensterbeheerder
# Red rounds of 120 minutes, three digits of minutes for the first twenty; the idle
# display is in the round colour too.
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=33023' 'Kleuren03=16711680' \
    'Tijd01=120' 'Tijd02=5' 'Tijd03=3' '[Avond]' "Aanvang=$aanvang" >"$klok_map/klok.ini"

klok_start
klok_wacht_op_indeling
klok_wacht_op "the room's window opened on BEAMER" klok_zaal_gevonden

# The room's digits: their ink's width per 100 of its height.
zaal_cijfers() {
    local x y w h vw vh
    klok_foto "$klok_map/scherm.png"
    read -r x y w h < <(klok_vak_van "$klok_zaal")
    convert "$klok_map/scherm.png" -crop "${w}x${h}+${x}+${y}" +repage "$klok_map/zaal.png" ||
        return 1
    read -r _ _ vw vh < <(klok_vlak "$klok_map/zaal.png" '#ff0000') || return 1
    echo $((vw * 100 / vh))
}

# Round 1 has begun once the digits are a tenth wider for their height than the narrowest
# seen while waiting; the time of each look, just before its screenshot, in $gekeken.
laagste=
gekeken=
begonnen() {
    local na
    gekeken=$(date +%s.%N)
    na=$(zaal_cijfers) || return 1
    echo "$(date -d "@$gekeken" +%T.%N): the room's digits $na wide per 100 high"
    if [ -z "$laagste" ] || [ "$na" -lt "$laagste" ]; then
        laagste=$na
    fi
    [ "$na" -gt $((laagste * 11 / 10)) ]
}
begonnen && klok_fout "the room's window showed no time left to wait"
[ "${gekeken%.*}" -lt "$doel" ] || klok_fout "the program came up after $aanvang: the test is too slow"
klok_geduld=$((doel - $(date +%s) + 30))
klok_wacht_op "round 1 began by itself at $aanvang" begonnen
cp "$klok_map/zaal.png" "$klok_map/begonnen.png"
echo "round 1 seen on the room's window, looked at $(date -d "@$gekeken" +%T.%N) for $aanvang:00"
# The screenshot that showed the round was taken after the look; the one before showed
# the time left, so the round began between the two.
awk -v t="$gekeken" -v d="$doel" 'BEGIN { exit !(t > d - 1 && t < d + 5) }' ||
    klok_fout "round 1 began at the wrong time: seen at $gekeken for $doel"
echo "PASS: the evening began by itself at its start time"
