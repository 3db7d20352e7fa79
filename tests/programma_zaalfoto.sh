#!/bin/bash
# The picture of the playing room's screen for the README: the real program under openbox
# on a laptop's screen and a projector's beside it (a virtual X server of 3840x1080 split
# into two monitors), a round of 45 minutes started a few seconds before, the room's
# window on the projector. Halved, to keep it small.
#
#   programma_zaalfoto.sh KLOK PICTURE

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 2 ] || { echo "usage: $0 KLOK PICTURE" >&2; exit 2; }

klok_fotozaal "$1"
xdotool key --clearmodifiers alt+s
# A few seconds into the round, the header's clock ticking.
sleep 3.5
klok_foto "$klok_map/beide.png"
mkdir -p "$(dirname "$2")"
convert "$klok_map/beide.png" -resize 50% -colors 64 "$2" || klok_fout "cannot write $2"
echo "picture: $2"
