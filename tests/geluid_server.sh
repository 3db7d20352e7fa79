#!/bin/bash
# Runs a command against a private sound server that plays into a null sink, and takes
# the server down again however the command ends.
#
#   geluid_server.sh PROGRAM [ARGUMENTS...]
#
# The command finds the server through PULSE_SERVER, the sink as KLOK_GELUID_SINK (record
# its ".monitor" source to hear what was played) and the server's process id as
# KLOK_GELUID_SERVER_PID. Works as root and without a desktop session: the server gets its
# own runtime folder, home and socket, and shares nothing with a sound server that may
# already be running. Exits non-zero, without running the command, if the server does
# not come up.

set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi

map=$(mktemp -d "${TMPDIR:-/tmp}/klok-geluid.XXXXXX") || exit 1
server=

opruimen() {
    if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
        kill "$server" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$server" 2>/dev/null
    fi
    wait 2>/dev/null
    rm -rf "$map"
}
trap opruimen EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$map/runtime" "$map/home" "$map/state"
sink=klok_proef
socket="$map/native"

# -n: none of the system's default modules, only the two we name. The null sink keeps
# time like a sound card, and runs in 32-bit float so a recording shows exactly what the
# program wrote.
HOME="$map/home" XDG_RUNTIME_DIR="$map/runtime" PULSE_RUNTIME_PATH="$map/runtime" \
    PULSE_STATE_PATH="$map/state" \
    pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
    --realtime=no --high-priority=no --log-target=stderr --log-level=error \
    -L "module-null-sink sink_name=$sink rate=48000 channels=2 format=float32le" \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
    2>"$map/server.log" &
server=$!

export PULSE_SERVER="unix:$socket"
export KLOK_GELUID_SINK=$sink
export KLOK_GELUID_SERVER_PID=$server

for _ in $(seq 100); do
    if ! kill -0 "$server" 2>/dev/null; then
        echo "$0: the sound server did not start:" >&2
        cat "$map/server.log" >&2
        exit 1
    fi
    if pactl info >/dev/null 2>&1; then
        "$@"
        exit $?
    fi
    sleep 0.1
done
echo "$0: the sound server did not answer within 10 s:" >&2
cat "$map/server.log" >&2
exit 1
