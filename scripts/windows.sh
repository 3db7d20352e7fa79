#!/bin/bash
# klok for Windows, cross-built on Debian from Debian's own sources: Qt for Windows from
# the source of Debian's qt6-base, klok.exe with the DLLs and plugins it needs beside
# it, an installer made with makensis and a zip for a USB stick.
#
#   scripts/windows.sh          build all that; the installer and the zip land in
#                               build-windows/ (another folder: KLOK_WINDOWS_BUILD)
#   scripts/windows.sh test     the same, then the proof under Wine in Xvfb
#   scripts/windows.sh qt       only Qt for Windows
#
# Qt for Windows is built once (about 35 minutes on two cores, at the lowest priority)
# and kept in a cache folder outside the tree, ~/.cache/klok-windows
# ($KLOK_WINDOWS_CACHE), which is reused as long as Debian's Qt and the way it is
# configured stay the same. What it needs from Debian it installs itself, with
# scripts/deps.sh windows.
set -euo pipefail

bron=$(cd "$(dirname "$0")/.." && pwd)
cache=${KLOK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/klok-windows}
bouw=${KLOK_WINDOWS_BUILD:-$bron/build-windows}
banen=${KLOK_WINDOWS_JOBS:-$(nproc)}
toolchain=$bron/cmake/mingw-w64-x86_64.cmake
mingw=x86_64-w64-mingw32

zeg() { echo "windows.sh: $*" >&2; }
stop() {
    zeg "$*"
    exit 1
}

# Long builds give way to everything else on the machine.
laag=(nice -n 19)
command -v ionice >/dev/null && laag+=(ionice -c3)

# --- Qt for Windows ----------------------------------------------------------------------

# The host's Qt runs moc and rcc for the Windows build, so the Windows Qt must be the same
# version; Debian's own source of that very package gives it.
qt_versie=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)

# Only what the clock needs: Core, Gui, Widgets, the windows platform plugin and the
# native style, and Network for the addresses the clock in the network is reached at.
# That view speaks plain HTTP in the club's own network, so Network comes without TLS
# (Schannel), proxies, Kerberos and brotli. Debian's source lacks the tablet headers
# (wintab.h), hence no tablet events. Without Direct2D Qt Gui leaves out its DirectWrite
# font database, which the windows plugin would still ask for with DirectWrite 3: the
# fonts come through GDI, as by default anyway. Every third-party library is Qt's bundled
# copy, so that no host library can slip in and nothing but Qt's and the compiler's DLLs
# need to travel with the program.
qt_opties=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
    -DFEATURE_schannel=OFF
    -DFEATURE_ssl=OFF
    -DFEATURE_brotli=OFF
    -DFEATURE_gssapi=OFF
    -DFEATURE_libproxy=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
)

# What a library for Windows was built from: the package's version, the options (the
# arguments) and the toolchain.
stempel() {
    {
        printf '%s\n' "$@"
        cat "$toolchain"
    } | sha256sum | cut -d' ' -f1
}

# Whether the folder FOLDER was made with the stamp STAMP.
gestempeld() {
    [ -f "$1/klok-stempel" ] && [ "$(cat "$1/klok-stempel")" = "$2" ]
}

# apt with a sources list and lists folder of our own, for Debian's sources: the
# machine's apt setup is left as it is. Its options in apt_eigen, its lists brought up to
# date.
apt_eigen=()
apt_klaar() {
    local apt=$cache/apt
    apt_eigen=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
        -o "APT::Sandbox::User=$(id -un)")
    mkdir -p "$apt/lists/partial" "$apt/cache" "$cache/bron"
    cat >"$apt/sources.list" <<'LIJST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIJST
    apt-get "${apt_eigen[@]}" update >&2
}

