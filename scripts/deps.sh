#!/bin/sh
# Installs, with apt-get, what building and running the clock needs ("run"), what
# building its Debian package needs ("deb"), what building it and running every test
# headless needs ("test"), or what cross-building it for Windows and trying its
# installer under Wine needs ("windows", for scripts/windows.sh). Only what is missing is
# installed; as a user other than root it asks sudo.
set -eu

run="build-essential cmake pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins \
libpulse-dev libxss-dev fonts-dejavu-core qt6-translations-l10n libboost-dev \
libqrencode-dev qt6-base-private-dev"
deb="$run file"
test="$deb libbenchmark-dev pulseaudio pulseaudio-utils xvfb openbox xdotool x11-utils \
imagemagick desktop-file-utils appstream lintian g++-mingw-w64-x86-64-win32 \
fonts-liberation2 fonts-noto-core libsm-dev libxdamage-dev dbus-daemon python3-gi libxss1 \
clang libclang-rt-14-dev python3-websockets chromium zbar-tools \
x11-xserver-utils at-spi2-core tesseract-ocr tesseract-ocr-eng"
windows="$run ninja-build dpkg-dev g++-mingw-w64-x86-64-posix nsis zip unzip wine wine64 fonts-wine \
xvfb openbox xdotool x11-utils imagemagick curl chromium python3-websockets tesseract-ocr \
tesseract-ocr-eng zbar-tools"

case "${1:-}" in
run) wanted=$run ;;
deb) wanted=$deb ;;
test) wanted=$test ;;
windows) wanted=$windows ;;
*) echo "usage: $0 run|deb|test|windows" >&2; exit 2 ;;
esac

missing=""
for p in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
