# The real program on a virtual X server: what the scripts programma_*.sh share.
# Sourced, not run. Everything started here is ended again, by its process id, however
# the script ends.
#
#   klok_begin KLOK        a work folder with its own copy of the program (so klok.ini
#                          lands there), an X server of 1920x1080 (KLOK_SCHERM to change)
#                          on a free display, its keyboard already the one xdotool types on
#   klok_vensterbeheerder [ARG...]  openbox on that server, with openbox's arguments
#   klok_start [ARG...]    the program, from its folder, behind the words in the array
#                          klok_voor if any, with those in klok_argumenten and then the
#                          arguments; its window id in $klok_venster
#   klok_start_zonder_wachten [ARG...]  the same, returning at once; klok_wacht_op_venster
#                          then waits for the window
#   klok_wacht_op_indeling until the panels stand along the bottom edge (or fails)
#   klok_laptop_en_beamer  the X server (begun with KLOK_SCHERM=3840x1080) split into
#                          two monitors, LAPTOP on the left and BEAMER on the right
#   klok_zaal_gevonden     whether the room's window is open; its id in $klok_zaal
#   klok_fotozaal KLOK [LINE...]  for the README's pictures: the program on a laptop's
#                          screen with a projector beside it, the pictures' colours and
#                          rounds of 45 minutes in klok.ini (and any LINEs after them),
#                          started, laid out, and its room's window open
#   klok_vak_van ID        a window's place and size on the screen: x y width height
#   klok_foto FILE         a screenshot of the whole screen
#   klok_vlak FILE COLOUR  where a screenshot shows a colour: x y width height
#   klok_dialogen          the program's visible windows other than its main window
#   klok_wacht_op_einde    until the program has exited by itself; its exit status
#   klok_wacht_tot CMD...  until a command succeeds; non-zero after klok_geduld seconds
#   klok_wacht_op WHAT CMD...  the same, and the test fails should that time pass, or
#                          the program end, before WHAT has happened
#   klok_browser           Chromium and python3-websockets there (or SKIP), the browser
#                          closed first at the end
#   klok_chromium WxH      a headless Chromium of that window size, its DevTools told of
#                          in $klok_map/chromium

set -u

# The most a test waits for anything the program, a server or the window manager is to
# do, in seconds. A wait ends as soon as the thing has happened, so the limit only says
# when to give up: it is generous, for a busy machine or a build under a sanitizer.
klok_geduld=60

klok_map=
klok_x=
klok_wm=
klok_pid=
klok_venster=
klok_voor=()
klok_argumenten=()

klok_fout() {
    local log
    echo "FAIL: $*" >&2
    for log in klok xvfb openbox; do
        if [ -n "$klok_map" ] && [ -s "$klok_map/$log.log" ]; then
            echo "--- output of $log:" >&2
            cat "$klok_map/$log.log" >&2
        fi
    done
    exit 1
}

# Processes a script starts beside the program (listeners, recorders), ended first.
klok_ook=()

# The folder of the tests' scripts and helpers.
klok_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

klok_opruimen() {
    local pid
    for pid in "${klok_ook[@]}" $klok_pid $klok_wm $klok_x; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${klok_ook[@]}" $klok_pid $klok_wm $klok_x; do
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    [ -n "$klok_map" ] && rm -rf "$klok_map"
}
trap klok_opruimen EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

klok_wacht_tot() {
    local tot=$((SECONDS + klok_geduld))
    until "$@"; do
        [ "$SECONDS" -lt "$tot" ] || return 1
        sleep 0.1
    done
}

klok_wacht_op() {
    local wat=$1 tot=$((SECONDS + klok_geduld))
    shift
    until "$@"; do
        [ -z "$klok_pid" ] || kill -0 "$klok_pid" 2>/dev/null ||
            klok_fout "klok ended while waiting until $wat"
        [ "$SECONDS" -lt "$tot" ] || klok_fout "waited $klok_geduld s in vain until $wat"
        sleep 0.1
    done
}

klok_nodig() {
    local programma
    for programma in "$@"; do
        if ! command -v "$programma" >/dev/null; then
            echo "SKIP: $programma is not installed" >&2
            exit 77
        fi
    done
}

# The tests of the page in a real browser: Debian's chromium, driven by web_browser.py
# in Debian's own Python (which has Debian's python3-websockets); the browser is closed
# before everything else is ended.
klok_browser() {
    klok_nodig chromium
    python=/usr/bin/python3
    if ! "$python" -c 'import websockets' 2>/dev/null; then
        echo "SKIP: python3-websockets is not installed" >&2
        exit 77
    fi
    trap klok_browser_opruimen EXIT
}

