#!/bin/bash
# The Windows installer, tried under Wine on a virtual X server with openbox, in a Wine
# prefix of its own that is thrown away afterwards:
#  - the installer refuses Windows 7 and installs nothing;
#  - on Windows 10 it installs silently (/S): the program, its DLLs and plugins, the
#    starter klok.ini, an entry in the Start menu and one in Apps & features;
#  - klok.exe --version prints the version, from the installed folder and from the zip's;
#  - the window appears with its caption; Start (Alt+S) turns the digits to the round
#    colour and counts down: two screenshots a second apart differ in the digits;
#  - the close box (openbox's, which Wine hands to the window as Windows does its own)
#    closes the clock, which writes klok.ini with the twelve settings;
#  - the uninstaller (/S) removes everything the installer put there.
# The screenshots are kept in the artefacts folder.
#
#   windows_wine.sh SETUP.exe ZIP VERSION ARTEFACTS

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 4 ] || { echo "usage: $0 SETUP.exe ZIP VERSION ARTEFACTS" >&2; exit 2; }
setup=$1 zip=$2 versie=$3 artefacten=$4
klok_nodig wine wineserver unzip
[ -f "$setup" ] || { echo "FAIL: no installer at $setup" >&2; exit 1; }
mkdir -p "$artefacten"

# klok_begin wants a program to copy: the installer.
chmod +x "$setup"
klok_begin "$setup"
mv "$klok_map/klok" "$klok_map/klok-setup.exe"

export WINEPREFIX=$klok_map/wine WINEARCH=win64 WINEDEBUG=-all
# No menu entries or file types on the desktop we run on, no browser or .NET runtime to
# offer to download.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

wine_opruimen() {
    wineserver -k 2>/dev/null
    klok_opruimen
}
trap wine_opruimen EXIT

stap() { echo "--- $*"; }

stap "a new Wine prefix"
wine wineboot --init >"$klok_map/wineboot.log" 2>&1 || klok_fout "wineboot failed"
timeout 300 wineserver -w
# Every Windows has Tahoma in its Fonts folder. Debian's Wine ships its own copy
# (fonts-wine) but does not load it from where it puts it, so a new prefix has none and the
# window would show whatever GDI substitutes. Put it where Windows keeps it.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/" || klok_fout "no Tahoma from fonts-wine"

c=$WINEPREFIX/drive_c
map="$c/Program Files/Klok"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Klok.lnk"
sleutel='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\klok'

# A new prefix calls itself Windows 7, where Qt 6 does not run: the installer says no and
# puts nothing in place. Then the prefix is made Windows 10.
stap "silent install on Windows 7: refused"
if wine "$klok_map/klok-setup.exe" /S; then
    klok_fout "the installer installed on Windows 7"
fi
[ ! -e "$map" ] || klok_fout "the refused installer left $(cd "$map" && find .)"
wine winecfg -v win10 || klok_fout "cannot make the prefix Windows 10"

stap "silent install"
wine "$klok_map/klok-setup.exe" /S || klok_fout "the installer failed ($?)"
for bestand in klok.exe klok.ini qt.conf uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll translations/qtbase_nl.qm; do
    [ -f "$map/$bestand" ] || klok_fout "not installed: $bestand"
done
[ -f "$menu" ] || klok_fout "no Start-menu entry"
wine reg query "$sleutel" /v DisplayVersion 2>/dev/null | tr -d '\r' | grep -q "$versie\$" ||
    klok_fout "no uninstall entry with the version"
cmp -s "$map/klok.ini" "$(dirname "$0")/../resources/klok.ini" ||
    klok_fout "the starter klok.ini is not the one installed"
geinstalleerd=$(cd "$map" && find . -mindepth 1 | sort)
echo "$(wc -l <<<"$geinstalleerd") files and folders in Program Files\\Klok"