# The source of a Debian package (PACKAGE VERSION FOLDER), with Debian's patches, into
# $cache/bron/FOLDER. Prints the folder.
debian_bron() {
    local pakket=$1 versie=$2 map=$cache/bron/$3
    if [ -f "$map/.klaar" ]; then
        echo "$map"
        return
    fi
    zeg "fetching the source of $pakket $versie"
    apt_klaar
    (cd "$cache/bron" && apt-get "${apt_eigen[@]}" source --download-only "$pakket=$versie" >&2)
    rm -rf "$map"
    dpkg-source -x "$cache/bron/${pakket}_${versie#*:}.dsc" "$map" >&2
    touch "$map/.klaar"
    echo "$map"
}

# Only the original source of a Debian package (PACKAGE VERSION FOLDER), as its author
# released it, into $cache/bron/FOLDER, checked against the archive's signed index. For a
# package whose Debian part the archive does not serve. Prints the folder.
debian_origineel() {
    local pakket=$1 versie=$2 map=$cache/bron/$3 uri naam hash
    if [ -f "$map/.klaar" ]; then
        echo "$map"
        return
    fi
    zeg "fetching the original source of $pakket $versie"
    apt_klaar
    read -r uri naam _ hash < <(apt-get "${apt_eigen[@]}" source --print-uris "$pakket=$versie" |
        grep "^'.*\.orig\.tar\.[a-z0-9]*' ") || stop "the archive has no source of $pakket $versie"
    /usr/lib/apt/apt-helper "${apt_eigen[@]}" download-file "${uri//\'/}" "$cache/bron/$naam" \
        "$hash" >&2
    rm -rf "$map"
    mkdir -p "$map"
    tar -xf "$cache/bron/$naam" -C "$map" --strip-components=1
    touch "$map/.klaar"
    echo "$map"
}

qt_bron() {
    debian_bron qt6-base "$qt_versie" "qtbase-$qt_versie"
}

# Prints the prefix of a Qt for Windows, building it first when the cache has none of
# this version and these options.
qt_windows() {
    [ -n "$qt_versie" ] || stop "qt6-base-dev is not installed"
    local qt=$cache/qt-$qt_versie stempel
    stempel=$(stempel "$qt_versie" "${qt_opties[@]}")
    if gestempeld "$qt" "$stempel"; then
        zeg "Qt for Windows from the cache: $qt"
        echo "$qt"
        return
    fi
    local src qtbouw=$cache/bouw-qt-$qt_versie log=$cache/qt-$qt_versie.log begin
    src=$(qt_bron)
    zeg "building Qt $qt_versie for Windows into $qt (about 35 minutes on two cores)"
    zeg "its log: $log"
    begin=$(date +%s)
    rm -rf "$qt"
    # A build that was cut short (a restart, ^C) goes on where it stopped, as long as it
    # was configured the same way; anything else starts afresh.
    if gestempeld "$qtbouw" "$stempel"; then
        zeg "going on with the build begun in $qtbouw"
    else
        rm -rf "$qtbouw"
        : >"$log"
        "${laag[@]}" cmake -S "$src" -B "$qtbouw" "${qt_opties[@]}" \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt" >>"$log" 2>&1 ||
            { tail -n 40 "$log" >&2; stop "configuring Qt for Windows failed; see $log"; }
        echo "$stempel" >"$qtbouw/klok-stempel"
    fi
    if ! {
        "${laag[@]}" cmake --build "$qtbouw" --parallel "$banen" &&
            cmake --install "$qtbouw" --strip
    } >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        stop "building Qt for Windows failed; see $log"
    fi
    echo "$stempel" >"$qt/klok-stempel"
    rm -rf "$qtbouw"
    zeg "Qt for Windows built in $((($(date +%s) - begin) / 60)) minutes: $qt"
    echo "$qt"
}

# --- libqrencode for Windows ------------------------------------------------------------

