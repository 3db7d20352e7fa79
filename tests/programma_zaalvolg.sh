#!/bin/bash
# The room's window of the real program following the screens, whatever a change of
# them brings and in whatever order the window system tells it: after each step of a
# script of xrandr monitors (a laptop's LAPTOP and a projector's BEAMER on a virtual X
# server, under openbox), once the screens have settled, the room's window covers
# exactly the monitor its setting asks for ("Automatisch": the largest monitor apart
# from the operator's; a name: that one, while it is there) and the operator's window,
# frame and all, lies wholly inside its own monitor. Where the windows stand is read
# from the X server, never from the program.
#
#   programma_zaalvolg.sh KLOK laptop|beamer|spiegel|wissel|derde|verplaatst|naam
#
# laptop      LAPTOP taken away, and put back at 1366x768 as soon as the window manager
#             has moved the operator's window for its going (a change of resolution)
# beamer      BEAMER taken away, and put back at 1280x720
# spiegel     LAPTOP away for a moment and BEAMER set to mirror it (no room's window:
#             the mirror shows the operator's), then BEAMER extending it again
# wissel      LAPTOP away for a moment, and the two monitors swapped, BEAMER on the left
# derde       a third monitor added, smaller than BEAMER, then set larger than it in
#             place (one request, which the program sees as the new screen changing),
#             and taken away again
# verplaatst  the operator's window moved onto BEAMER by the window manager
# naam        the room's window set to the monitor BEAMER1 while only BEAMER10 is there:
#             nothing until BEAMER1 is added

. "$(dirname "$0")/programma_gemeen.sh"

