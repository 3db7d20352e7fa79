#!/bin/bash
# Runs the sound benchmark against a private sound server with a null sink, so it neither
# needs nor disturbs the desktop's own sound.
#
#   bench/geluid_bench.sh BUILD_FOLDER [benchmark options...]
set -u
hier=$(cd "$(dirname "$0")" && pwd)
bouw=${1:?usage: $0 BUILD_FOLDER [benchmark options...]}
shift
exec "$hier/../tests/geluid_server.sh" "$bouw/bench_geluid" "$@"
