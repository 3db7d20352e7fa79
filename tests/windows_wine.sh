#!/bin/bash
# The Windows installer, tried under Wine on a virtual X server with openbox, in a Wine
# prefix of its own that is thrown away afterwards:
#  - the installer refuses Windows 7 and installs nothing;
#  - on Windows 10 it installs silently (/S): the program, its DLLs and plugins, the
#    starter klok.ini, an entry in the Start menu and one in Apps & features, and it asks
#    netsh for the firewall rule that lets pages on a private network reach klok.exe
#    (Wine's netsh only notes what it was asked: its note is what is checked);
#  - klok.exe --version prints the version, from the installed folder and from the zip's;
#  - started with --web 127.0.0.1:0 and a code in klok.ini, the window appears with its
#    caption, and the program says where its page is; Debian's headless Chromium shows
#    the page, and curl gets the page and /stand, over the loopback;
#  - Start (Alt+S) turns the digits to the round colour and counts down: two readings a
#    second apart, each of /stand, of the page and of the window (its digits read by
#    tesseract from a screenshot), differ from the one before, and within each reading
#    the page and the window show what /stand says;
#  - the page, given the code, taps Pauze: /stand says paused, and so does the window
#    (its status line, read by tesseract), its digits standing still;
#  - the context menu opens "Klok in het netwerk", whose two QR codes (libqrencode's,
#    read by zbarimg) hold the page's address, and for the phone the address with the code;
#  - the close box (openbox's, which Wine hands to the window as Windows does its own)
#    closes the clock, which writes klok.ini with the twelve settings;
#  - the uninstaller (/S) removes everything the installer put there, and asks netsh to
#    remove the firewall rule.
# The screenshots are kept in the artefacts folder.
#
#   windows_wine.sh SETUP.exe ZIP VERSION ARTEFACTS

. "$(dirname "$0")/programma_gemeen.sh"