# The QR code of the network view's address. The version of the host's, from the source of
# that very package. The archive serves only its original tarball, not its Debian part;
# by Debian's changelog its two patches touch the command-line tool and the build's
# output, neither of which is built here, so the library is the one Debian builds. A DLL,
# as the library's licence (LGPL 2.1) expects: whoever wants to can put another beside
# klok.exe.
qrencode_versie=$(dpkg-query -W -f='${Version}' libqrencode-dev 2>/dev/null || true)
qrencode_opties=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DWITH_TOOLS=OFF
    -DWITH_TESTS=OFF
    -DWITHOUT_PNG=ON
)

qrencode_bron() {
    debian_origineel qrencode "$qrencode_versie" "qrencode-$qrencode_versie"
}

# Prints the prefix of libqrencode for Windows, building it first when the cache has none
# of this version and these options.
qrencode_windows() {
    [ -n "$qrencode_versie" ] || stop "libqrencode-dev is not installed"
    local uit=$cache/qrencode-$qrencode_versie stempel src
    stempel=$(stempel "$qrencode_versie" "${qrencode_opties[@]}")
    if gestempeld "$uit" "$stempel"; then
        zeg "libqrencode for Windows from the cache: $uit"
        echo "$uit"
        return
    fi
    local werk=$cache/bouw-qrencode-$qrencode_versie log=$cache/qrencode-$qrencode_versie.log
    src=$(qrencode_bron)
    zeg "building libqrencode $qrencode_versie for Windows into $uit"
    rm -rf "$uit" "$werk"
    : >"$log"
    if ! {
        "${laag[@]}" cmake -S "$src" -B "$werk" "${qrencode_opties[@]}" \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$uit" &&
            "${laag[@]}" cmake --build "$werk" --parallel "$banen" &&
            cmake --install "$werk" --strip
    } >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        stop "building libqrencode for Windows failed; see $log"
    fi
    cp "$src/COPYING" "$uit/COPYING"
    echo "$stempel" >"$uit/klok-stempel"
    rm -rf "$werk"
    echo "$uit"
}

# --- klok.exe ----------------------------------------------------------------------------

# Builds klok.exe with that Qt and that libqrencode, into $bouw/klok. Boost's Beast and
# Asio are headers only: the host's (Debian's libboost-dev), through a folder that holds
# nothing but boost/, so that no other header of the host can slip into the Windows build.
klok_bouwen() {
    local qt=$1 qrencode=$2 boost=$bouw/boost
    zeg "building klok.exe in $bouw/klok"
    [ -f /usr/include/boost/version.hpp ] || stop "libboost-dev is not installed"
    mkdir -p "$boost"
    ln -sfn /usr/include/boost "$boost/boost"
    "${laag[@]}" cmake -S "$bron" -B "$bouw/klok" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKLOK_WINDOWS_QT="$qt" \
        -DKLOK_WINDOWS_BIBLIOTHEKEN="$qrencode" \
        -DBoost_INCLUDE_DIR="$boost" -DBoost_NO_BOOST_CMAKE=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKLOK_BENCH=OFF -DKLOK_WEB=ON \
        --no-warn-unused-cli >&2
    "${laag[@]}" cmake --build "$bouw/klok" --parallel "$banen" >&2
}

# --- The program's folder ------------------------------------------------------------------

# The DLLs a program or DLL imports that come with it (Qt's, libqrencode's, the
# compiler's runtime), and theirs in turn; Windows' own (KERNEL32.dll ...) are found
# nowhere here and stay out. dll_mappen: where the libraries built here keep theirs.
declare -A klok_dlls=()
dll_mappen=()
dlls_van() {
    local bestand=$1 naam pad map
    while read -r naam; do
        [ -n "${klok_dlls[$naam]:-}" ] && continue
        pad=
        for map in "${dll_mappen[@]}"; do
            [ -f "$map/$naam" ] && pad=$map/$naam && break
        done
        if [ -z "$pad" ]; then
            pad=$("$mingw-g++-posix" -print-file-name="$naam")
            [ -f "$pad" ] || continue
        fi
        klok_dlls[$naam]=$(realpath "$pad")
        dlls_van "$pad"
    done < <("$mingw-objdump" -p "$bestand" | sed -n 's/^[[:space:]]*DLL Name: //p')
}

