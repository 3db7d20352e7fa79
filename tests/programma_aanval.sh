#!/bin/bash
# The clock in the network attacked on the loopback: each attack against a real program
# of its own under Xvfb and openbox, with an honest page following the clock throughout
# (see web_aanval.py for the attacks and what each must leave intact).
#
#   programma_aanval.sh KLOK [SECONDS [ATTACK...]]
#
# SECONDS, how long each attack lasts, defaults to KLOK_AANVAL_SECONDEN or else 10; a
# minute each, as a person would try it by hand, is `KLOK_AANVAL_SECONDEN=60`.
set -u
hier=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 KLOK [SECONDS [ATTACK...]]" >&2; exit 2; }
. "$hier/programma_gemeen.sh"

klok=$1
seconden=${2:-${KLOK_AANVAL_SECONDEN:-10}}
shift $(($# >= 2 ? 2 : 1))
# Under AddressSanitizer freed memory is held back, up to 256 MB of it, to catch a later
# use; what a stranger may cost is measured with 8 MB held back.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=8"
klok_begin "$klok"
# A window manager activates each program's window, as the commands of a page need.
klok_vensterbeheerder
/usr/bin/python3 "$hier/web_aanval.py" "$klok_map" "$seconden" "$@" &
klok_ook+=($!)
wait "$!" || klok_fout "an attack got through"
echo "PASS"