gevallen="laptop|beamer|spiegel|wissel|derde|verplaatst|naam"
[ $# -eq 2 ] || { echo "usage: $0 KLOK $gevallen" >&2; exit 2; }
klok=$1 geval=$2

# xrandr's arguments to set monitors: NAME WxH+X+Y OUTPUT, any number of them.
monitor_args() {
    local w h
    while [ $# -ge 3 ]; do
        w=${2%%x*} h=${2#*x} h=${h%%+*}
        printf '%s\n' --setmonitor "$1" \
            "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+${2#*+}" "$3"
        shift 3
    done
}
monitors() {
    local args
    mapfile -t args < <(monitor_args "$@")
    xrandr "${args[@]}" >/dev/null || klok_fout "xrandr ${args[*]} failed"
}

# The monitors as the X server has them: NAME X Y W H, a line each.
monitorlijst() {
    xrandr --listmonitors | sed -nE \
        's|^ *[0-9]+: [+*]*([^ ]+) ([0-9]+)/[0-9]+x([0-9]+)/[0-9]+\+(-?[0-9]+)\+(-?[0-9]+).*|\1 \4 \5 \2 \3|p'
}

# The operator's window with its frame: X Y W H.
kader() {
    local x y w h l r b t
    read -r x y w h < <(klok_vak)
    read -r l r t b < <(xprop -id "$klok_venster" _NET_FRAME_EXTENTS |
        sed -nE 's/.*= ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)/\1 \2 \3 \4/p')
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# The visible room's windows of the program, X Y W H each.
zaalvensters() {
    local w
    for w in $(xdotool search --onlyvisible --name 'Zaalscherm$' 2>/dev/null); do
        klok_vak_van "$w"
    done
}

# Where things should stand now, and whether they do: the operator's monitor is the
# one that holds most of its frame (of two that hold as much, the smaller); the room's
# window goes as the choice says. Says why not on standard output.
verschil=
zo_verwacht() {
    local kader zaal
    kader=$(kader)
    zaal=$(zaalvensters)
    verschil=$(monitorlijst | awk -v kader="$kader" -v zaal="$zaal" -v keuze="$keuze" '
        function max(a, b) { return a > b ? a : b }
        function min(a, b) { return a < b ? a : b }
        function deel(i, x, y, w, h) {
            b = max(0, min(mx[i] + mw[i], x + w) - max(mx[i], x))
            return b * max(0, min(my[i] + mh[i], y + h) - max(my[i], y))
        }
        { n++; naam[n] = $1; mx[n] = $2; my[n] = $3; mw[n] = $4; mh[n] = $5 }
        END {
            split(kader, k, " ")
            eigen = 0
            for (i = 1; i <= n; i++) {
                d = deel(i, k[1], k[2], k[3], k[4])
                if (d > 0 && (!eigen || d > beste ||
                              (d == beste && mw[i] * mh[i] < mw[eigen] * mh[eigen]))) {
                    eigen = i; beste = d
                }
            }
            if (!eigen) { print "the operator'"'"'s window " kader " is on no monitor"; exit }
            if (k[1] < mx[eigen] || k[2] < my[eigen] || k[1] + k[3] > mx[eigen] + mw[eigen] ||
                k[2] + k[4] > my[eigen] + mh[eigen]) {
                print "the operator'"'"'s window " kader " is not inside " naam[eigen]; exit
            }
            # Where the room window goes; several places where two monitors are as large.
            doel = ""
            if (keuze == "Automatisch") {
                groot = 0
                for (i = 1; i <= n; i++) {
                    if (i == eigen || deel(i, mx[eigen], my[eigen], mw[eigen], mh[eigen]) > 0)
                        continue
                    if (mw[i] * mh[i] > groot) { groot = mw[i] * mh[i]; doel = "" }
                    if (mw[i] * mh[i] == groot)
                        doel = doel "|" mx[i] " " my[i] " " mw[i] " " mh[i]
                }
            } else {
                for (i = 1; i <= n; i++)
                    if (naam[i] == keuze)
                        doel = "|" mx[i] " " my[i] " " mw[i] " " mh[i]
            }
            if (doel == "" && zaal != "") { print "a room'"'"'s window at " zaal ", none expected"; exit }
            if (doel != "" && index(doel "|", "|" zaal "|") == 0) {
                print "the room'"'"'s window at \"" zaal "\", expected at one of " substr(doel, 2); exit
            }
        }') || verschil="the monitors and windows could not be compared"
    [ -z "$verschil" ]
}

# Settled: as expected, and still so after the program's moment of thought (300 ms)
# three times over; for as long as the test waits at most. Each step's last word.
gezet() {
    local tot=$((SECONDS + klok_geduld)) vast
    while :; do
        kill -0 "$klok_pid" 2>/dev/null || klok_fout "klok ended ($1)"
        vast=0
        while zo_verwacht; do
            vast=$((vast + 1))
            [ "$vast" -ge 10 ] && break
            sleep 0.1
        done
        [ "$vast" -ge 10 ] && break
        [ "$SECONDS" -lt "$tot" ] || klok_fout "after $1: $verschil"
        sleep 0.1
    done
    echo "$1: klok $(kader), room's window $(zaalvensters | tr '\n' ' ')"
}

breed() {
    local w
    read -r _ _ w _ < <(klok_vak)
    [ "$w" -eq "$1" ]
}

klok_nodig xrandr
case "$geval" in
derde | naam) KLOK_SCHERM=6400x1440 klok_begin "$klok" ;;
*) KLOK_SCHERM=3840x1080 klok_begin "$klok" ;;
esac
if [ "$geval" = naam ]; then
    monitors LAPTOP 1920x1080+0+0 screen BEAMER10 1920x1080+1920+0 none
    keuze=BEAMER1
else
    klok_laptop_en_beamer
    keuze=Automatisch
fi
klok_vensterbeheerder
printf '%s\r\n' '[Algemeen]' 'Kleuren01=255' 'Tijd01=45' '[Zaalscherm]' "Scherm=$keuze" \
    >"$klok_map/klok.ini"

# The laptop's monitor away for a moment, as a change of resolution, a docking station or
# a switch between mirroring and extending may take it: until the window manager has put
# the operator's window on what is left, the X server's own monitor over the whole
# screen, and no longer than that.
laptop_even_weg() {
    xrandr --delmonitor LAPTOP >/dev/null || klok_fout "cannot take LAPTOP away"
    klok_wacht_op "the operator's window spanned the X screen" breed "$(klok_schermmaat | cut -d' ' -f1)"
}

klok_start
klok_wacht_op_indeling
gezet "the start"

case "$geval" in
laptop)
    laptop_even_weg
    monitors LAPTOP 1366x768+0+0 screen
    gezet "LAPTOP back at 1366x768"
    ;;
beamer)
    xrandr --delmonitor BEAMER >/dev/null || klok_fout "cannot take BEAMER away"
    gezet "BEAMER taken away"
    monitors BEAMER 1280x720+1920+0 none
    gezet "BEAMER back at 1280x720"
    ;;
spiegel)
    laptop_even_weg
    xrandr --delmonitor BEAMER >/dev/null &&
        monitors LAPTOP 1920x1080+0+0 screen BEAMER 1920x1080+0+0 none
    gezet "BEAMER mirroring LAPTOP"
    xrandr --delmonitor BEAMER >/dev/null && monitors BEAMER 1920x1080+1920+0 none
    gezet "BEAMER extending LAPTOP again"
    ;;
wissel)
    laptop_even_weg
    xrandr --delmonitor BEAMER >/dev/null &&
        monitors BEAMER 1920x1080+0+0 none LAPTOP 1920x1080+1920+0 screen
    gezet "BEAMER and LAPTOP swapped"
    ;;
derde)
    monitors TV 1280x720+3840+0 none
    gezet "TV added"
    mapfile -t groter < <(monitor_args TV 2560x1440+3840+0 none)
    xrandr --delmonitor TV "${groter[@]}" >/dev/null || klok_fout "cannot set TV larger"
    gezet "TV set larger"
    xrandr --delmonitor TV >/dev/null || klok_fout "cannot take TV away"
    gezet "TV taken away"
    ;;
verplaatst)
    xdotool windowmove "$klok_venster" 2000 100 || klok_fout "xdotool cannot move the window"
    klok_wacht_op "the window manager moved the operator's window" \
        eval '[ "$(klok_vak | cut -d" " -f1)" -ge 1920 ]'
    gezet "the operator's window moved onto BEAMER"
    ;;
naam)
    monitors BEAMER1 1280x720+3840+0 none
    gezet "BEAMER1 added"
    ;;
*)
    echo "usage: $0 KLOK $gevallen" >&2
    exit 2
    ;;
esac

echo "PASS"
