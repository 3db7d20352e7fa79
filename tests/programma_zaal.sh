#!/bin/bash
# The room's window of the real program, on a virtual X server of 3840x1080 split into two
# monitors as a laptop and a projector beside it, under openbox:
#
#   xrandr --setmonitor LAPTOP 1920/508x1080/286+0+0 screen
#   xrandr --setmonitor BEAMER 1920/508x1080/286+1920+0 none
#
# which Qt reports as two screens of those names; --delmonitor and --setmonitor again are
# an unplug and a plug (screenRemoved, screenAdded).
#
#   programma_zaal.sh KLOK beamer|resolutie|bedekking|menu
#
# beamer     the room's window full screen on BEAMER, the keyboard left with the operator's
#            window; both show the same digits, also after BEAMER was unplugged and
#            plugged in again in the middle of a round
# resolutie  LAPTOP set to 1024x768 and back in the middle of a round: the window is laid
#            out again for each size, the panels along the bottom from the new right
#            edge, the countdown running on; restored by a double click on its title bar
#            and maximised again, laid out for each
# bedekking  one monitor, the room's window on it by --zaalscherm: it covers the
#            operator's window, Escape takes it away, F11 brings it back
# menu       "Uit" chosen in the display's context menu from the keyboard: the room's
#            window goes, and klok.ini keeps the choice with every other line as it was

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK beamer|resolutie|bedekking|menu" >&2; exit 2; }
klok=$1 geval=$2

klok_nodig xrandr
if [ "$geval" = bedekking ]; then
    KLOK_SCHERM=1920x1080 klok_begin "$klok"
    xrandr --setmonitor LAPTOP 1920/508x1080/286+0+0 screen >/dev/null ||
        klok_fout "no monitor LAPTOP"
else
    KLOK_SCHERM=3840x1080 klok_begin "$klok"
    xrandr --setmonitor LAPTOP 1920/508x1080/286+0+0 screen >/dev/null &&
        xrandr --setmonitor BEAMER 1920/508x1080/286+1920+0 none >/dev/null ||
        klok_fout "no monitors LAPTOP and BEAMER"
fi
klok_vensterbeheerder
ini=$(printf '%s\r\n' '; de klok van de club' '[Algemeen]' 'Kleuren01=255' 'Kleuren02=65280' \
    'Kleuren03=16711680' 'Tijd01=45' 'Tijd02=5' 'Tijd03=3' 'Duur01=200' 'Duur02=880' \
    'Duur03=3' 'Wissel01=300' 'Wissel02=440' 'Wissel03=5' '[Zaalscherm]' 'Scherm=Automatisch' \
    'Projector=Epson' '[Toernooi]' 'Rondes=7'
    echo x)
printf '%s' "${ini%x}" >"$klok_map/klok.ini"

zaal=
zaal_gevonden() {
    zaal=$(xdotool search --onlyvisible --name 'Zaalscherm$' 2>/dev/null | head -1)
    [ -n "$zaal" ]
}
zaal_weg() { ! zaal_gevonden; }

bedekt() {
    klok_foto "$klok_map/bedekt.png"
    ! klok_vlak "$klok_map/bedekt.png" '#00ff00' >/dev/null
}

# The program's popup menus on the screen.
menu_open() { [ -n "$(klok_dialogen | grep -vx "${zaal:-geen}")" ]; }
menu_dicht() { ! menu_open; }

# The message box of the program, and whether the window manager stacks it above the
# room's window.
bericht=
bericht_open() {
    bericht=$(xdotool search --all --onlyvisible --pid "$klok_pid" --name '^Bericht aan de zaal$' 2>/dev/null |
        head -1)
    [ -n "$bericht" ]
}
bericht_dicht() { ! bericht_open; }
bericht_boven() {
    local stapel
    stapel=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' |
        while read -r w; do printf '%d\n' "$w"; done)
    # Bottom first: the box comes after the room's window.
    printf '%s\n' "$stapel" | sed -n "/^$zaal\$/,\$p" | grep -qx "$bericht"
}

actief_is_klok() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$klok_venster" ]
}

