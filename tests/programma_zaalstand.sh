#!/bin/bash
# The state in words on the room's window of the real program, read by OCR from the back
# of the room as it were: a laptop's screen and a projector's beside it (a virtual X
# server of 3840x1080 split into two monitors) under openbox, an evening of 7 rounds of
# 45 minutes with the warning at 5 and a break of 15 after round 1, the club's name as
# the room's title, and a start time half an hour ahead (when that is still today):
#
#   aanvang        before the start: "Aanvang", the digits counting down to it
#
# Then started with Alt+S:
#
#   gepauzeerd     paused with Alt+P: "GEPAUZEERD", the digits standing still
#   laatste        resumed, the round taken down to 5 minutes (Ctrl+Down): "laatste"
#   pauze          the round taken down to its end: the break, "PAUZE", "tot"
#   wissel         the break and round 2 taken down to their end: "WISSEL", "begint"
#   bericht        in that changeover a message typed into the box (F8, the text, Enter):
#                  "Scores invoeren a.u.b." over the digits, its letters as high as the
#                  state's; then an empty line in the box takes it away again
#
# Each state is waited for until tesseract reads its word on the projector; the word's
# box must be at least 8 % of the projector's height high, and the digits at least 70 %
# of its width wide. The projector's picture of each, halved to keep it small, is put in
# FOLDER as zaal-STATE.png (the README's pictures come from here).
#
#   programma_zaalstand.sh KLOK FOLDER

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK FOLDER" >&2; exit 2; }
klok_nodig tesseract
uit=$2
mkdir -p "$uit" || klok_fout "cannot make $uit"

# Half an hour ahead, to the minute; none when that is tomorrow.
nu=$(date +%s)
doel=$(((nu + 30 * 60 + 59) / 60 * 60))
aanvang=
[ "$(date -d "@$doel" +%F)" = "$(date -d "@$nu" +%F)" ] && aanvang=$(date -d "@$doel" +%H:%M)
klok_fotozaal "$1" '[Avond]' 'Rondes=7' 'PauzeNaRonde=1' 'Pauze=15' "Aanvang=$aanvang" \
    '[Zaalscherm]' 'Titel=Schaakclub Ruitenhof'
read -r zx zy zw zh < <(klok_vak_van "$klok_zaal")
[ "$zx" -ge 1920 ] || klok_fout "the room's window is not on BEAMER but at x $zx"

# The projector's picture now, and the words tesseract reads on it, one a line:
# "word left top width height".
lees() {
    klok_foto "$klok_map/beide.png"
    convert "$klok_map/beide.png" -crop "${zw}x${zh}+${zx}+${zy}" +repage "$klok_map/beamer.png" ||
        klok_fout "cannot cut the projector's picture"
    tesseract "$klok_map/beamer.png" - --psm 11 -l eng tsv 2>/dev/null |
        awk -F'\t' 'NR > 1 && $1 == 5 && $12 != "" { print $12, $7, $8, $9, $10 }' \
            >"$klok_map/woorden.txt"
}

# Whether the projector reads the word (as a whole word, in any case).
staat_er() {
    lees
    grep -qi "^$1 " "$klok_map/woorden.txt"
}

# The box of the word on the projector, and of its digits' ink (the round's blue, the
# warning's orange, the changeover's green), measured against the projector's size.
meet() {
    local staat=$1 woord=$2 kleur=$3 w h dx dy dw dh
    read -r _ _ _ w h < <(grep -i "^$woord " "$klok_map/woorden.txt" | head -1)
    read -r dx dy dw dh < <(klok_vlak "$klok_map/beamer.png" "$kleur") ||
        klok_fout "$staat: no digits in $kleur on the projector"
    echo "$staat: \"$woord\" ${w}x$h px, $((h * 1000 / zh / 10)).$((h * 1000 / zh % 10)) % of the height;" \
        "digits ${dw} px, $((dw * 100 / zw)) % of the width"
    [ $((h * 100)) -ge $((zh * 8)) ] ||
        klok_fout "$staat: \"$woord\" is $h px high, less than 8 % of $zh: $(cat "$klok_map/woorden.txt")"
    [ $((dw * 100)) -ge $((zw * 70)) ] ||
        klok_fout "$staat: the digits are $dw px wide, less than 70 % of $zw"
    convert "$klok_map/beamer.png" -resize 50% -colors 64 "$uit/zaal-$staat.png" ||
        klok_fout "cannot write $uit/zaal-$staat.png"
}

# The colours klok_fotozaal gives the round, the warning and the changeover.
blauw='rgb(0,70,160)' oranje='rgb(230,120,0)' groen='rgb(0,140,60)'

xdotool windowactivate --sync "$klok_venster" || klok_fout "cannot activate the window"
# The header's time of day under the date, once its clock has ticked.
tijd_er() {
    lees
    grep -qE '^[0-9]{2}:[0-9]{2}:[0-9]{2} ' "$klok_map/woorden.txt"
}
if [ -n "$aanvang" ]; then
    klok_wacht_op "the projector read the start time" staat_er Aanvang
    klok_wacht_op "the projector read $aanvang" staat_er "$aanvang"
    klok_wacht_op "the projector read the time of day" tijd_er
    meet aanvang Aanvang "$blauw"