# Debian's Chromium, headless, with DevTools on a port it picks and says in its user data
# folder $klok_map/chromium, its window $1 (WIDTHxHEIGHT) large; ended with the rest.
klok_chromium() {
    mkdir -p "$klok_map/chromium"
    (unset DISPLAY; exec chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$klok_map/chromium" --remote-debugging-port=0 --window-size="${1/x/,}" \
        about:blank) >"$klok_map/chromium.log" 2>&1 &
    klok_ook+=($!)
}

klok_browser_opruimen() {
    [ -d "$klok_map/chromium" ] &&
        timeout 10 "$python" "$klok_tests/web_browser.py" sluit "$klok_map/chromium"
    klok_opruimen
}

klok_begin() {
    klok_nodig Xvfb xdotool xwininfo convert import
    [ -x "$1" ] || klok_fout "no program at $1"
    klok_map=$(mktemp -d "${TMPDIR:-/tmp}/klok-programma.XXXXXX") || exit 1
    cp "$1" "$klok_map/klok"
    mkdir -m 700 "$klok_map/runtime" "$klok_map/home"
    export HOME="$klok_map/home" XDG_RUNTIME_DIR="$klok_map/runtime"
    export XDG_CONFIG_HOME="$klok_map/home/.config"
    unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY SESSION_MANAGER
    # No sound server to reach: the signals stay silent and keep their timing.
    export PULSE_SERVER="unix:$klok_map/geen-geluid"

    # A free display number of our own, away from the low numbers that sessions and
    # other tools take for granted; taken again if another server got there first.
    # -noreset: otherwise the server starts over each time its last client leaves, and a
    # client connecting just then is turned away.
    local nummer
    for _ in $(seq 20); do
        nummer=$((RANDOM % 800 + 100))
        [ -e "/tmp/.X$nummer-lock" ] || [ -e "/tmp/.X11-unix/X$nummer" ] && continue
        Xvfb ":$nummer" -screen 0 "${KLOK_SCHERM:-1920x1080}x24" -nolisten tcp -noreset \
            >"$klok_map/xvfb.log" 2>&1 &
        klok_x=$!
        export DISPLAY=":$nummer"
        # Until it answers, or has given up on the display.
        if klok_wacht_tot x_antwoordt && kill -0 "$klok_x" 2>/dev/null; then
            # The first key xdotool sends comes from the server's XTEST keyboard, and the
            # server then tells every client that the keyboard has changed. openbox, told
            # so, drops its key bindings and grabs them again one by one; a key that
            # arrives meanwhile (an Alt+F4 whose F4 came 20 ms after the Alt, on a busy
            # machine) goes to the window instead, and is lost. So that change happens
            # here, before any window manager or program is there to hear of it; xdotool
            # returns once the server has taken the key. Shift alone types nothing.
            xdotool key shift || klok_fout "xdotool cannot send keys to the X server"
            return 0
        fi
        kill "$klok_x" 2>/dev/null
        wait "$klok_x" 2>/dev/null
        klok_x=
    done
    klok_fout "no X server could be started: $(cat "$klok_map/xvfb.log")"
}

x_antwoordt() {
    ! kill -0 "$klok_x" 2>/dev/null || xwininfo -root >/dev/null 2>&1
}

# openbox claims the screen by setting _NET_SUPPORTING_WM_CHECK on the root window.
klok_vensterbeheerder() {
    klok_nodig openbox
    openbox --sm-disable "$@" >"$klok_map/openbox.log" 2>&1 &
    klok_wm=$!
    klok_wacht_op "openbox took the screen" wm_klaar
}

wm_klaar() {
    kill -0 "$klok_wm" 2>/dev/null || klok_fout "openbox did not start"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

klok_start() {
    klok_start_zonder_wachten "$@"
    klok_wacht_op_venster
}

klok_start_zonder_wachten() {
    (cd "$klok_map" && exec "${klok_voor[@]}" ./klok "${klok_argumenten[@]}" "$@") \
        >"$klok_map/klok.log" 2>&1 &
    klok_pid=$!
    klok_venster=
}

klok_wacht_op_venster() {
    klok_wacht_op "klok showed its window" venster_gevonden
}

# A window of this run of the program: of an earlier run, just ended, the X server may
# not have taken the window away yet.
venster_gevonden() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Ruitenhof Klok$' 2>/dev/null); do
        if van_klok "$(xdotool getwindowpid "$w" 2>/dev/null)"; then
            klok_venster=$w
            return 0
        fi
    done
    return 1
}

# Whether a process is the program started last, or started by it (behind the words of
# klok_voor: a shell, unshare).
van_klok() {
    local pid=$1 _
    for _ in 1 2 3 4; do
        [[ "$pid" =~ ^[0-9]+$ ]] && [ "$pid" -gt 1 ] || return 1
        [ "$pid" = "$klok_pid" ] && return 0
        pid=$(sed -E 's/.*\) [^ ]+ ([0-9]+) .*/\1/' /proc/"$pid"/stat 2>/dev/null)
    done
    return 1
}

# The window's client area on the screen: x y width height.
klok_vak() {
    klok_vak_van "$klok_venster"
}

klok_vak_van() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

klok_laptop_en_beamer() {
    xrandr --setmonitor LAPTOP 1920/508x1080/286+0+0 screen >/dev/null &&
        xrandr --setmonitor BEAMER 1920/508x1080/286+1920+0 none >/dev/null ||
        klok_fout "no monitors LAPTOP and BEAMER"
}

klok_zaal=
klok_zaal_gevonden() {
    klok_zaal=$(xdotool search --onlyvisible --name 'Zaalscherm$' 2>/dev/null | head -1)
    [ -n "$klok_zaal" ]
}

klok_fotozaal() {
    local klok=$1
    shift
    klok_nodig xrandr
    KLOK_SCHERM=3840x1080 klok_begin "$klok"
    klok_laptop_en_beamer
    klok_vensterbeheerder
    # Blue rounds, an orange warning, a green changeover.
    printf '%s\r\n' '[Algemeen]' 'Kleuren01=10503680' 'Kleuren02=30950' 'Kleuren03=3968000' \
        'Tijd01=45' 'Tijd02=5' 'Tijd03=3' 'Duur01=200' 'Duur02=880' 'Duur03=3' \
        'Wissel01=300' 'Wissel02=440' 'Wissel03=2' "$@" >"$klok_map/klok.ini"
    klok_start
    klok_wacht_op_indeling
    klok_wacht_op "the room's window opened" klok_zaal_gevonden
}

# Columns (or rows, with "rijen") of a part of a screenshot that hold anything but white,
# as runs "from-to" relative to the part. $1 the picture, $2 the part as WxH+X+Y. Each
# column is averaged to one pixel of 16 bits, so a single dark pixel still shows.
klok_stroken() {
    local richting=${3:-kolommen} schaal
    local maat=${2%%+*}
    if [ "$richting" = kolommen ]; then schaal="${maat%x*}x1!"; else schaal="1x${maat#*x}!"; fi
    convert "$1" -crop "$2" +repage -colorspace gray -threshold 92% -scale "$schaal" \
        -depth 16 txt:- | awk -v richting="$richting" '
        BEGIN { begin = -1 }
        NR == 1 { split($0, kop, ","); wit = kop[3] + 0; next }
        {
            split($1, p, /[,:]/); i = (richting == "kolommen") ? p[1] : p[2]
            match($0, /\([0-9.]+/); vol = (substr($0, RSTART + 1, RLENGTH - 1) + 0 < wit)
            if (vol && begin < 0) begin = i
            if (!vol && begin >= 0) { printf "%d-%d\n", begin, i - 1; begin = -1 }
            laatste = i
        }
        END { if (begin >= 0) printf "%d-%d\n", begin, laatste }'
}

# The screen's width and height.
klok_schermmaat() {
    xwininfo -root | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'
}

klok_foto() {
    import -window root "$1" || klok_fout "no screenshot"
}

# The box around everything of one exact colour in a screenshot: x y width height on the
# screen, or nothing and a failure when the picture does not hold the colour. $1 the
# picture, $2 the colour as ImageMagick reads it ("#00ff00").
klok_vlak() {
    local vak
    vak=$(convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%@' info: \
        2>/dev/null) || return 1
    # A picture without the colour is all one colour, and its box is empty.
    [[ "$vak" =~ ^([1-9][0-9]*)x([1-9][0-9]*)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

klok_dialogen() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$klok_pid" 2>/dev/null); do
        [ "$w" != "$klok_venster" ] && echo "$w"
    done
}

# The panels appear with the first activation: wait until the bottom of the window holds
# five of them. Leaves the last screenshot in $klok_map/scherm.png.
klok_wacht_op_indeling() {
    klok_wacht_op "the panels appeared" panelen_te_zien
}

panelen_te_zien() {
    local x y w h
    klok_foto "$klok_map/scherm.png"
    read -r x y w h < <(klok_vak)
    [ "$(klok_stroken "$klok_map/scherm.png" "${w}x200+${x}+$((y + h - 200))" | wc -l)" -ge 5 ]
}

klok_wacht_op_einde() {
    local status
    klok_wacht_tot klok_beeindigd || klok_fout "klok is still running $klok_geduld s later"
    wait "$klok_pid"
    status=$?
    klok_pid=
    return "$status"
}

klok_beeindigd() {
    ! kill -0 "$klok_pid" 2>/dev/null
}