# Puts together, in $map, what the program needs beside it: klok.exe, the starter
# settings, Qt's DLLs and the plugins for the window and the style, libqrencode, the
# compiler's runtime, Qt's Dutch texts, and the licences of everything that travels with
# it.
klok_map() {
    local qt=$1 qrencode=$2 map=$3 naam
    rm -rf "$map"
    mkdir -p "$map/platforms" "$map/styles" "$map/translations" "$map/licenties"
    "$mingw-strip" -o "$map/klok.exe" "$bouw/klok/klok.exe"
    cp "$bron/resources/klok.ini" "$map/klok.ini"
    cp "$qt/plugins/platforms/qwindows.dll" "$map/platforms/"
    cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$map/styles/"
    dll_mappen=("$qt/bin" "$qrencode/lib")
    local programma
    for programma in "$map/klok.exe" "$map"/platforms/*.dll "$map"/styles/*.dll; do
        dlls_van "$programma"
    done
    for naam in "${!klok_dlls[@]}"; do
        cp "${klok_dlls[$naam]}" "$map/$naam"
    done
    # Qt looks for its plugins and texts beside the program, not where it was built.
    printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' \
        >"$map/qt.conf"
    cp /usr/share/qt6/translations/qtbase_nl.qm "$map/translations/"

    # Where each part came from, and under what terms: Qt's and libqrencode's from their
    # Debian source (which anyone can fetch again by its version), Boost's headers, the
    # runtime's and the texts from their Debian package.
    local src pad pakket
    src=$(qt_bron)
    cp "$bron/resources/copyright" "$map/licenties/klok.txt"
    cp "$src/debian/copyright" "$map/licenties/qt6-base.txt"
    # Debian's copyright of libqrencode points to the licence where Debian keeps it: the
    # licence itself travels along.
    cat "/usr/share/doc/libqrencode-dev/copyright" "$qrencode/COPYING" \
        >"$map/licenties/qrencode.txt"
    {
        printf 'Qt6*.dll, platforms\\qwindows.dll, styles\\qwindowsvistastyle.dll: Qt %s,\r\n' \
            "${qt_versie%%+*}"
        printf 'built from the Debian source package qt6-base %s\r\n' "$qt_versie"
        printf '(apt-get source qt6-base=%s).\r\n' "$qt_versie"
        printf 'libqrencode.dll: libqrencode %s, built from the original source in the Debian\r\n' \
            "${qrencode_versie%-*}"
        printf 'source package qrencode %s (apt-get source qrencode=%s).\r\n' \
            "$qrencode_versie" "$qrencode_versie"
        local -A herkomst=([translations\\qtbase_nl.qm]=/usr/share/qt6/translations/qtbase_nl.qm
            [Boost.Beast and Boost.Asio in klok.exe]=/usr/include/boost/version.hpp)
        for naam in "${!klok_dlls[@]}"; do
            case ${klok_dlls[$naam]} in "$qt"/* | "$qrencode"/*) ;;
            *) herkomst[$naam]=${klok_dlls[$naam]} ;;
            esac
        done
        while read -r naam; do
            pad=${herkomst[$naam]}
            pakket=$(dpkg-query -S "$(realpath "$pad")" | cut -d: -f1)
            printf '%s: the Debian package %s %s.\r\n' "$naam" "$pakket" \
                "$(dpkg-query -W -f='${Version}' "$pakket")"
            cp "/usr/share/doc/$pakket/copyright" "$map/licenties/$pakket.txt"
        done < <(printf '%s\n' "${!herkomst[@]}" | LC_ALL=C sort)
    } >"$map/licenties/bronnen.txt"
}

# --- The installer and the zip ---------------------------------------------------------

# The lines of the installer that put each file of $map in place, and those of the
# uninstaller that take each away again, then the folders, deepest first.
nsis_lijsten() {
    local map=$1 bestanden=$2 verwijder=$3 pad map_in vorige=/
    : >"$bestanden"
    : >"$verwijder"
    while read -r pad; do
        map_in=$(dirname "$pad")
        [ "$map_in" = . ] && map_in=
        if [ "$map_in" != "$vorige" ]; then
            echo "SetOutPath \"\$INSTDIR${map_in:+\\${map_in//\//\\}}\"" >>"$bestanden"
            vorige=$map_in
        fi
        # The starter settings are the administrator's to change: a reinstall keeps them.
        if [ "$pad" = klok.ini ]; then
            printf 'SetOverwrite off\nFile "%s"\nSetOverwrite on\n' "$map/$pad" >>"$bestanden"
        else
            echo "File \"$map/$pad\"" >>"$bestanden"
        fi
        echo "Delete \"\$INSTDIR\\${pad//\//\\}\"" >>"$verwijder"
    done < <(cd "$map" && find . -type f -printf '%P\n' | LC_ALL=C sort)
    while read -r pad; do
        echo "RMDir \"\$INSTDIR\\${pad//\//\\}\"" >>"$verwijder"
    done < <(cd "$map" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r)
}

klok_pakketten() {
    local map=$1 versie=$2 ico=$3 uit
    local lijsten=$bouw/nsis
    mkdir -p "$lijsten"
    nsis_lijsten "$map" "$lijsten/bestanden.nsh" "$lijsten/verwijder.nsh"
    local kb versie4
    kb=$(du -sk "$map" | cut -f1)
    versie4=$versie
    while [ "$(tr -cd . <<<"$versie4" | wc -c)" -lt 3 ]; do versie4=$versie4.0; done
    uit=$bouw/klok-$versie-setup.exe
    makensis -V2 -INPUTCHARSET UTF8 -DVERSIE="$versie" -DVERSIE4="$versie4" -DICOON="$ico" \
        -DUIT="$uit" -DBESTANDEN="$lijsten/bestanden.nsh" \
        -DVERWIJDER="$lijsten/verwijder.nsh" -DKILOBYTES="$kb" "$bron/resources/klok.nsi" >&2
    zeg "installer: $uit ($(du -k "$uit" | cut -f1) KiB)"

    # For a USB stick: the folder as it is, klok.ini beside the program, where the
    # clock then also keeps the operator's settings.
    uit=$bouw/klok-$versie-windows-x64.zip
    rm -f "$uit"
    (cd "$(dirname "$map")" && zip -q -r -9 -X "$uit" "$(basename "$map")")
    zeg "zip: $uit ($(du -k "$uit" | cut -f1) KiB)"
}

alles() {
    "$bron/scripts/deps.sh" windows
    qt_versie=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    qrencode_versie=$(dpkg-query -W -f='${Version}' libqrencode-dev)
    local qt qrencode versie begin=$SECONDS
    qt=$(qt_windows)
    qrencode=$(qrencode_windows)
    klok_bouwen "$qt" "$qrencode"
    versie=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bouw/klok/CMakeCache.txt")
    klok_map "$qt" "$qrencode" "$bouw/map/Klok"
    klok_pakketten "$bouw/map/Klok" "$versie" "$bouw/klok/resources/klok.ico"
    zeg "done in $(((SECONDS - begin) / 60)) min $(((SECONDS - begin) % 60)) s"
    klok_versie=$versie
}

case "${1:-}" in
"") alles ;;
qt)
    "$bron/scripts/deps.sh" windows
    qt_versie=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    qt_windows >/dev/null
    ;;
test)
    alles
    bash "$bron/tests/windows_wine.sh" "$bouw/klok-$klok_versie-setup.exe" \
        "$bouw/klok-$klok_versie-windows-x64.zip" "$klok_versie" "$bouw/wine"
    ;;
*)
    echo "usage: $0 [qt|test]" >&2
    exit 2
    ;;
esac
