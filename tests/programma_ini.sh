#!/bin/bash
# The real program keeps the operator's klok.ini: sections of others, comments, a key of
# ours in other letters and a key it does not know all come back in place after the
# program has been closed, with the twelve settings in their section in order, and the
# program ends by itself. Before closing, a click on an arrow beside two settings boxes
# steps their values, and the stepped values are what the file keeps.
#
#   programma_ini.sh KLOK sluiten|sigterm|alleenlezen
#
# "sluiten" closes the window through the window manager (Alt+F4 in openbox), "sigterm"
# sends the process SIGTERM. "alleenlezen" closes it the same way, with the program in a
# folder that not even root can write (a read-only mount in a user and mount namespace
# of its own; skipped where none can be made): klok.ini there is read and left alone, and
# the file written back lands in $XDG_CONFIG_HOME/klok.

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK sluiten|sigterm|alleenlezen" >&2; exit 2; }
klok=$1 manier=$2

klok_begin "$klok"
klok_vensterbeheerder

# kleuren01 in other letters; Scherm a key of someone else's in our section.
voor=$(printf '%s\r\n' \
    '; Instellingen van de klok voor de clubavond' \
    '[Toernooi]' \
    '; rondes van 45 minuten, 3 minuten wisselen' \
    'Naam=Voorjaarscompetitie' \
    'Rondes=7' \
    '' \
    '[Algemeen]' \
    'kleuren01=255' \
    'Kleuren02=65280' \
    'Kleuren03=16711680' \
    '; tijden in minuten' \
    'Tijd01=45' \
    'Tijd02=5' \
    'Tijd03=3' \
    'Duur01=200' \
    'Duur02=880' \
    'Duur03=3' \
    'Wissel01=300' \
    'Wissel02=440' \
    'Wissel03=2' \
    'Scherm=2' \
    '' \
    '[Zaal]' \
    'Tafels=12'
    echo x)
printf '%s' "${voor%x}" >"$klok_map/klok.ini"
# Written back: the same file, the twelve settings in their order where they stood, only
# our key in its own letters (which shows the file was written at all) and the two values
# stepped: the round time from 45 up to 46, the changeover signal's repeat count from the
# 5 that every start gives it down to 4.
printf '%s' "${voor%x}" | sed 's/^kleuren01=/Kleuren01=/; s/^Tijd01=45/Tijd01=46/;
    s/^Wissel03=2/Wissel03=4/' >"$klok_map/verwacht.ini"

ini=$klok_map/klok.ini
if [ "$manier" = alleenlezen ]; then
    unshare -rm true 2>/dev/null || { echo "SKIP: no user and mount namespace here" >&2; exit 77; }
    # The program and its klok.ini in a folder of their own, started through a link, so
    # that the program's own folder is that one.
    mkdir "$klok_map/programma"
    mv "$klok_map/klok" "$klok_map/klok.ini" "$klok_map/programma/"
    ln -s programma/klok "$klok_map/klok"
    klok_voor=(unshare -rm sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" &&
        exec "$@"' "$klok_map/programma")
    ini=$XDG_CONFIG_HOME/klok/klok.ini
fi

klok_start
klok_wacht_op_indeling

# Where the controls stand: the panels along the bottom, 128 twips apart and from the
# screen's right edge and the bottom of the window; inside a panel as designed. Twips to
# pixels at the 96 dots per inch of the virtual screen.
px() { echo $((($1 * 96 + 720) / 1440)); }
read -r vx vy _ vh < <(klok_vak)
read -r sw _ < <(klok_schermmaat)
paneelboven=$((vh * 15 - 2115 - 128))
wisselen=$((sw * 15 - 4695 - 128 - 4005 - 128))
instellen=$((wisselen - 4005 - 128 - 2625 - 128))

# A part of the screen as WxH+X+Y for a control at twips L T W H in a panel at twips left.
gebied() {
    echo "$(px "$4")x$(px "$5")+$((vx + $(px $(($1 + $2)))))+$((vy + $(px $((paneelboven + $3)))))"
}
# What a part of the screen shows, as a checksum.
beeld() {
    klok_foto "$klok_map/nu.png"
    convert "$klok_map/nu.png" -crop "$1" +repage rgb:- | md5sum
}
# A click on the upper or lower arrow of the control at twips L T in a panel, then a wait
# until the box at twips L T beside it shows something else.
stap() {
    local paneel=$1 links=$2 boven=$3 pijl=$4 vaklinks=$5 vakboven=$6 vak voor
    vak=$(gebied "$paneel" "$vaklinks" "$vakboven" 405 315)
    voor=$(beeld "$vak")
    local hoogte=124
    [ "$pijl" = onder ] && hoogte=371
    xdotool mousemove $((vx + $(px $((paneel + links + 127))))) \
        $((vy + $(px $((paneelboven + boven + hoogte))))) click 1
    klok_wacht_op "the box beside the $pijl arrow at $paneel+$links twips changed" \
        anders "$vak" "$voor"
}
anders() { [ "$(beeld "$1")" != "$2" ]; }
stap "$instellen" 2130 270 boven 1650 390
stap "$wisselen" 1590 1440 onder 900 1530

case "$manier" in
sluiten | alleenlezen)
    xdotool windowactivate --sync "$klok_venster" || klok_fout "cannot activate the window"
    xdotool key --clearmodifiers alt+F4
    ;;
sigterm)
    kill -TERM "$klok_pid"
    ;;
*)
    klok_fout "no such way to close: $manier"
    ;;
esac

klok_wacht_op_einde
status=$?
[ "$status" -eq 0 ] || klok_fout "klok exited with status $status"

if ! cmp -s "$klok_map/verwacht.ini" "$ini"; then
    diff <(cat -A "$klok_map/verwacht.ini") <(cat -A "$ini") >&2
    klok_fout "klok.ini did not come back as expected (- expected, + written)"
fi
if [ "$manier" = alleenlezen ] &&
    [ "$(printf '%s' "${voor%x}")" != "$(cat "$klok_map/programma/klok.ini")" ]; then
    klok_fout "the klok.ini beside the read-only program changed"
fi
echo "PASS"
