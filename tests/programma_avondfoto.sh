#!/bin/bash
# The picture of an evening for the README: the room's window during the break, on a
# projector beside the laptop (a virtual X server of 3840x1080 split into two monitors,
# the real program under openbox). An evening of 7 rounds of 45 minutes with a break of
# 15 after round 3: the clock is started at round 3 by the menu's "Ronde één hoger",
# the round's minutes are taken off with Ctrl+Down, and a few seconds into the break the
# projector's screen is taken, halved to keep it small.
#
#   programma_avondfoto.sh KLOK PICTURE

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK PICTURE" >&2; exit 2; }

# The break after round 3 of 7, in the changeover's green.
klok_fotozaal "$1" '[Avond]' 'Rondes=7' 'PauzeNaRonde=3' 'Pauze=15'
xdotool windowactivate --sync "$klok_venster" || klok_fout "cannot activate the window"
xdotool key --clearmodifiers alt+s
# The menu offers the round's entries once round 1 runs.
sleep 2
# Round 1 made round 3: the Menu key, then "Ronde één hoger" by its access key, twice.
menu_open() { [ -n "$(klok_dialogen | grep -vx "$klok_zaal")" ]; }
menu_dicht() { ! menu_open; }
for _ in 1 2; do
    xdotool key --clearmodifiers Menu
    klok_wacht_op "the menu opened" menu_open
    xdotool key --clearmodifiers h
    klok_wacht_op "the menu closed" menu_dicht
done
# The round's 45 minutes taken off; the round ends on the next tick and the break begins.
xdotool key --clearmodifiers --delay 40 $(printf 'ctrl+Down %.0s' $(seq 46))
pauze() {
    klok_foto "$klok_map/beide.png"
    convert "$klok_map/beide.png" -crop 1920x1080+1920+0 +repage "$klok_map/beamer.png"
    # The break's digits stand in the changeover colour on the projector.
    klok_vlak "$klok_map/beamer.png" 'rgb(0,140,60)' >/dev/null
}
klok_wacht_op "the break began" pauze
sleep 3.5
klok_foto "$klok_map/beide.png"
mkdir -p "$(dirname "$2")"
convert "$klok_map/beide.png" -crop 1920x1080+1920+0 +repage -resize 50% -colors 64 "$2" ||
    klok_fout "cannot write $2"
echo "picture: $2"
