#!/bin/bash
# The real program: a click on the warning colour's swatch opens a colour dialog, a
# window of its own, modal and standing for the clock's window, with the keyboard focus;
# Escape closes it, klok.ini is left as it was and the focus is back on the clock. Space
# on the swatch opens the dialog again, and a termination signal then still ends the
# program at once, with the settings written.
#
#   programma_kleur.sh KLOK

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 1 ] || { echo "usage: $0 KLOK" >&2; exit 2; }

klok_begin "$1"
klok_vensterbeheerder
# Pure green is the warning swatch and nothing else on the screen.
printf '[Algemeen]\r\nKleuren01=255\r\nKleuren02=65280\r\nKleuren03=16711680\r\nTijd01=45\r\n' \
    >"$klok_map/klok.ini"
cp "$klok_map/klok.ini" "$klok_map/voor.ini"
klok_start
klok_wacht_op_indeling

vlak=$(klok_vlak "$klok_map/scherm.png" '#00ff00') || klok_fout "no warning swatch on the screen"
read -r x y w h <<<"$vlak"
echo "warning swatch: ${w}x${h}+${x}+${y}"
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1

dialoog_open() {
    dialoog=$(klok_dialogen | head -1)
    [ -n "$dialoog" ]
}
actief() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
dicht() { [ -z "$(klok_dialogen)" ]; }

klok_wacht_op "the click opened a dialog" dialoog_open
naam=$(xdotool getwindowname "$dialoog")
echo "dialog: $naam"
# Qt's own texts speak Dutch with the rest of the clock.
[ "$naam" = "Kleur selecteren" ] || klok_fout "the dialog's title is not Dutch: $naam"

xprop -id "$dialoog" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
    klok_fout "the dialog is not modal: $(xprop -id "$dialoog" _NET_WM_STATE)"
voor=$(xprop -id "$dialoog" WM_TRANSIENT_FOR | awk '{ print $NF }')
[ -n "$voor" ] && [ $((voor)) -eq "$klok_venster" ] ||
    klok_fout "the dialog does not stand for the clock's window: $voor"
klok_wacht_op "the dialog had the focus" actief "$dialoog"

xdotool key --clearmodifiers Escape
klok_wacht_op "Escape closed the dialog" dicht
kill -0 "$klok_pid" 2>/dev/null || klok_fout "klok ended with the dialog"
cmp -s "$klok_map/voor.ini" "$klok_map/klok.ini" || klok_fout "klok.ini was changed"
# The operator is back on the clock's window.
klok_wacht_op "the focus came back to the clock" actief "$klok_venster"

xdotool key --clearmodifiers space
klok_wacht_op "Space opened the dialog again" dialoog_open
kill -TERM "$klok_pid"
klok_wacht_op_einde
status=$?
[ "$status" -eq 0 ] || klok_fout "klok exited with status $status"
grep -q '^Wissel03=' "$klok_map/klok.ini" || klok_fout "the settings were not written"
echo "PASS"