stap "klok.exe --version"
uit=$(wine "C:\\Program Files\\Klok\\klok.exe" --version 2>/dev/null | tr -d '\r')
[ "$uit" = "klok $versie" ] || klok_fout "--version printed '$uit', not 'klok $versie'"
echo "$uit"
mkdir "$c/usb"
unzip -q "$zip" -d "$c/usb" || klok_fout "the zip does not unpack"
uit=$(wine "C:\\usb\\Klok\\klok.exe" --version 2>/dev/null | tr -d '\r')
[ "$uit" = "klok $versie" ] || klok_fout "from the zip, --version printed '$uit'"
echo "from the zip: $uit"

# The changeover signal's repeat count taken out of the file: Start puts 5 in its box,
# so a file written back holds it again, and one left alone does not.
sed -i '/^Wissel03=/d' "$map/klok.ini"

stap "the window"
klok_vensterbeheerder
(cd "$map" && exec wine 'C:\Program Files\Klok\klok.exe') >"$klok_map/klok.log" 2>&1 &
klok_pid=$!
klok_wacht_op "klok showed its window" venster_gevonden
klok_wacht_op_indeling
cp "$klok_map/scherm.png" "$artefacten/wine-begin.png"
echo "window $klok_venster: $(xdotool getwindowname "$klok_venster")"

stap "Start (Alt+S)"
# The round colour of the starter settings, 7949855 = &H794E1F (blue, green, red).
rond='#1F4E79'
xdotool windowactivate --sync "$klok_venster" || klok_fout "cannot activate the window"
xdotool key --clearmodifiers alt+s
cijfers_in_rondekleur() {
    klok_foto "$klok_map/a.png"
    vak=$(klok_vlak "$klok_map/a.png" "$rond")
}
klok_wacht_op "the digits took the round colour" cijfers_in_rondekleur
read -r x y w h <<<"$vak"
# The digits' box, with room for a narrower or wider next second.
gebied="$((w + 200))x$((h + 40))+$((x > 100 ? x - 100 : 0))+$((y > 20 ? y - 20 : 0))"
sleep 1
klok_foto "$klok_map/b.png"
a=$(convert "$klok_map/a.png" -crop "$gebied" +repage rgb:- | md5sum)
b=$(convert "$klok_map/b.png" -crop "$gebied" +repage rgb:- | md5sum)
[ "$a" != "$b" ] || klok_fout "the digits did not change in a second"
cp "$klok_map/a.png" "$artefacten/wine-start-a.png"
cp "$klok_map/b.png" "$artefacten/wine-start-b.png"
echo "digits at $vak, changed within a second"

stap "the close box"
# openbox's close button: the right end of the title bar above the window.
read -r _ rechts boven _ < <(xprop -id "$klok_venster" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r vx vy vw _ < <(klok_vak)
xdotool mousemove $((vx + vw + rechts - boven / 2 - 2)) $((vy - boven / 2)) click 1
klok_wacht_op_einde || klok_fout "klok ended with status $?"
klok_foto "$artefacten/wine-gesloten.png"
ini=$(tr -d '\r' <"$map/klok.ini")
sleutels=$(sed -n '/^\[Algemeen\]/,/^\[/p' <<<"$ini" | grep -cE '^(Kleuren|Tijd|Duur|Wissel)0[123]=')
[ "$sleutels" -eq 12 ] || klok_fout "klok.ini holds $sleutels of the twelve settings: $ini"
grep -qx 'Wissel03=5' <<<"$ini" || klok_fout "klok.ini was not written back: $ini"
echo "klok.ini written with the twelve settings"

stap "silent uninstall"
wine "C:\\Program Files\\Klok\\uninstall.exe" /S || klok_fout "the uninstaller failed ($?)"
# The uninstaller runs on from a copy of itself, and is done when Wine is.
timeout 300 wineserver -w
if [ -e "$map" ]; then
    klok_fout "left behind in Program Files\\Klok: $(cd "$map" && find . -mindepth 1)"
fi
[ ! -e "$menu" ] || klok_fout "the Start-menu entry is still there"
! wine reg query "$sleutel" >/dev/null 2>&1 || klok_fout "the uninstall entry is still there"
echo "all gone"
echo "PASS"