else
    echo "no picture before the start: half an hour from now is tomorrow"
fi
xdotool key --clearmodifiers alt+s
klok_wacht_op "round 1 was told" staat_er Ronde
xdotool key --clearmodifiers alt+p
klok_wacht_op "the projector read GEPAUZEERD" staat_er GEPAUZEERD
cp "$klok_map/beamer.png" "$klok_map/gepauzeerd-1.png"
# Paused, the digits stand still: a second later they are the same (the time of day
# under them goes on).
read -r dx dy dw dh < <(klok_vlak "$klok_map/gepauzeerd-1.png" "$blauw") ||
    klok_fout "paused, no digits in the round's colour"
sleep 1.2
lees
verschil=$(compare -metric AE "$klok_map/gepauzeerd-1.png[${dw}x${dh}+${dx}+${dy}]" \
    "$klok_map/beamer.png[${dw}x${dh}+${dx}+${dy}]" null: 2>&1)
[ "${verschil%.*}" = 0 ] || klok_fout "paused, the digits changed by $verschil pixels"
staat_er GEPAUZEERD || klok_fout "the projector no longer read GEPAUZEERD"
meet gepauzeerd GEPAUZEERD "$blauw"

# Resumed, and taken down to the warning's 5 minutes: the warning sounds at once.
xdotool key --clearmodifiers alt+s
xdotool key --clearmodifiers --delay 40 $(printf 'ctrl+Down %.0s' $(seq 40))
klok_wacht_op "the projector read the last minutes" staat_er laatste
grep -qi '^minuten ' "$klok_map/woorden.txt" || klok_fout "no \"minuten\": $(cat "$klok_map/woorden.txt")"
meet laatste laatste "$oranje"

# The round to its end: the break follows round 1.
xdotool key --clearmodifiers --delay 40 $(printf 'ctrl+Down %.0s' $(seq 6))
klok_wacht_op "the projector read PAUZE" staat_er PAUZE
klok_wacht_op "the projector read until when" staat_er tot
meet pauze PAUZE "$groen"

# The break to its end, then round 2 to its end: a changeover, and when round 3 begins.
xdotool key --clearmodifiers --delay 40 $(printf 'ctrl+Down %.0s' $(seq 16))
klok_wacht_op "round 2 began" staat_er Ronde
xdotool key --clearmodifiers --delay 40 $(printf 'ctrl+Down %.0s' $(seq 46))
klok_wacht_op "the projector read WISSEL" staat_er WISSEL
klok_wacht_op "the projector read when the next round begins" staat_er begint
meet wissel WISSEL "$groen"

# A message to the room, typed into the box, over the digits of the changeover.
box_open() { [ -n "$(klok_dialogen | grep -vx "$klok_zaal")" ]; }
box_dicht() { ! box_open; }
xdotool key --clearmodifiers F8
klok_wacht_op "the message box opened" box_open
xdotool type --delay 30 'Scores invoeren a.u.b.'
xdotool key --clearmodifiers Return
klok_wacht_op "the message box closed" box_dicht
klok_wacht_op "the projector read the message" staat_er Scores
klok_wacht_op "the projector read all of the message" staat_er invoeren
staat_er WISSEL || klok_fout "with the message, the projector no longer read WISSEL"
read -r _ _ by _ bh < <(grep -i '^Scores ' "$klok_map/woorden.txt" | head -1)
read -r _ _ wy _ wh < <(grep -i '^WISSEL ' "$klok_map/woorden.txt" | head -1)
echo "bericht: \"Scores\" ${bh} px high at $by, \"WISSEL\" ${wh} px at $wy"
# Letters of one size: the message's capital as high as the state's, to a pixel or two of
# what the reader makes of their edges; over the digits, the state under them.
[ $((bh + 2)) -ge "$wh" ] || klok_fout "the message's letters are $bh px high, the state's $wh"
[ "$by" -lt "$wy" ] || klok_fout "the message is not over the state: at $by, the state at $wy"
meet bericht Scores "$groen"
read -r _ dy _ _ < <(klok_vlak "$klok_map/beamer.png" "$groen")
[ $((by + bh)) -le "$dy" ] || klok_fout "the message reaches down to $((by + bh)), the digits begin at $dy"
# An empty line takes it away.
xdotool key --clearmodifiers F8
klok_wacht_op "the message box opened again" box_open
xdotool key --clearmodifiers BackSpace Return
klok_wacht_op "the message box closed again" box_dicht
weg() { lees; ! grep -qi '^Scores ' "$klok_map/woorden.txt" && grep -qi '^WISSEL ' "$klok_map/woorden.txt"; }
klok_wacht_op "the message went from the projector" weg

echo "PASS: the room's window tells the state in words a room can read"
