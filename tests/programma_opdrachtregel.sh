#!/bin/bash
# The program's command line where no screen is available: help and the version are
# printed and the program ends without reaching the window system (which would fail
# here); a mistyped option or a stray argument is named on standard error with a
# non-zero status; Qt's own options still reach Qt. Nothing is written beside the
# program.
#
#   programma_opdrachtregel.sh KLOK VERSION

set -u
[ $# -eq 2 ] || { echo "usage: $0 KLOK VERSION" >&2; exit 2; }
klok=$1 versie=$2

map=$(mktemp -d "${TMPDIR:-/tmp}/klok-opdrachtregel.XXXXXX") || exit 1
pid=
opruimen() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$map"
}
trap opruimen EXIT
cp "$klok" "$map/klok"

# No display of any kind: a program that tries to open its window ends with Qt's error.
unset DISPLAY WAYLAND_DISPLAY SESSION_MANAGER
export QT_QPA_PLATFORM=xcb HOME="$map" XDG_CONFIG_HOME="$map/.config"

fouten=0
fout() {
    echo "FAIL: klok $1: $2" >&2
    fouten=$((fouten + 1))
}

# Arguments | expected status | standard output (a regular expression, or "" for none)
# | standard error (the same)
gevallen=(
    "--help|0|^Usage: klok \[options\]$.*^  -v, --version |"
    "-h|0|^Usage: klok \[options\]$|"
    "--version|0|^klok $versie$|"
    "-v|0|^klok $versie$|"
    "-platform offscreen -style Fusion --version|0|^klok $versie$|"
    "--help --nonsense|2||^klok: Unknown option 'nonsense'\.$"
    "--nonsense|2||^klok: Unknown option 'nonsense'\.$"
    "-x|2||^klok: Unknown option 'x'\.$"
    "ronde|2||^klok: Unexpected argument 'ronde'\.$"
    "--help|0|^  --zaalscherm <NAME.automatisch.uit>  |"
    "--zaalscherm|2||^klok: Missing value after '--zaalscherm'\.$"
    "--zaalscherm= --version|2||^klok: --zaalscherm needs a screen's name, 'automatisch' or 'uit'\.$"
)
# The clock in the network, where it is built in: its option in the help, and a place to
# listen that is none refused before any window or socket is made.
if [ "${KLOK_WEB:-1}" = 1 ]; then
    gevallen+=(
        "--help|0|^  --web <\[ADDRESS:\]PORT> +Show the clock to browsers on the|"
        "--web|2||^klok: Missing value after '--web'\.$"
        "--web acht|2||^klok: --web: 'acht' is not a port from 0 to 65535\.$"
        "--web 65536|2||^klok: --web: '65536' is not a port from 0 to 65535\.$"
        "--web klok.example.org:8080|2||^klok: --web: 'klok.example.org' is not an IP address\.$"
        "--web ::1:8080|2||^klok: --web: an IPv6 address is written \[ADDRESS\]:PORT\.$"
    )
else
    gevallen+=("--web 8080|2||^klok: This klok is built without the clock in the network")
fi
for geval in "${gevallen[@]}"; do
    IFS='|' read -r argumenten status uit fout_uit <<<"$geval"
    voor=$fouten
    # shellcheck disable=SC2086
    (cd "$map" && exec ./klok $argumenten) >"$map/uit" 2>"$map/fout"
    gekregen=$?
    [ "$gekregen" -eq "$status" ] || fout "$argumenten" "status $gekregen, expected $status"
    for stroom in uit fout; do
        if [ "$stroom" = uit ]; then
            verwacht=$uit naam="standard output"
        else
            verwacht=$fout_uit naam="standard error"
        fi
        if [ -z "$verwacht" ]; then
            [ -s "$map/$stroom" ] && fout "$argumenten" "unexpected $naam"
        elif ! grep -Pzq "(?ms)$verwacht" "$map/$stroom"; then
            fout "$argumenten" "$naam does not match /$verwacht/"
        fi
    done
    achtergelaten=$(find "$map" -mindepth 1 ! -name klok ! -name uit ! -name fout)
    [ -z "$achtergelaten" ] || fout "$argumenten" "left files behind: $achtergelaten"
    [ "$fouten" -eq "$voor" ] || cat "$map/uit" "$map/fout" >&2
done

# Qt's own options are not ours to refuse: with them the clock starts (here on Qt's
# offscreen platform) and keeps running until it is told to end.
(cd "$map" && exec ./klok -platform offscreen -style Fusion) >"$map/fout" 2>&1 &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait "$pid"
else
    wait "$pid"
    fout "-platform offscreen -style Fusion" "ended at once with status $?: $(cat "$map/fout")"
fi
pid=

[ "$fouten" -eq 0 ] || exit 1
echo "PASS"
