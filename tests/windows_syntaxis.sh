#!/bin/bash
# The sources that only Windows builds, platform/Windows*.cpp, compiled syntax-only with
# MinGW-w64 against Qt's headers, with the warnings and definitions of a Windows build.
# Nothing here can build Qt for Windows; this keeps those sources from rotting unseen.
#
#   windows_syntaxis.sh COMPILER SOURCE-FOLDER QT-HEADERS

set -u
[ $# -eq 3 ] || { echo "usage: $0 COMPILER SOURCE-FOLDER QT-HEADERS" >&2; exit 2; }
compiler=$1 bron=$2 qt=$3

if ! command -v "$compiler" >/dev/null; then
    echo "SKIP: $compiler is not installed" >&2
    exit 77
fi

shopt -s nullglob
bronnen=("$bron"/platform/Windows*.cpp)
[ ${#bronnen[@]} -gt 0 ] || { echo "FAIL: no platform/Windows*.cpp in $bron" >&2; exit 1; }

# Qt's headers as system headers, as a Windows build includes them, so that only our
# own code is held to -Werror.
koppen=(-isystem "$qt")
for map in "$qt"/Qt*/; do
    koppen+=(-isystem "${map%/}")
done

fouten=0
for bestand in "${bronnen[@]}"; do
    if "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
        -DUNICODE -D_UNICODE -DWIN32 -DMINGW_HAS_SECURE_API=1 \
        -I"$bron" "${koppen[@]}" "$bestand"; then
        echo "ok: ${bestand#"$bron"/}"
    else
        echo "FAIL: ${bestand#"$bron"/}" >&2
        fouten=$((fouten + 1))
    fi
done
[ "$fouten" -eq 0 ] || exit 1
echo "PASS"
