#!/bin/bash
# Runs a command against a private sound server that plays into a null sink, and takes
# the server down again however the command ends.
#
#   geluid_server.sh PROGRAM [ARGUMENTS...]
#   geluid_server.sh --server FOLDER
#
# The command finds the server through PULSE_SERVER, the sink as KLOK_GELUID_SINK (record
# its ".monitor" source to hear what was played), the server's process id as
# KLOK_GELUID_SERVER_PID and this script as KLOK_GELUID_SCRIPT. Works as root and without
# a desktop session: the server gets its own runtime folder, home and socket, and shares
# nothing with a sound server that may already be running. Exits non-zero, without
# running the command, if the server does not come up.
#
# The second form is for a test that must see a server come and go: it starts one more
# such server, on the socket FOLDER/native, prints the server's process id once the
# server is ready, and keeps it until its standard input closes or it is told to end
# (SIGTERM, SIGINT, SIGHUP). Started again on the same folder, the server comes back
# where it was. FOLDER must exist and stays; what is in it belongs to the server.

set -u

if [ $# -lt 1 ] || { [ "$1" = --server ] && [ $# -ne 2 ]; }; then
    echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
    echo "       $0 --server FOLDER" >&2
    exit 2
fi

alleenServer=
if [ "$1" = --server ]; then
    alleenServer=1
    map=$(cd "$2" && pwd) || exit 1
else
    map=$(mktemp -d "${TMPDIR:-/tmp}/klok-geluid.XXXXXX") || exit 1
fi
server=
wachter=

opruimen() {
    if [ -n "$wachter" ]; then
        kill "$wachter" 2>/dev/null
    fi
    if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
        kill "$server" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$server" 2>/dev/null
    fi
    [ -n "$alleenServer" ] || rm -rf "$map"
}
trap opruimen EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Should this script itself be killed outright, the server and the silent stream go with
# it rather than outlive the test.
metOns=()
if command -v setpriv >/dev/null 2>&1; then
    metOns=(setpriv --pdeathsig KILL)
fi

mkdir -p "$map/runtime" "$map/home" "$map/state"
sink=klok_proef
socket="$map/native"

# -n: none of the system's default modules, only the two we name. The null sink keeps
# time like a sound card, and runs in 32-bit float so a recording shows exactly what the
# program wrote.
HOME="$map/home" XDG_RUNTIME_DIR="$map/runtime" PULSE_RUNTIME_PATH="$map/runtime" \
    PULSE_STATE_PATH="$map/state" \
    "${metOns[@]}" pulseaudio -n --daemonize=no --system=no --use-pid-file=no \
    --exit-idle-time=-1 --realtime=yes --high-priority=yes --log-target=stderr \
    --log-level=error \
    -L "module-null-sink sink_name=$sink rate=48000 channels=2 format=float32le" \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
    2>"$map/server.log" &
server=$!
# Its end is ours to see to; the shell need not report it.
disown "$server"

export PULSE_SERVER="unix:$socket"
export KLOK_GELUID_SINK=$sink
export KLOK_GELUID_SERVER_PID=$server
KLOK_GELUID_SCRIPT=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
export KLOK_GELUID_SCRIPT

mislukt() {
    echo "$0: $1" >&2
    cat "$map/server.log" >&2
    exit 1
}

for _ in $(seq 100); do
    kill -0 "$server" 2>/dev/null || mislukt "the sound server did not start:"
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || mislukt "the sound server did not answer within 10 s:"

# The sink must work with a very short buffer, about a millisecond, before the command
# starts. Two reasons, both about the null sink rather than the program:
#  - Left alone it works two seconds ahead, and a client that asks for a short buffer
#    only gets it once those two seconds have been played. A sound card's driver takes
#    such a request at once.
#  - When a tone starts, or overwrites the end of the one before, the server takes back
#    what the sink had already mixed ahead and mixes it anew. The sink's output gets the
#    new samples, but the monitor has already passed the old ones on, for as long as the
#    sink works ahead: the recording shows the old samples there. With a buffer of a
#    millisecond that is a sliver of a fade-in, or samples that the old and the new
#    sound have in common.
# A silent stream that asks for such a buffer holds the sink there for the whole run.
LC_ALL=C "${metOns[@]}" pacat --playback --raw --format=float32le --rate=48000 --channels=1 \
    --latency-msec=4 --stream-name=wachter </dev/zero 2>>"$map/server.log" &
wachter=$!
disown "$wachter"
klaar=
for _ in $(seq 50); do
    stand=$(LC_ALL=C pactl list sinks | sed -n 's/^[[:space:]]*Latency: \([0-9]*\) usec, configured \([0-9]*\) usec.*/\1 \2/p')
    read -r nu ingesteld <<<"$stand"
    if [ -n "${nu:-}" ] && [ "$nu" -lt 20000 ] && [ "${ingesteld:-0}" -le 2000 ]; then
        klaar=1
        break
    fi
    sleep 0.1
done
[ -n "$klaar" ] || mislukt "the null sink did not come down to a short buffer (${stand:-no sink}):"

if [ -n "$alleenServer" ]; then
    echo "$server"
    # Until the test closes our standard input, or ends without closing it.
    while read -r _; do :; done
    exit 0
fi

# The test listens in real time. On a machine that is busy building, or running other
# such tests beside this one, a process can wait milliseconds for the processor even at
# a raised priority: the server then reports the end of a tone late, or a tone that joins
# on reaches it after it has played past the point where it should join. The server's
# sink and the command here go first: in real-time scheduling where that is allowed,
# with at most a second of processor time at a stretch so that a fault cannot hold a
# processor; else at a raised priority; else as they are.
if prlimit --rttime=1000000 chrt -f 10 true 2>/dev/null; then
    prlimit --rttime=1000000 chrt -f 10 "$@"
elif nice -n -10 true 2>/dev/null; then
    nice -n -10 "$@"
else
    "$@"
fi