[ $# -eq 4 ] || { echo "usage: $0 SETUP.exe ZIP VERSION ARTEFACTS" >&2; exit 2; }
setup=$1 zip=$2 versie=$3 artefacten=$4
klok_nodig wine wineserver unzip curl tesseract zbarimg
[ -f "$setup" ] || { echo "FAIL: no installer at $setup" >&2; exit 1; }
mkdir -p "$artefacten"

# klok_begin wants a program to copy: the installer.
chmod +x "$setup"
klok_begin "$setup"
mv "$klok_map/klok" "$klok_map/klok-setup.exe"
klok_browser

export WINEPREFIX=$klok_map/wine WINEARCH=win64 WINEDEBUG=-all
# No menu entries or file types on the desktop we run on, no browser or .NET runtime to
# offer to download.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

wine_opruimen() {
    wineserver -k 2>/dev/null
    klok_browser_opruimen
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

# What the installer asked netsh, as Wine's netsh notes it: one line per call, each
# argument as L"...". $1 the log, $2 add or delete; the arguments it must have had after
# "advfirewall firewall ADD-OR-DELETE rule" follow.
netsh_gevraagd() {
    local log=$1 opdracht=$2 regel argument
    shift 2
    regel=$(grep -F 'netsh:wmain' "$log" | grep -F "L\"advfirewall\" L\"firewall\" L\"$opdracht\" L\"rule\"") ||
        klok_fout "netsh was not asked to $opdracht the firewall rule: $(grep -F netsh "$log")"
    for argument in 'name=Klok' 'program=C:\\Program Files\\Klok\\klok.exe' "$@"; do
        grep -qF "L\"$argument\"" <<<"$regel" ||
            klok_fout "netsh was asked to $opdracht the rule without $argument: $regel"
    done
}

stap "silent install"
WINEDEBUG=fixme+netsh wine "$klok_map/klok-setup.exe" /S 2>"$klok_map/setup.log" ||
    klok_fout "the installer failed ($?): $(cat "$klok_map/setup.log")"
netsh_gevraagd "$klok_map/setup.log" add dir=in action=allow enable=yes profile=private
echo "netsh asked for the rule: $(grep -F 'L"add"' "$klok_map/setup.log" | sed 's/.*stub: //')"
for bestand in klok.exe klok.ini qt.conf uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    Qt6Network.dll libqrencode.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll translations/qtbase_nl.qm \
    licenties/bronnen.txt licenties/qrencode.txt licenties/qt6-base.txt; do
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
# so a file written back holds it again, and one left alone does not. And a code, so that
# a page may control the clock.
code=24681357
sed -i '/^Wissel03=/d' "$map/klok.ini"
printf '[Web]\r\nPincode=%s\r\n' "$code" >>"$map/klok.ini"

stap "the window, with the clock in the network"
klok_vensterbeheerder
(cd "$map" && exec wine 'C:\Program Files\Klok\klok.exe' --web 127.0.0.1:0) >"$klok_map/klok.log" 2>&1 &
klok_pid=$!
klok_wacht_op "klok showed its window" venster_gevonden
klok_wacht_op_indeling
cp "$klok_map/scherm.png" "$artefacten/wine-begin.png"
echo "window $klok_venster: $(xdotool getwindowname "$klok_venster")"
adres_gemeld() { grep -q 'the clock in the network: http://127.0.0.1:[0-9]*/' "$klok_map/klok.log"; }
klok_wacht_op "the program said where its page is" adres_gemeld
regel=$(grep -o 'the clock in the network: .*' "$klok_map/klok.log" | head -1 | tr -d '\r')
echo "$regel"
[[ "$regel" == *'(control with the code)' ]] || klok_fout "the code in klok.ini does not count: $regel"
poort=$(grep -o 'http://127.0.0.1:[0-9]*/' <<<"$regel" | cut -d: -f3 | tr -d /)
url="http://127.0.0.1:$poort/"

# A field of the clock's state at /stand, as curl gets it.
stand() {
    curl -sf --max-time 10 "${url}stand" | "$python" -c "import json, sys; print(json.load(sys.stdin)['$1'])"
}

stap "the page and /stand on the loopback"
pagina=$(curl -sf --max-time 10 "$url") || klok_fout "curl got no page from $url"
grep -q 'id="cijfers"' <<<"$pagina" || klok_fout "the page at $url has no digits: $pagina"
[ "$(stand stand)" = tijd ] || klok_fout "before Start /stand says $(curl -s "${url}stand")"
klok_chromium 1280x720
"$python" "$klok_tests/web_browser.py" open "$klok_map/chromium" "$url" "$artefacten/wine-pagina.png" ||
    klok_fout "Chromium did not show the clock's page"
echo "curl and Chromium have the page; /stand says $(stand stand) at $(stand tekst)"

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
[ "$(stand kleur)" = "${rond,,}" ] || klok_fout "/stand gives the digits $(stand kleur), not $rond"

# The window's digits in a screenshot ($1), as tesseract reads them: the part of the
# screenshot in the round colour above the panels, black on white, 32 pixels high (where
# tesseract reads these digits best).
venster_cijfers() {
    local x y w h dx dy dw dh
    read -r x y w h < <(klok_vak)
    convert "$1" -crop "${w}x$((h - 200))+$x+$y" +repage "$klok_map/boven.png"
    read -r dx dy dw dh < <(klok_vlak "$klok_map/boven.png" "$rond") || return 1
    convert "$klok_map/boven.png" -crop "${dw}x$dh+$dx+$dy" +repage -fill white +opaque "$rond" \
        -fill black -opaque "$rond" -resize x32 -bordercolor white -border 20 "$klok_map/cijfers.png"
    tesseract "$klok_map/cijfers.png" - --psm 7 -c tessedit_char_whitelist=0123456789: 2>/dev/null |
        tr -d ' \n'
}

# One reading of the countdown: /stand, the page, a screenshot of the window, /stand
# again, in $lezing as "stand page window". The page and the window must each show what
# /stand said before or after them (the second may turn between the two); tried again a
# few times, as tesseract misreads a digit now and then.
lezing=
lees() {
    local s1 s2 p v poging
    for poging in 1 2 3 4 5; do
        s1=$(stand tekst)
        p=$("$python" "$klok_tests/web_browser.py" cijfers "$klok_map/chromium") ||
            klok_fout "the page has no digits"
        klok_foto "$klok_map/$1.png"
        s2=$(stand tekst)
        v=$(venster_cijfers "$klok_map/$1.png")
        lezing="$s2 $p $v"
        if [[ "$p" == "$s1" || "$p" == "$s2" ]] && [[ "$v" == "$s1" || "$v" == "$s2" ]]; then
            [ "$poging" -eq 1 ] || echo "(reading $1 agreed at attempt $poging)"
            return 0
        fi
        echo "reading $1, attempt $poging: /stand $s1 then $s2, the page $p, the window $v"
    done
    klok_fout "the page or the window does not show what /stand says"
}
lees a
eerst=$lezing
sleep 1
lees b
read -r sa pa va <<<"$eerst"
read -r sb pb vb <<<"$lezing"
echo "a second apart: /stand $sa, $sb; the page $pa, $pb; the window $va, $vb"
[ "$sa" != "$sb" ] || klok_fout "/stand did not count down in a second: $sa"
[ "$pa" != "$pb" ] || klok_fout "the page did not count down in a second: $pa"
[ "$va" != "$vb" ] || klok_fout "the window did not count down in a second: $va"
[ "$(stand stand)" = loopt ] || klok_fout "/stand says $(stand stand), not loopt"
cp "$klok_map/a.png" "$artefacten/wine-start-a.png"
cp "$klok_map/b.png" "$artefacten/wine-start-b.png"

stap "a page with the code pauses the clock"
"$python" "$klok_tests/web_browser.py" pauzeer "$klok_map/chromium" "$url" "$code" ||
    klok_fout "the page did not pause the clock"
[ "$(stand stand)" = gepauzeerd ] || klok_fout "/stand says $(stand stand), not gepauzeerd"
# The window's status line, under the digits and above the panels, as tesseract reads it.
venster_zegt_gepauzeerd() {
    local x y w h
    klok_foto "$klok_map/pauze.png"
    read -r x y w h < <(klok_vak)
    convert "$klok_map/pauze.png" -crop "${w}x$((h - 200))+$x+$y" +repage "$klok_map/status.png"
    tesseract "$klok_map/status.png" - --psm 11 -l eng 2>/dev/null | grep -qw Gepauzeerd
}
klok_wacht_op "the window said it is paused" venster_zegt_gepauzeerd
cp "$klok_map/pauze.png" "$artefacten/wine-gepauzeerd.png"
lees c
eerst=$lezing
sleep 1
lees d
[ "$lezing" = "$eerst" ] || klok_fout "paused, the clock went on: $eerst, then $lezing"
echo "paused at $lezing (/stand, the page, the window), still a second later"

stap "the QR codes of the network's dialog"
# The context menu by a right-click on the digits; its last entry, the network's.
read -r x y w h < <(klok_vak)
xdotool mousemove $((x + w / 3)) $((y + h / 3)) click 3
netwerkvenster=
netwerkvenster_open() {
    netwerkvenster=$(xdotool search --onlyvisible --name '^Klok in het netwerk$' 2>/dev/null | head -1)
    [ -n "$netwerkvenster" ]
}
menu_open() { [ -n "$(klok_dialogen)" ]; }
klok_wacht_op "the context menu opened" menu_open
xdotool key Up Return
klok_wacht_op "the network's dialog opened" netwerkvenster_open
# Both codes read, each once (zbarimg reads what it finds, in no fixed order).
qr_gelezen() {
    klok_foto "$klok_map/netwerk.png"
    zbarimg --raw -q "$klok_map/netwerk.png" 2>/dev/null | tr -d '\r' | LC_ALL=C sort >"$klok_map/qr.txt"
    [ "$(wc -l <"$klok_map/qr.txt")" -ge 2 ]
}
klok_wacht_op "zbarimg read the dialog's two QR codes" qr_gelezen
cp "$klok_map/netwerk.png" "$artefacten/wine-netwerk.png"
printf '%s\n' "$url" "$url#code=$code" | LC_ALL=C sort | cmp -s - "$klok_map/qr.txt" ||
    klok_fout "the QR codes hold $(cat "$klok_map/qr.txt"), not $url and $url#code=$code"
echo "the QR codes: $(tr '\n' ' ' <"$klok_map/qr.txt")"
xdotool windowactivate --sync "$netwerkvenster" key Escape
netwerkvenster_dicht() { ! netwerkvenster_open; }
klok_wacht_op "the network's dialog closed" netwerkvenster_dicht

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
WINEDEBUG=fixme+netsh wine "C:\\Program Files\\Klok\\uninstall.exe" /S 2>"$klok_map/uninstall.log" ||
    klok_fout "the uninstaller failed ($?)"
# The uninstaller runs on from a copy of itself, and is done when Wine is.
timeout 300 wineserver -w
netsh_gevraagd "$klok_map/uninstall.log" delete
echo "netsh asked to remove the rule"
if [ -e "$map" ]; then
    klok_fout "left behind in Program Files\\Klok: $(cd "$map" && find . -mindepth 1)"
fi
[ ! -e "$menu" ] || klok_fout "the Start-menu entry is still there"
! wine reg query "$sleutel" >/dev/null 2>&1 || klok_fout "the uninstall entry is still there"
echo "all gone"
echo "PASS"
