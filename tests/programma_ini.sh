#!/bin/bash
# The real program keeps the operator's klok.ini: sections of others, comments, a key of
# ours in other letters and a key it does not know all come back in place after the
# program has been closed, with the twelve settings in their section in order, and the
# program ends by itself. Before closing, a click on an arrow beside two settings boxes
# steps their values, and the stepped values are what the file keeps.
#
#   programma_ini.sh KLOK sluiten|sigterm|alleenlezen|vol|vol_gebruiker|geinstalleerd
#
# "sluiten" closes the window through the window manager (Alt+F4 in openbox), "sigterm"
# sends the process SIGTERM. The others close it the same way, in a user and mount
# namespace of its own, in which the test's user is root (skipped where none can be made):
# - "alleenlezen": the program in a folder that not even root can write (a read-only
#   mount): klok.ini there is read and left alone, and the file written back lands in
#   $XDG_CONFIG_HOME/klok.
# - "vol": the program and klok.ini on a file system that is full (a small tmpfs): the
#   save fails, klok.ini stays byte for byte as it was, nothing is left beside it, and
#   standard error says why in one line.
# - "vol_gebruiker": the same with the user's own klok.ini on the full file system, the
#   program's folder read-only.
# - "geinstalleerd": the program in /usr/local/bin, where root may write, with a
#   klok.ini of its own beside it: that one is neither read nor written; the settings
#   come from the system-wide default and go to $XDG_CONFIG_HOME/klok.

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || {
    echo "usage: $0 KLOK sluiten|sigterm|alleenlezen|vol|vol_gebruiker|geinstalleerd" >&2
    exit 2
}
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
verwacht=$klok_map/verwacht.ini
if [ "$manier" != sluiten ] && [ "$manier" != sigterm ]; then
    unshare -rm true 2>/dev/null || { echo "SKIP: no user and mount namespace here" >&2; exit 77; }
fi
# The program and its klok.ini in a folder of their own, started through a link, so that
# the program's own folder is that one.
programma_apart() {
    mkdir "$klok_map/programma"
    mv "$klok_map/klok" "$klok_map/klok.ini" "$klok_map/programma/"
    ln -s programma/klok "$klok_map/klok"
}
# In the namespace: a tmpfs of a few pages at the folder $1, holding klok.ini ($2) and,
# bound in from outside, the program ($3) if given; then filled up to the last byte.
# After the program has ended, what the folder holds is copied out beside it, as
# $1.na/, since the tmpfs goes with the namespace.
vol_voor() {
    local map=$1 ini=$2 programma=${3:-}
    klok_voor=(unshare -rm sh -c '
        map=$1 ini=$2 programma=$3 ro=$4
        shift 4
        mount -t tmpfs -o size=64k,mode=755 tmpfs "$map" || exit 1
        cp -p "$ini" "$map/klok.ini" || exit 1
        if [ -n "$programma" ]; then
            : >"$map/klok" && mount --bind "$programma" "$map/klok" || exit 1
        fi
        cat /dev/zero >"$map/vulsel" 2>/dev/null
        if [ -n "$ro" ]; then
            mount --bind "$ro" "$ro" && mount -o remount,bind,ro "$ro" || exit 1
        fi
        "$@"
        status=$?
        mkdir "$map.na" && cp -p "$map"/klok.ini "$map.na/" && ls -A "$map" >"$map.na/lijst"
        exit $status' sh "$map" "$ini" "$programma" "${4:-}")
}
case "$manier" in
alleenlezen)
    programma_apart
    klok_voor=(unshare -rm sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" &&
        exec "$@"' "$klok_map/programma")
    ini=$XDG_CONFIG_HOME/klok/klok.ini
    ;;
vol)
    programma_apart
    mv "$klok_map/programma" "$klok_map/inhoud"
    mkdir "$klok_map/programma"
    vol_voor "$klok_map/programma" "$klok_map/inhoud/klok.ini" "$klok_map/inhoud/klok"
    ini=$klok_map/programma.na/klok.ini
    ini_in_naamruimte=$klok_map/programma/klok.ini
    verwacht=$klok_map/inhoud/klok.ini
    ;;
vol_gebruiker)
    programma_apart
    mkdir -p "$XDG_CONFIG_HOME/klok"
    cp "$klok_map/programma/klok.ini" "$klok_map/eigen.ini"
    vol_voor "$XDG_CONFIG_HOME/klok" "$klok_map/eigen.ini" "" "$klok_map/programma"
    ini=$XDG_CONFIG_HOME/klok.na/klok.ini
    ini_in_naamruimte=$XDG_CONFIG_HOME/klok/klok.ini
    verwacht=$klok_map/eigen.ini
    ;;
geinstalleerd)
    [ -d /usr/local/bin ] || { echo "SKIP: there is no /usr/local/bin" >&2; exit 77; }
    programma_apart
    # The settings come from the system-wide default; the klok.ini beside the program
    # (another round time) must not be read.
    mkdir -p "$klok_map/xdg/klok"
    mv "$klok_map/programma/klok.ini" "$klok_map/xdg/klok/klok.ini"
    printf '[Algemeen]\r\nTijd01=30\r\n' >"$klok_map/programma/klok.ini"
    export XDG_CONFIG_DIRS=$klok_map/xdg
    klok_voor=(unshare -rm sh -c 'mount --bind "$0" /usr/local/bin && exec /usr/local/bin/klok' \
        "$klok_map/programma")
    ini=$XDG_CONFIG_HOME/klok/klok.ini
    ;;
esac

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
sluiten | alleenlezen | vol | vol_gebruiker | geinstalleerd)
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

if ! cmp -s "$verwacht" "$ini"; then
    diff <(cat -A "$verwacht") <(cat -A "$ini") >&2
    klok_fout "klok.ini did not come back as expected (- expected, + written)"
fi
oud=$(printf '%s' "${voor%x}")
case "$manier" in
alleenlezen)
    [ "$oud" = "$(cat "$klok_map/programma/klok.ini")" ] ||
        klok_fout "the klok.ini beside the read-only program changed"
    ;;
vol | vol_gebruiker)
    # Nothing of the failed save is left, and one line says why.
    [ "$(cat "${ini%/klok.ini}/lijst")" = "$(printf '%s\n' klok.ini "$([ "$manier" = vol ] &&
        echo klok)" vulsel | grep . | sort)" ] ||
        klok_fout "beside klok.ini on the full file system: $(cat "${ini%/klok.ini}/lijst")"
    [ "$(grep -c 'klok.ini' "$klok_map/klok.log")" -eq 1 ] &&
        grep -q -x "klok: cannot write $ini_in_naamruimte: No space left on device" \
            "$klok_map/klok.log" || klok_fout "not one line on standard error about the full disk"
    [ "$manier" = vol ] || [ "$oud" = "$(cat "$klok_map/programma/klok.ini")" ] ||
        klok_fout "the klok.ini beside the read-only program changed"
    ;;
geinstalleerd)
    [ "$(cat "$klok_map/programma/klok.ini")" = "$(printf '[Algemeen]\r\nTijd01=30\r\n')" ] ||
        klok_fout "the klok.ini beside the installed program changed"
    [ "$(ls -A "$klok_map/programma")" = "$(printf '%s\n' klok klok.ini)" ] ||
        klok_fout "beside the installed program: $(ls -A "$klok_map/programma" | tr '\n' ' ')"
    ;;
esac
echo "PASS"
