#!/bin/bash
# The Debian package as a director gets it: made with CPack from the build folder,
# unpacked into a scratch folder (never installed on this machine), and checked file by
# file: the program, its menu entry, the icon at every size, the software centre's
# description, the manual page and the starter settings as a conffile, each checked by
# the tool that the desktop or Debian uses for it, and the whole package by lintian.
# Then `cmake --install` into /usr/local, staged in the scratch folder as well.
#
#   installatie.sh CMAKE CPACK BUILD-FOLDER SOURCE-FOLDER VERSION APPSTREAM-ID

set -u
[ $# -eq 6 ] || {
    echo "usage: $0 CMAKE CPACK BUILD-FOLDER SOURCE-FOLDER VERSION APPSTREAM-ID" >&2
    exit 2
}
cmake=$1 cpack=$2 bouw=$3 bron=$4 versie=$5 id=$6

for programma in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian file convert readelf; do
    if ! command -v "$programma" >/dev/null; then
        echo "SKIP: $programma is not installed" >&2
        exit 77
    fi
done

map=$(mktemp -d "${TMPDIR:-/tmp}/klok-installatie.XXXXXX") || exit 1
trap 'rm -rf "$map"' EXIT
fouten=0
fout() {
    echo "FAIL: $*" >&2
    fouten=$((fouten + 1))
}

if ! "$cpack" -G DEB --config "$bouw/CPackConfig.cmake" -B "$map/pakket" >"$map/cpack.log" 2>&1; then
    cat "$map/cpack.log" >&2
    echo "FAIL: cpack made no package" >&2
    exit 1
fi
deb="$map/pakket/klok_${versie}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$map/pakket" >&2; echo "FAIL: no $deb" >&2; exit 1; }
dpkg-deb -x "$deb" "$map/uit" || { echo "FAIL: dpkg-deb cannot unpack the package" >&2; exit 1; }
uit="$map/uit"

# The control fields: the libraries come from dpkg-shlibdeps, the platform plugins are
# named by hand.
veld() { dpkg-deb -f "$deb" "$1"; }
[ "$(veld Package)" = klok ] || fout "Package is '$(veld Package)'"
[ "$(veld Version)" = "$versie" ] || fout "Version is '$(veld Version)'"
[ -n "$(veld Section)" ] || fout "no Section"
# The clock in the network brings libqrencode, where it is built in (Boost's Beast and
# Asio are headers only).
netwerk=""
readelf -d "$bouw/klok" 2>/dev/null | grep -q 'libqrencode' && netwerk="libqrencode4"
for afhankelijk in libqt6widgets6 libqt6svg6 libpulse0 libc6 qt6-qpa-plugins $netwerk; do
    veld Depends | grep -Eq "(^|, )$afhankelijk( |,|$)" || fout "Depends lacks $afhankelijk: $(veld Depends)"
done
veld Recommends | grep -Eq "(^|, )qt6-translations-l10n( |,|$)" ||
    fout "Recommends lacks Qt's translations: $(veld Recommends)"
[ "$(veld Description | wc -l)" -ge 3 ] || fout "no extended Description"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles 2>/dev/null | grep -qx /etc/xdg/klok/klok.ini ||
    fout "/etc/xdg/klok/klok.ini is not a conffile"

# The files, where the desktop looks for them.
[ -x "$uit/usr/bin/klok" ] || fout "no usr/bin/klok"
# Hardened as Debian's own programs: relocations read-only and bound before main runs.
readelf -lW "$uit/usr/bin/klok" | grep -q GNU_RELRO || fout "usr/bin/klok has no read-only relocations"
readelf -dW "$uit/usr/bin/klok" | grep -Eq 'FLAGS.*(BIND_NOW|NOW)' || fout "usr/bin/klok is not bound at load"
cmp -s "$bron/resources/klok.ini" "$uit/etc/xdg/klok/klok.ini" ||
    fout "etc/xdg/klok/klok.ini is not the starter settings"
cmp -s "$bron/resources/klok.svg" "$uit/usr/share/icons/hicolor/scalable/apps/klok.svg" ||
    fout "no scalable icon"
for maat in 16 22 24 32 48 64 128 256; do
    png="$uit/usr/share/icons/hicolor/${maat}x${maat}/apps/klok.png"
    if ! file -b "$png" 2>/dev/null | grep -q "^PNG image data, $maat x $maat,"; then
        fout "no ${maat}x${maat} icon: $(file -b "$png" 2>&1)"
        continue
    fi
    # Drawn, not blank: the clock's face covers most of the square.
    dekking=$(convert "$png" -alpha extract -format '%[fx:mean]' info:)
    awk -v d="$dekking" 'BEGIN { exit !(d > 0.5) }' || fout "the ${maat}x${maat} icon is nearly empty ($dekking)"
done
for bestand in usr/share/applications/klok.desktop "usr/share/metainfo/$id.metainfo.xml" \
    usr/share/man/man1/klok.1.gz usr/share/doc/klok/copyright usr/share/doc/klok/changelog.gz; do
    [ -s "$uit/$bestand" ] || fout "no $bestand"
done
zcat "$uit/usr/share/doc/klok/changelog.gz" | head -1 | grep -q "^klok ($versie) " ||
    fout "the change log does not begin with version $versie"

# The tools of the desktop and of Debian.
uitvoer=$(desktop-file-validate "$uit/usr/share/applications/klok.desktop" 2>&1)
[ -z "$uitvoer" ] || fout "desktop-file-validate: $uitvoer"
# The whole tree: the metainfo itself, and its desktop entry and icon found beside it.
uitvoer=$(appstreamcli validate-tree --no-net "$uit" 2>&1) || fout "appstreamcli: $uitvoer"
uitvoer=$(lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'root privileges'
    exit "${PIPESTATUS[0]}") || fout "lintian: $uitvoer"

# The packaged program runs (stripped, from its new place), here without any display.
uitvoer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$uit/usr/bin/klok" --version 2>&1)
[ "$uitvoer" = "klok $versie" ] || fout "usr/bin/klok --version says: $uitvoer"

# An install into /usr/local keeps to its prefix: the starter settings go to its own
# etc/xdg, not over the package's file in /etc; a second install keeps what an
# administrator changed in them.
lokaal="$map/lokaal"
installeer() {
    DESTDIR="$lokaal" "$cmake" --install "$bouw" --prefix /usr/local >"$map/install.log" 2>&1 ||
        fout "cmake --install: $(cat "$map/install.log")"
}
installeer
[ -x "$lokaal/usr/local/bin/klok" ] || fout "cmake --install put no usr/local/bin/klok"
ini="$lokaal/usr/local/etc/xdg/klok/klok.ini"
cmp -s "$bron/resources/klok.ini" "$ini" || fout "cmake --install put no usr/local/etc/xdg/klok/klok.ini"
buiten=$(find "$lokaal" -mindepth 1 -maxdepth 2 ! -path "$lokaal/usr" ! -path "$lokaal/usr/local")
[ -z "$buiten" ] || fout "cmake --install wrote outside /usr/local: $buiten"
printf 'Tijd01=30\r\n' >>"$ini"
installeer
grep -q '^Tijd01=30' "$ini" || fout "a second cmake --install replaced the administrator's klok.ini"

[ "$fouten" -eq 0 ] || exit 1
echo "PASS"