# The operator's window keeps the keyboard.
houdt_toetsenbord() {
    actief_is_klok || klok_fout "the active window is $(xdotool getactivewindow), not klok's $klok_venster ($1)"
}

zaal_op() {
    local verwacht=$1 vak
    klok_wacht_op "the room's window opened" zaal_gevonden
    klok_wacht_op "the room's window covered $verwacht" zaal_staat "$verwacht"
    xprop -id "$zaal" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
        klok_fout "the room's window is not full screen: $(xprop -id "$zaal" _NET_WM_STATE)"
}
zaal_staat() {
    zaal_gevonden && [ "$(klok_vak_van "$zaal")" = "$1" ]
}

# The digits of a part of the screen (x y w h) in a screenshot, cut to their ink, as a
# grey picture of 400x100: the same text in the same face reads alike at any size.
cijfers() {
    local foto=$1 x=$2 y=$3 w=$4 h=$5 uit=$6
    convert "$foto" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 25% -fill white +opaque red \
        -fill black -opaque red -trim +repage -resize '400x100!' -colorspace gray "$uit" ||
        klok_fout "no digits at ${w}x${h}+${x}+${y}"
}

# Whether the operator's display and the room's window show the same digits: their ink,
# brought to one size, differs in at most half a per cent of its pixels (one digit
# differs in several per cent). A tick between the two pictures is taken once more.
zelfde_cijfers() {
    local poging verschil
    for poging in 1 2 3; do
        klok_foto "$klok_map/beide.png"
        read -r ox oy ow oh < <(klok_vak)
        read -r zx zy zw zh < <(klok_vak_van "$zaal")
        cijfers "$klok_map/beide.png" "$ox" "$oy" "$ow" $((oh * 2 / 3)) "$klok_map/operateur.png"
        cijfers "$klok_map/beide.png" "$zx" "$zy" "$zw" $((zh * 4 / 5)) "$klok_map/zaal.png"
        verschil=$(compare -metric AE -fuzz 50% "$klok_map/operateur.png" "$klok_map/zaal.png" \
            null: 2>&1)
        echo "digits differ in $verschil of 40000 pixels"
        [ "${verschil%.*}" -le 200 ] && return 0
        sleep 0.3
    done
    klok_fout "the room's window does not show the operator's digits"
}

# The bottom band of the operator's window: the panels' runs of columns.
panelen() {
    local x y w h band
    klok_foto "$klok_map/scherm.png"
    read -r x y w h < <(klok_vak)
    band=$((2115 * 96 / 1440 + 40))
    klok_stroken "$klok_map/scherm.png" "${w}x${band}+${x}+$((y + h - band))"
}

px() { echo $((($1 * 96 + 720) / 1440)); }
marge=$(px 128)

venster_breed() {
    local w
    read -r _ _ w _ < <(klok_vak)
    [ "$w" -eq "$1" ]
}

# A double click on the title bar at $1,$2 of a window $3 wide. The window manager may
# take the first click of the pair for the one that gives the pointer's new place focus,
# and then sees a single click: while the window keeps its width for 10 s, the double
# click is given again, at most three times.
dubbelklik_op_titel() {
    local poging tot
    xdotool mousemove "$1" "$2"
    for poging in 1 2 3; do
        xdotool click --repeat 2 --delay 100 1
        tot=$((SECONDS + 10))
        while venster_breed "$3" && [ "$SECONDS" -lt "$tot" ]; do sleep 0.1; done
        venster_breed "$3" || return 0
        echo "the double click at $1,$2 left the window $3 wide (try $poging)"
    done
}

# Whether the window is $1 wide, or up to 4 pixels narrower.
venster_bijna_breed() {
    local w
    read -r _ _ w _ < <(klok_vak)
    [ "$w" -le "$1" ] && [ "$w" -ge $(($1 - 4)) ]
}

# The clock panel a margin from the right edge of a window so wide.
panelen_tot() {
    local runs
    mapfile -t runs < <(panelen)
    [ ${#runs[@]} -ge 3 ] || return 1
    local rechts=$(($1 - 1 - ${runs[-1]#*-}))
    [ $((rechts - marge)) -le 2 ] && [ $((marge - rechts)) -le 2 ]
}

# Nothing of the operator's window beyond the right edge of LAPTOP, so wide: the X
# server's black, where no monitor is, up to BEAMER.
niets_voorbij() {
    local breedte=$1 hoogte=$2 licht
    [ "$breedte" -lt 1920 ] || return 0
    licht=$(convert "$klok_map/scherm.png" -crop "$((1920 - breedte))x${hoogte}+${breedte}+0"         +repage -colorspace gray -format '%[fx:maxima]' info:)
    awk -v l="$licht" 'BEGIN { exit !(l < 0.05) }' ||
        klok_fout "something of klok's window stands beyond LAPTOP's right edge at ${breedte}x$hoogte"
}

case "$geval" in
beamer)
    klok_start
    klok_wacht_op_indeling
    read -r x y w h < <(klok_vak)
    [ "$x" -eq 0 ] && [ "$w" -eq 1920 ] || klok_fout "klok's window is not on LAPTOP: $x $y $w $h"
    zaal_op "1920 0 1920 1080"
    houdt_toetsenbord "after the room's window opened"
    # The time of day as large as BEAMER allows: 90 % of its width, centred.
    klok_foto "$klok_map/zaal.png"
    convert "$klok_map/zaal.png" -crop 1920x1080+1920+0 +repage "$klok_map/beamer.png"
    read -r ix iy iw ih < <(klok_vlak "$klok_map/beamer.png" '#ff0000') ||
        klok_fout "no digits in the round colour on BEAMER"
    echo "digits on BEAMER: ${iw}x${ih} at $ix,$iy"
    [ "$iw" -ge 1690 ] && [ "$iw" -le 1740 ] || klok_fout "the digits take $iw of 1920 pixels"
    # The line is centred by its advance, and the ink of its first and last digits sits
    # within their cells by their side bearings, which differ from digit to digit: over
    # every first digit of an hour and last digit of a second the margins of ink differ
    # by up to about 25 pixels at this size, either way. Digits not centred would miss by
    # most of the 190 pixels left over.
    links=$ix rechts=$((1920 - ix - iw)) boven=$iy onder=$((1080 - iy - ih))
    [ "${links#-}" -gt 0 ] && [ $((links - rechts)) -le 40 ] && [ $((rechts - links)) -le 40 ] &&
        [ $((boven - onder)) -le 20 ] && [ $((onder - boven)) -le 20 ] ||
        klok_fout "the digits are not centred: $links $rechts $boven $onder"

    # Start from the keyboard, which the operator's window has.
    xdotool key space
    sleep 1.5
    zelfde_cijfers
    convert "$klok_map/operateur.png" "$klok_map/voor.png"

    # Unplugged in the middle of the round: the room's window goes, the operator's stays
    # as it is, with the keyboard.
    read -r vak < <(klok_vak)
    xrandr --delmonitor BEAMER || klok_fout "cannot unplug BEAMER"
    klok_wacht_op "the room's window went with BEAMER" zaal_weg
    sleep 2
    [ "$(klok_vak)" = "$vak" ] || klok_fout "klok's window moved: $(klok_vak), was $vak"
    houdt_toetsenbord "after BEAMER was unplugged"
    # Plugged in again: back, showing what the operator's display shows.
    xrandr --setmonitor BEAMER 1920/508x1080/286+1920+0 none >/dev/null ||
        klok_fout "cannot plug BEAMER in"
    zaal_op "1920 0 1920 1080"
    houdt_toetsenbord "after BEAMER was plugged in again"
    sleep 1
    zelfde_cijfers
    # The round ran on meanwhile.
    verschil=$(compare -metric AE -fuzz 50% "$klok_map/voor.png" "$klok_map/operateur.png" null: 2>&1)
    echo "the operator's digits before and after: $verschil of 40000 pixels apart"
    [ "${verschil%.*}" -gt 200 ] || klok_fout "the countdown stood still while BEAMER was away"
    ;;

resolutie)
    klok_start
    klok_wacht_op_indeling
    zaal_op "1920 0 1920 1080"
    xdotool key space
    for maat in 1024x768 1366x768 1920x1080; do
        breedte=${maat%x*} hoogte=${maat#*x}
        # One xrandr for both: between two of them the laptop would be a moment without a
        # monitor, and openbox would move its windows to the projector.
        xrandr --delmonitor LAPTOP --setmonitor LAPTOP \
            "$breedte/$((breedte * 254 / 960))x$hoogte/$((hoogte * 254 / 960))+0+0" screen \
            >/dev/null || klok_fout "cannot set LAPTOP to $maat"
        klok_wacht_op "klok's window filled LAPTOP at $maat" venster_breed "$breedte"
        klok_wacht_op "the panels stood along the new bottom edge at $maat" \
            panelen_tot "$breedte"
        mapfile -t runs < <(panelen)
        echo "$maat: panels ${runs[*]}"
        # The clock panel a margin from the new right edge, the others in a row to its
        # left, the header panel a margin from the left edge. Where the screen is too
        # narrow for them all, as at a start on it, the settings panel runs off the left
        # edge under the header panel.
        rechts=$((breedte - 1 - ${runs[-1]#*-}))
        [ $((rechts - marge)) -le 2 ] && [ $((marge - rechts)) -le 2 ] ||
            klok_fout "the clock panel stands $rechts pixels from the right edge at $maat"
        if [ "$breedte" -ge 1366 ]; then
            [ ${#runs[@]} -eq 5 ] || klok_fout "expected five panels at $maat: ${runs[*]}"
            [ $((${runs[0]%-*} - marge)) -le 2 ] && [ $((marge - ${runs[0]%-*})) -le 2 ] ||
                klok_fout "the header panel does not stand a margin from the left edge at $maat"
        else
            [ ${#runs[@]} -eq 3 ] && [ "${runs[0]%-*}" -eq 0 ] ||
                klok_fout "expected the panels to run off the left edge at $maat: ${runs[*]}"
        fi
        niets_voorbij "$breedte" "$hoogte"
        zaal_staat "1920 0 1920 1080" || klok_fout "the room's window left BEAMER at $maat"
        houdt_toetsenbord "at $maat"
    done
    zelfde_cijfers
    # A double click on the title bar restores the window: three quarters of the screen,
    # centred, the panels along its own bottom edge; another maximises it again.
    dubbelklik_op_titel 960 10 1920
    # The window manager gives the restored size to the frame or to the window inside it,
    # as it sees the request: three quarters of LAPTOP either way, a border's pixels apart.
    klok_wacht_tot venster_bijna_breed 1440 ||
        klok_fout "waited $klok_geduld s in vain until the window was restored: $(klok_vak)"
    read -r x y w h < <(klok_vak)
    klok_wacht_op "the panels stood along the restored window's bottom edge" panelen_tot "$w"
    echo "restored: ${w}x$h at $x,$y"
    [ "$x" -ge 238 ] && [ "$x" -le 244 ] && [ "$h" -ge 760 ] && [ "$h" -le 810 ] ||
        klok_fout "the restored window is not three quarters of LAPTOP, centred: $w $h $x $y"
    [ "$(panelen | wc -l)" -eq 5 ] || klok_fout "expected five panels in the restored window"
    dubbelklik_op_titel 960 $((y - 10)) "$w"
    klok_wacht_op "the window was maximised again" venster_breed 1920
    klok_wacht_op "the panels stood along the bottom edge again" panelen_tot 1920
    houdt_toetsenbord "after a restore and a maximise"
    ;;

bedekking)
    klok_argumenten=(--zaalscherm LAPTOP)
    klok_start
    zaal_op "0 0 1920 1080"
    xprop -id "$zaal" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
        klok_fout "the cover is not above the operator's window"
    houdt_toetsenbord "under the cover"
    # Only the room's window to be seen: nothing of the panels, such as the warning
    # colour's swatch (green, which the room's window does not show while the round runs).
    klok_wacht_op "the cover hid the panels" bedekt
    # Space reaches the operator's window under the cover, and starts the round: once
    # the cover is taken away the display shows a countdown, narrower than the time of day.
    xdotool key space
    sleep 1.5
    xdotool key Escape
    klok_wacht_op "Escape took the cover away" zaal_weg
    klok_wacht_op_indeling
    klok_vlak "$klok_map/scherm.png" '#00ff00' >/dev/null || klok_fout "no swatches without the cover"
    houdt_toetsenbord "after Escape"
    convert "$klok_map/scherm.png" -crop 1920x600+0+0 +repage "$klok_map/boven.png"
    read -r _ _ iw _ < <(klok_vlak "$klok_map/boven.png" '#ff0000')
    [ "$iw" -lt 1400 ] || klok_fout "Space under the cover did not start the round ($iw wide)"
    xdotool key F11
    zaal_op "0 0 1920 1080"
    houdt_toetsenbord "after F11"
    klok_wacht_op "the cover hid the panels again" bedekt
    xdotool key F11
    klok_wacht_op "F11 took the cover away" zaal_weg
    xdotool key F11
    zaal_op "0 0 1920 1080"
    klok_wacht_op "the cover hid the panels once more" bedekt
    # F8 under the cover: the box for a message to the room stands above the cover, where
    # the operator sees what is typed; Escape puts it away, and the cover stays.
    xdotool key F8
    klok_wacht_op "the message box opened" bericht_open
    klok_wacht_op "the message box stood above the cover" bericht_boven
    xdotool key Escape
    klok_wacht_op "Escape put the message box away" bericht_dicht
    zaal_op "0 0 1920 1080"
    # Alt+P pauses the round under the cover: the digits stand still from then on.
    xdotool key alt+p
    sleep 0.5
    xdotool key Escape
    klok_wacht_op "Escape took the cover away again" zaal_weg
    klok_wacht_op_indeling
    read -r ox oy ow oh < <(klok_vak)
    cijfers "$klok_map/scherm.png" "$ox" "$oy" "$ow" $((oh * 2 / 3)) "$klok_map/gepauzeerd.png"
    sleep 2
    klok_foto "$klok_map/scherm.png"
    cijfers "$klok_map/scherm.png" "$ox" "$oy" "$ow" $((oh * 2 / 3)) "$klok_map/later.png"
    verschil=$(compare -metric AE -fuzz 50% "$klok_map/gepauzeerd.png" "$klok_map/later.png" null: 2>&1)
    [ "${verschil%.*}" -le 200 ] || klok_fout "Alt+P under the cover did not pause the round"
    houdt_toetsenbord "at the end"
    ;;

menu)
    klok_start
    klok_wacht_op_indeling
    zaal_op "1920 0 1920 1080"
    # The Menu key opens the display's menu, and Escape closes it again; Shift+F10 opens
    # it too, Z its submenu Zaalscherm, U "Uit".
    xdotool key Menu
    klok_wacht_op "the Menu key opened the menu" menu_open
    xdotool key Escape
    klok_wacht_op "Escape closed the menu" menu_dicht
    zaal_gevonden || klok_fout "Escape in the menu took the room's window away"
    xdotool key shift+F10
    klok_wacht_op "Shift+F10 opened the menu" menu_open
    xdotool key z
    sleep 0.3
    xdotool key u
    klok_wacht_op "Uit took the room's window away" zaal_weg
    houdt_toetsenbord "after the menu"
    xdotool key --clearmodifiers alt+F4
    klok_wacht_op_einde || klok_fout "klok ended with status $?"
    printf '%s' "${ini%x}" | sed 's/^Scherm=Automatisch/Scherm=Uit/' >"$klok_map/verwacht.ini"
    cmp "$klok_map/klok.ini" "$klok_map/verwacht.ini" ||
        klok_fout "klok.ini is not as expected: $(diff "$klok_map/verwacht.ini" "$klok_map/klok.ini")"
    ;;

*)
    echo "usage: $0 KLOK beamer|resolutie|bedekking|menu" >&2
    exit 2
    ;;
esac

kill -0 "$klok_pid" 2>/dev/null || [ "$geval" = menu ] || klok_fout "klok is no longer running"
echo "PASS"
