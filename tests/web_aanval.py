#!/usr/bin/python3
"""Attacks on the clock in the network, each against a real program of its own on the
loopback, the addresses 127.0.0.2 and on standing for other computers.

  web_aanval.py MAP SECONDS [ATTACK...]

MAP holds the program as built, `klok`; each attack runs a copy of it in a folder of its
own (its own klok.ini), on the X server of DISPLAY. SECONDS is how long each attack
lasts; the attacks on the code last as long as the director needs besides. Without
ATTACK names, all of them. The exit status is 1 when any check failed.

Throughout every attack, checked from outside the program:
  - its resident memory (VmRSS) stays within 30 MB of where it was before; an attack
    whose program goes beyond that is stopped there;
  - an honest page (the page's own Origin, from an address no attacker uses) gets every
    tick, each within 250 ms of the beat it had before the attack;
  - standard error gets at most a line a minute;
  - the program ends cleanly afterwards (under the sanitizers: no report, no leak).
Besides, each attack checks what it is about (see ATTACKS at the end). What the loopback
cannot show is left out, and said so: IPv6 has only ::1 there, so not the many addresses
of one device's /64.
"""

import asyncio
import base64
import contextlib
import ctypes
import datetime
import json
import os
import re
import resource
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import time

MB = 1024  # VmRSS is in kB

# The bounds a user meets, as numbers: a test that read them from the program's own
# constants would pass whatever they were set to.
GEHEUGEN = 30 * MB  # resident memory above the start, at most
TE_LAAT = 0.25  # s a tick may come later than the beat it had before
KIJKERS = 64  # pages that follow the clock at once
PER_ADRES = 16  # pages, and connections, from one address
FOUTE_CODES_IN_ALLES = 30  # wrong codes looked at in a minute, from all addresses
BEZIG = 0.25  # the share of a core the program may take while pages flood it
DIRECT = 2.0  # s within which a bad upgrade is answered
CODE = '40736281'
GEDULD = 60  # s: the most a wait for the program takes before it gives up

KLOK = ''
MAP = ''
DUUR = 10.0


class Fout(Exception):
    pass


def nu():
    return time.monotonic()


# --- The program ------------------------------------------------------------------------

def _sterf_met_ouder():
    # The program is killed with this script, however this script ends.
    ctypes.CDLL('libc.so.6', use_errno=True).prctl(1, signal.SIGKILL)


class Programma:
    def __init__(self, naam, code=False):
        self.map = os.path.join(MAP, naam)
        self.code = code
        self.log = os.path.join(self.map, 'klok.log')
        self.p = None
        self.poort = None

    async def begin(self):
        """Started, in a folder of its own beside its own klok.ini, until it says where its
        page is. The copy is made beside the others' pages, which are read meanwhile."""
        os.makedirs(self.map)
        await asyncio.to_thread(shutil.copy, KLOK, os.path.join(self.map, 'klok'))
        # Rounds of 45 minutes, for a director who starts one.
        ini = ['[Algemeen]', 'Tijd01=45', 'Tijd02=0', 'Tijd03=0', 'Duur01=100', 'Duur02=880',
               'Duur03=2', 'Wissel01=50', 'Wissel02=440']
        if self.code:
            ini += ['[Web]', f'Pincode={CODE}']
        with open(os.path.join(self.map, 'klok.ini'), 'w', newline='') as f:
            f.write(''.join(r + '\r\n' for r in ini))
        with open(self.log, 'wb') as uit:
            self.p = subprocess.Popen(['./klok', '--web', '127.0.0.1:0'], cwd=self.map,
                                      stdout=uit, stderr=subprocess.STDOUT,
                                      preexec_fn=_sterf_met_ouder)
        self.pid = self.p.pid
        tot = nu() + GEDULD
        while nu() < tot:
            if self.p.poll() is not None:
                raise Fout(f'the program ended: {self.tekst()}')
            m = re.search(r'the clock in the network: http://127\.0\.0\.1:(\d+)/', self.tekst())
            if m:
                self.poort = int(m.group(1))
                return
            await asyncio.sleep(0.05)
        raise Fout('the program did not say where its page is')

    def tekst(self):
        with open(self.log, errors='replace') as f:
            return f.read()

    def regels(self):
        """What it wrote on standard error, but for what a round begun says here: that
        this X server has no session bus to keep the screen awake with."""
        return [r for r in self.tekst().splitlines() if 'cannot keep the screen awake' not in r]

    def rss(self):
        with open(f'/proc/{self.pid}/status') as f:
            for r in f:
                if r.startswith('VmRSS:'):
                    return int(r.split()[1])
        raise Fout('no VmRSS')

    def processortijd(self):
        with open(f'/proc/{self.pid}/stat') as f:
            velden = f.read().rsplit(')', 1)[1].split()
        return (int(velden[11]) + int(velden[12])) / os.sysconf('SC_CLK_TCK')

    def leeft(self):
        return self.p.poll() is None

    async def stop(self):
        """Ends it as a session's end does; its exit status (0 when it ended cleanly). The
        other attacks' pages are read meanwhile."""
        if self.p is None:
            return 0
        if self.p.poll() is None:
            self.p.terminate()
            tot = nu() + GEDULD
            while self.p.poll() is None and nu() < tot:
                await asyncio.sleep(0.05)
            if self.p.poll() is None:
                self.p.kill()
        return self.p.wait()


# --- Clients ----------------------------------------------------------------------------

def computer(n):
    """Another computer on the network, as the loopback can pretend one."""
    return f'127.0.0.{n}'


async def verbind(poort, van, ontvangbuffer=None):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if ontvangbuffer:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, ontvangbuffer)
    s.bind((van, 0))
    s.setblocking(False)
    try:
        await asyncio.wait_for(asyncio.get_running_loop().sock_connect(s, ('127.0.0.1', poort)),
                               10)
    except BaseException:
        s.close()
        raise
    return s


def handdruk(poort, oorsprong=True, extra=''):
    sleutel = base64.b64encode(os.urandom(16)).decode()
    h = (f'GET /ws HTTP/1.1\r\nHost: 127.0.0.1:{poort}\r\nUpgrade: websocket\r\n'
         f'Connection: Upgrade\r\nSec-WebSocket-Key: {sleutel}\r\n'
         f'Sec-WebSocket-Version: 13\r\n')
    if oorsprong:
        h += f'Origin: http://127.0.0.1:{poort}\r\n'
    return (h + extra + '\r\n').encode()


def clientframe(opcode, inhoud=b'', fin=True):
    kop = bytes([(0x80 if fin else 0) | opcode])
    n = len(inhoud)
    if n < 126:
        kop += bytes([0x80 | n])
    elif n < 65536:
        kop += bytes([0x80 | 126]) + struct.pack('!H', n)
    else:
        kop += bytes([0x80 | 127]) + struct.pack('!Q', n)
    masker = os.urandom(4)
    return kop + masker + bytes(b ^ masker[i % 4] for i, b in enumerate(inhoud))


class Pagina:
    """A page that follows the clock as a browser does: it answers pings and the close.
    `berichten` holds every text message with the moment it came (wall clock)."""

    def __init__(self, poort, van):
        self.poort, self.van = poort, van
        self.berichten = []
        self.open = False
        self.dicht = False
        self.sluitcode = None
        self.reden = ''
        self.welkom = asyncio.Event()
        self.einde = asyncio.Event()
        self.nieuw = asyncio.Event()
        self.taak = None
        self.w = None

    async def begin(self):
        """Connects; true once the page is taken on (the first message came), false when
        it was turned away."""
        try:
            s = await verbind(self.poort, self.van)
            r, self.w = await asyncio.open_connection(sock=s)
            self.w.write(handdruk(self.poort))
            kop = await asyncio.wait_for(r.readuntil(b'\r\n\r\n'), GEDULD)
        except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError):
            self.dicht = True
            self.einde.set()
            return False
        if not kop.startswith(b'HTTP/1.1 101'):
            self.dicht = True
            self.einde.set()
            self.w.close()
            return False
        self.taak = asyncio.create_task(self._lees(r))
        wachten = [asyncio.create_task(self.welkom.wait()),
                   asyncio.create_task(self.einde.wait())]
        await asyncio.wait(wachten, return_when=asyncio.FIRST_COMPLETED, timeout=GEDULD)
        for w in wachten:
            w.cancel()
        self.open = self.welkom.is_set() and not self.dicht
        return self.open

    def _stuur_frame(self, opcode, inhoud=b''):
        if self.w and not self.w.is_closing():
            self.w.write(clientframe(opcode, inhoud))

    def stuur(self, bericht):
        self._stuur_frame(1, json.dumps(bericht).encode())

    async def _lees(self, r):
        try:
            while True:
                b0, b1 = await r.readexactly(2)
                n = b1 & 0x7f
                if n == 126:
                    n = struct.unpack('!H', await r.readexactly(2))[0]
                elif n == 127:
                    n = struct.unpack('!Q', await r.readexactly(8))[0]
                inhoud = await r.readexactly(n)
                opcode = b0 & 0x0f
                if opcode == 1:
                    self.berichten.append((time.time(), inhoud.decode()))
                    self.welkom.set()
                    self.nieuw.set()
                elif opcode == 9:
                    self._stuur_frame(10, inhoud)
                elif opcode == 8:
                    if len(inhoud) >= 2:
                        self.sluitcode = struct.unpack('!H', inhoud[:2])[0]
                        self.reden = inhoud[2:].decode(errors='replace')
                    self._stuur_frame(8, inhoud[:2])
                    break
        except (OSError, asyncio.IncompleteReadError):
            pass
        finally:
            self.dicht = True
            self.einde.set()
            self.nieuw.set()
            if self.w:
                self.w.close()

    async def wacht_op(self, soort, sinds=0, tijd=GEDULD):
        """The first message of that kind from index `sinds` on: (index, object), or None."""
        tot = nu() + tijd
        while True:
            for i in range(sinds, len(self.berichten)):
                o = json.loads(self.berichten[i][1])
                if soort in o:
                    return i, o
            if self.dicht or nu() >= tot:
                return None
            self.nieuw.clear()
            with contextlib.suppress(asyncio.TimeoutError):
                await asyncio.wait_for(self.nieuw.wait(), tot - nu())

    def standen(self):
        """Every state it was sent: (moment, state)."""
        uit = []
        for t, b in self.berichten:
            o = json.loads(b)
            if 'stand' in o:
                uit.append((t, o['stand']))
        return uit

    async def sluit(self):
        if self.taak:
            self._stuur_frame(8, struct.pack('!H', 1000))
            with contextlib.suppress(asyncio.TimeoutError):
                await asyncio.wait_for(self.einde.wait(), 5)
            self.taak.cancel()
        if self.w:
            self.w.close()


async def vraag(poort, van, verzoek, tijd=5.0):
    """A request on a connection of its own: (status or None, seconds to the answer, whether
    the connection was closed without an answer)."""
    begin = nu()
    try:
        s = await verbind(poort, van)
    except (OSError, asyncio.TimeoutError):
        return None, nu() - begin, True
    r, w = await asyncio.open_connection(sock=s)
    try:
        w.write(verzoek)
        regel = await asyncio.wait_for(r.readline(), tijd)
    except asyncio.TimeoutError:
        return None, nu() - begin, False
    except OSError:
        return None, nu() - begin, True
    finally:
        w.close()
    m = re.match(rb'HTTP/1\.[01] (\d{3})', regel)
    return (int(m.group(1)) if m else None), nu() - begin, not regel


# --- The common checks --------------------------------------------------------------------

def seconde(t):
    """The time of day of moment t as the clock shows it."""
    return datetime.datetime.fromtimestamp(t).strftime('%H:%M:%S')


def na_seconde(t, tekst):
    """How long after the beginning of its second the tick `tekst` came at t."""
    d = datetime.datetime.fromtimestamp(t)
    h, m, s = (int(x) for x in tekst.split(':'))
    verschil = (d.hour * 3600 + d.minute * 60 + d.second + d.microsecond / 1e6 -
                (h * 3600 + m * 60 + s))
    return (verschil + 43200) % 86400 - 43200


class Meting:
    """The program watched from outside through an attack: its memory, its processor time,
    its standard error, and an honest page on another computer."""

    def __init__(self, programma, eerlijk):
        self.p, self.eerlijk = programma, eerlijk
        self.fouten = []
        self.rss_begin = self.rss_meest = programma.rss()
        self.regels_begin = len(programma.regels())
        self.cpu_begin = programma.processortijd()
        self.begin = time.time()
        self.begin_mono = nu()
        self.einde = None
        self.tikken = []
        self.te_veel = asyncio.Event()
        self.taak = asyncio.create_task(self._volg())

    async def _volg(self):
        while True:
            with contextlib.suppress(OSError, Fout):
                self.rss_meest = max(self.rss_meest, self.p.rss())
            if self.rss_meest - self.rss_begin > GEHEUGEN:
                self.te_veel.set()
            await asyncio.sleep(0.1)

    def cpu(self):
        """The share of a core the program took since the attack began."""
        return (self.p.processortijd() - self.cpu_begin) / (nu() - self.begin_mono)

    async def klaar(self):
        self.einde = time.time()
        # What the attack left behind shows in the second after it.
        await asyncio.sleep(1)
        self.taak.cancel()
        with contextlib.suppress(OSError, Fout):
            self.rss_meest = max(self.rss_meest, self.p.rss())
        if not self.p.leeft():
            self.fouten.append('the program ended')
            return self.fouten
        groei = self.rss_meest - self.rss_begin
        if groei > GEHEUGEN:
            self.fouten.append(f'resident memory grew by {groei / MB:.1f} MB '
                               f'(from {self.rss_begin / MB:.0f} MB)')
        regels = self.p.regels()[self.regels_begin:]
        mag = int((self.einde - self.begin) // 60) + 1
        if len(regels) > mag:
            self.fouten.append(f'{len(regels)} lines on standard error (at most {mag}), the '
                               f'last: "{regels[-1][:100]}"')
        self.fouten += self._tikken()
        return self.fouten

    def _tikken(self):
        # Before the window has shown the time, its fields hold their own names.
        standen = [(t, s) for t, s in self.eerlijk.standen()
                   if re.fullmatch(r'\d\d:\d\d:\d\d', s.get('tijd', ''))]
        voor = [na_seconde(t, s['tijd']) for t, s in standen if t < self.begin]
        if len(voor) < 2:
            return ['the honest page had no beat before the attack']
        maat = statistics.median(voor)
        gekregen = {}
        for t, s in standen:
            gekregen.setdefault(s['tijd'], t)
        gemist, laat = [], []
        self.tikken = []
        for sec in range(int(self.begin) + 1, int(self.einde)):
            tekst = seconde(sec)
            if tekst not in gekregen:
                gemist.append(tekst)
                continue
            later = na_seconde(gekregen[tekst], tekst) - maat
            self.tikken.append(later)
            if later > TE_LAAT:
                laat.append(f'{tekst} {later * 1000:.0f} ms')
        fouten = []
        if gemist:
            fouten.append(f'the honest page missed {len(gemist)} of '
                          f'{int(self.einde) - int(self.begin) - 1} ticks: {" ".join(gemist[:8])}')
        if laat:
            fouten.append(f'{len(laat)} ticks late: {", ".join(laat[:8])}')
        if self.eerlijk.dicht:
            fouten.append('the honest page was closed')
        return fouten

    def samenvatting(self):
        regels = self.p.regels()[self.regels_begin:]
        return (f'resident {self.rss_begin / MB:.0f} MB, most {self.rss_meest / MB:.0f} MB; '
                f'{len(self.tikken)} ticks to the honest page, the latest '
                f'{max(self.tikken, default=0) * 1000:+.0f} ms off its beat; '
                f'{len(regels)} lines on stderr' +
                (f', the first: "{regels[0][:100]}"' if regels else ''))


async def gedurende(meting, seconden, *taken):
    """Runs the attack's tasks until the time is up or the program's memory has gone past
    the bound, whichever comes first."""
    lopend = [asyncio.create_task(t) for t in taken]
    with contextlib.suppress(asyncio.TimeoutError):
        await asyncio.wait_for(meting.te_veel.wait(), seconden)
    await stop(lopend)


async def stop(taken):
    # Again until they have ended: a wait_for whose inner wait ends just as it is
    # cancelled passes the result on and swallows the cancellation.
    taken = set(taken)
    while taken:
        for t in taken:
            t.cancel()
        _klaar, taken = await asyncio.wait(taken, timeout=1)


# --- The attacks -------------------------------------------------------------------------

async def pijplijn(p, meting):
    """Requests for the script, ten at a time every 10 ms on each of 8 connections with a
    receive buffer of 4 KB, answers never read; a connection closed is opened again."""
    verzoek = b'GET /klok.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n' * 10
    lus = asyncio.get_running_loop()

    async def een():
        while True:
            try:
                s = await verbind(p.poort, computer(2), ontvangbuffer=4096)
            except (OSError, asyncio.TimeoutError):
                await asyncio.sleep(0.1)
                continue
            try:
                while True:
                    await lus.sock_sendall(s, verzoek)
                    await asyncio.sleep(0.01)
            except OSError:
                pass
            finally:
                s.close()

    await gedurende(meting, DUUR, *(een() for _ in range(8)))
    return []


async def codes_van_velen(p, meting):
    """25 computers each guess 4 wrong codes, one after the other, none reaching its own
    lock-out; halfway the director, on a computer of its own, gives the right code."""
    raders = [Pagina(p.poort, computer(10 + i)) for i in range(25)]
    if not all(await asyncio.gather(*(r.begin() for r in raders))):
        return ['a guesser was turned away']
    fout = []

    async def raad(r):
        i = 0
        for _ in range(4):
            r.stuur({'code': '111111'})
            a = await r.wacht_op('code', i, tijd=3 * 60)
            if not a:
                return
            i = a[0] + 1
            if a[1]['code'] == 'fout':
                fout.append(nu())
    directeur = Pagina(p.poort, computer(60))
    if not await directeur.begin():
        return ['the director was turned away']
    goed = []

    async def bedien():
        await asyncio.sleep(DUUR / 2)
        directeur.stuur({'code': CODE})
        gestuurd = nu()
        i = 0
        while True:
            a = await directeur.wacht_op('code', i, tijd=gestuurd + 80 - nu())
            if not a:
                return
            i = a[0] + 1
            if a[1]['code'] == 'goed':
                goed.append(nu() - gestuurd)
                return
    begin = nu()
    taken = [asyncio.create_task(raad(r)) for r in raders]
    dienst = asyncio.create_task(bedien())
    # The guesses go on as long as they are answered; the director waits for its own.
    with contextlib.suppress(asyncio.TimeoutError):
        await asyncio.wait_for(meting.te_veel.wait(), DUUR)
    if not meting.te_veel.is_set():
        await dienst
    gezien = [t for t in fout if t - begin < 60]
    await stop(taken + [dienst])
    fouten = []
    if len(gezien) > FOUTE_CODES_IN_ALLES:
        fouten.append(f'{len(gezien)} wrong codes looked at within a minute, from all '
                      f'computers together (at most {FOUTE_CODES_IN_ALLES})')
    if not goed:
        fouten.append("the director's right code was not taken within 80 s")
    print(f'  {len(gezien)} wrong codes looked at in the first minute; the director\'s code '
          f'taken {"after %.1f s" % goed[0] if goed else "never"}')
    for r in raders + [directeur]:
        await r.sluit()
    return fouten


async def gedeeld_adres(p, meting):
    """Someone on the director's computer (one access point) sends wrong codes from 5
    pages, each every 200 ms, and so keeps the address locked out; the director, on that
    address, gives the right code once the lock-out has begun, and again whenever told how
    long to wait, as a person would. Once it is taken, the director starts the clock."""
    vreemde = [Pagina(p.poort, computer(5)) for _ in range(5)]
    if not all(await asyncio.gather(*(v.begin() for v in vreemde))):
        return ['the stranger was turned away']

    async def raad(v):
        while not v.dicht:
            v.stuur({'code': '111111'})
            await asyncio.sleep(0.2)
    taken = [asyncio.create_task(raad(v)) for v in vreemde]
    blok = await vreemde[0].wacht_op('code', 0, tijd=10)
    while blok and blok[1]['code'] != 'geblokkeerd':
        blok = await vreemde[0].wacht_op('code', blok[0] + 1, tijd=10)
    fouten = []
    if not blok:
        fouten.append('the stranger was never locked out')
    directeur = Pagina(p.poort, computer(5))
    if not await directeur.begin():
        return fouten + ['the director was turned away']
    begin = nu()
    directeur.stuur({'code': CODE})
    goed = None
    i = 0
    while nu() - begin < 80:
        a = await directeur.wacht_op('code', i, tijd=begin + 80 - nu())
        if not a:
            break
        i = a[0] + 1
        if a[1]['code'] == 'goed':
            goed = nu() - begin
            break
        if a[1]['code'] == 'geblokkeerd':
            # Again when the wait is over, as the page tells a person to.
            async def opnieuw(wacht=a[1].get('wacht', 1)):
                await asyncio.sleep(wacht + 0.5)
                directeur.stuur({'code': CODE})
            asyncio.create_task(opnieuw())
    if goed is None:
        fouten.append("the director's right code was not taken within 80 s")
    else:
        directeur.stuur({'opdracht': 'start'})
        loopt = False
        tot = nu() + 10
        while not loopt and nu() < tot:
            loopt = any(s['stand'] == 'loopt' for _t, s in meting.eerlijk.standen())
            await asyncio.sleep(0.1)
        if not loopt:
            fouten.append('the clock did not start at the director\'s command')
    print(f'  the director\'s code taken {"after %.1f s" % goed if goed else "never"}')
    await stop(taken)
    for v in vreemde + [directeur]:
        await v.sluit()
    return fouten


async def een_adres_alle_kijkers(p, meting):
    """One computer opens 64 pages and keeps them: it gets 16, and a 17th of its
    own is told why not; a TV on another computer still gets in. Then other computers fill
    every place, 64 with the honest page, and the 65th is told there are 64."""
    fouten = []
    vloed = [Pagina(p.poort, computer(2)) for _ in range(KIJKERS)]
    # One after the other, each handshake once the one before has been answered.
    for v in vloed:
        await v.begin()
    binnen = [v for v in vloed if v.open]
    if len(binnen) != PER_ADRES:
        fouten.append(f'one computer got {len(binnen)} pages (at most {PER_ADRES})')
    # Those turned away, or closed before their handshake, have gone.
    for v in vloed:
        if not v.open:
            await v.einde.wait()
    nog = Pagina(p.poort, computer(2))
    if await nog.begin():
        fouten.append(f'page {len(binnen) + 1} of one computer was let in')
    elif nog.sluitcode != 1008 or str(PER_ADRES) not in nog.reden:
        fouten.append(f'page {len(binnen) + 1} of one computer was turned away with '
                      f'{nog.sluitcode} "{nog.reden}"')
    tv = Pagina(p.poort, computer(3))
    if not await tv.begin():
        fouten.append(f'a TV on another computer was turned away: "{tv.reden}"')
    # Every place, 16 a computer.
    kijkers = 1 + len(binnen) + tv.open
    andere = [tv]
    n = 3
    while kijkers < KIJKERS and n < 20:
        erbij = [Pagina(p.poort, computer(n)) for _ in range(min(PER_ADRES - (n == 3),
                                                                 KIJKERS - kijkers))]
        await asyncio.gather(*(e.begin() for e in erbij))
        kijkers += sum(e.open for e in erbij)
        andere += erbij
        n += 1
    if kijkers != KIJKERS:
        fouten.append(f'{kijkers} pages follow the clock, not {KIJKERS}')
    volgende = Pagina(p.poort, computer(n))
    if await volgende.begin():
        fouten.append(f'page {KIJKERS + 1} was let in')
    else:
        await volgende.einde.wait()
        if volgende.sluitcode != 1008 or str(KIJKERS) not in volgende.reden:
            fouten.append(f'page {KIJKERS + 1} was turned away with {volgende.sluitcode} '
                          f'"{volgende.reden}"')
    print(f'  one computer: {len(binnen)} pages, the next told "{nog.reden}"; '
          f'page {KIJKERS + 1}: "{volgende.reden}"')
    await gedurende(meting, max(0.0, DUUR - (time.time() - meting.begin)))
    for v in binnen + andere + [nog, volgende]:
        await v.sluit()
    return fouten


async def volle_vijver(p, meting):
    """8 computers keep 16 connections open each, every place of 128, each sending a
    request every 5 s; the 17th of each computer is closed unanswered; meanwhile another
    computer loads the page twice a second, and every load is answered."""
    verzoek = b'GET /stand HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'
    fouten = []
    klaar = asyncio.Event()
    aantal = [0]

    async def bewaar(van):
        while True:
            try:
                s = await verbind(p.poort, van)
                r, w = await asyncio.open_connection(sock=s)
                while True:
                    w.write(verzoek)
                    kop = await asyncio.wait_for(r.readuntil(b'\r\n\r\n'), 10)
                    n = int(re.search(rb'content-length: *(\d+)', kop, re.I).group(1))
                    await r.readexactly(n)
                    aantal[0] += 1
                    if aantal[0] == 8 * PER_ADRES:
                        klaar.set()
                    await asyncio.sleep(5)
            except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError, AttributeError):
                await asyncio.sleep(0.1)

    houders = [asyncio.create_task(bewaar(computer(10 + i // PER_ADRES)))
               for i in range(8 * PER_ADRES)]
    with contextlib.suppress(asyncio.TimeoutError):
        await asyncio.wait_for(klaar.wait(), GEDULD)
    if not klaar.is_set():
        fouten.append(f'only {aantal[0]} of {8 * PER_ADRES} connections were answered')
    # One more from each computer.
    meer = await asyncio.gather(*(vraag(p.poort, computer(10 + i), verzoek, tijd=3)
                                  for i in range(8)))
    beantwoord = sum(1 for status, _t, _d in meer if status is not None)
    if beantwoord:
        fouten.append(f'{beantwoord} of 8 connections past {PER_ADRES} from one computer '
                      f'were answered')
    geladen = []

    async def laad():
        while True:
            geladen.append(await vraag(p.poort, computer(30),
                                       b'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n', tijd=5))
            await asyncio.sleep(0.5)
    await gedurende(meting, DUUR, laad())
    await stop(houders)
    niet = [g for g in geladen if g[0] != 200]
    if niet or not geladen:
        fouten.append(f'{len(niet)} of {len(geladen)} page loads from elsewhere not answered')
    print(f'  {aantal[0]} answers on kept connections, {beantwoord} of 8 past the bound '
          f'answered; page loads: {len(geladen) - len(niet)} of {len(geladen)} answered')
    return fouten


async def _vloed_van_frames(p, meting, begin, frame):
    """4 pages of one computer send frames as fast as the program takes them and read
    nothing; a page closed comes again."""
    lus = asyncio.get_running_loop()
    blok = frame * max(1, 8192 // len(frame))
    verzonden = [0]

    async def een():
        while True:
            try:
                s = await verbind(p.poort, computer(2), ontvangbuffer=4096)
                await lus.sock_sendall(s, handdruk(p.poort))
                await lus.sock_sendall(s, begin)
                while True:
                    await lus.sock_sendall(s, blok)
                    verzonden[0] += len(blok)
            except (OSError, asyncio.TimeoutError):
                await asyncio.sleep(0.1)

    await gedurende(meting, DUUR, *(een() for _ in range(4)))
    bezig = meting.cpu()
    print(f'  {verzonden[0] / 1e6:.0f} MB sent; the program took {bezig * 100:.0f} % of a core')
    return bezig


async def pings(p, meting):
    """Pings of 125 bytes, as fast as the program takes them, never reading the pongs."""
    await _vloed_van_frames(p, meting, b'', clientframe(9, b'p' * 125))
    return []


async def lege_vervolgframes(p, meting):
    """A text message begun and never ended: empty continuation frames, endlessly. The
    program may not spend more than a quarter of a core on it."""
    bezig = await _vloed_van_frames(p, meting, clientframe(1, b'', fin=False),
                                    clientframe(0, b'', fin=False))
    if bezig > BEZIG:
        return [f'the program took {bezig * 100:.0f} % of a core (at most {BEZIG * 100:.0f})']
    return []


async def handdrukken(p, meting):
    """Handshakes, 200 at once, each closed as soon as it is sent, 2000 a round, round
    after round."""
    gedaan = [0]

    async def een():
        try:
            s = await verbind(p.poort, computer(2))
        except (OSError, asyncio.TimeoutError):
            return
        try:
            s.send(handdruk(p.poort))
        except OSError:
            pass
        # At once, with a reset rather than a farewell.
        s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
        s.close()
        gedaan[0] += 1

    async def rondes():
        while True:
            for _ in range(10):
                await asyncio.gather(*(een() for _ in range(200)))
            await asyncio.sleep(0.1)
    await gedurende(meting, DUUR, rondes())
    status, _t, _d = await vraag(p.poort, computer(3), b'GET /stand HTTP/1.1\r\nHost: x\r\n\r\n')
    print(f'  {gedaan[0]} handshakes closed at once')
    return [] if status == 200 else [f'the state was not answered after them: {status}']


async def slechte_upgrade(p, meting):
    """Handshakes that are none, five a second: each is answered 400 or 426 at once."""
    soorten = {
        'no Connection: Upgrade': handdruk(p.poort).replace(b'Connection: Upgrade\r\n', b''),
        'no key': re.sub(rb'Sec-WebSocket-Key: [^\r]*\r\n', b'', handdruk(p.poort)),
        'version 7': handdruk(p.poort).replace(b'Version: 13', b'Version: 7'),
    }
    uitkomst = []
    taken = []

    async def een(naam, verzoek):
        status, tijd, _d = await vraag(p.poort, computer(2), verzoek, tijd=12)
        uitkomst.append((naam, status, tijd))

    async def stroom():
        while True:
            for naam, verzoek in soorten.items():
                taken.append(asyncio.create_task(een(naam, verzoek)))
                await asyncio.sleep(0.2)

    await gedurende(meting, DUUR, stroom())
    # Those still under way are given their time to answer.
    await asyncio.gather(*taken)
    fouten = []
    for naam in soorten:
        eigen = [(s, t) for n, s, t in uitkomst if n == naam]
        mis = [(s, t) for s, t in eigen if s not in (400, 426) or t > DIRECT]
        if mis or not eigen:
            s, t = max(mis, key=lambda m: m[1], default=(None, 0))
            wat = f'{s} after {t:.1f} s' if s else f'no answer, closed after {t:.1f} s'
            fouten.append(f'{naam}: {len(mis)} of {len(eigen)} not answered 400 or 426 within '
                          f'{DIRECT:.0f} s (the slowest: {wat})')
    print(f'  {len(uitkomst)} bad upgrades, the slowest answered after '
          f'{max((t for _n, _s, t in uitkomst), default=0):.2f} s')
    return fouten


# The attacks, each on a program of its own: its name, whether the program has a code, the
# attack. Those on the code wait the lock-out's minute and run beside the others.
ATTACKS = [
    ('pijplijn', False, pijplijn),
    ('codes_van_velen', True, codes_van_velen),
    ('gedeeld_adres', True, gedeeld_adres),
    ('een_adres_alle_kijkers', False, een_adres_alle_kijkers),
    ('volle_vijver', False, volle_vijver),
    ('pings', False, pings),
    ('lege_vervolgframes', False, lege_vervolgframes),
    ('handdrukken', False, handdrukken),
    ('slechte_upgrade', False, slechte_upgrade),
]


async def aanval(naam, code, doe):
    p = Programma(naam, code)
    try:
        await p.begin()
        eerlijk = Pagina(p.poort, computer(200))
        if not await eerlijk.begin():
            raise Fout(f'the honest page was turned away: "{eerlijk.reden}"')
        # The beat before the attack: three ticks.
        while len(eerlijk.standen()) < 4 and not eerlijk.dicht:
            eerlijk.nieuw.clear()
            await asyncio.wait_for(eerlijk.nieuw.wait(), GEDULD)
        meting = Meting(p, eerlijk)
        print(f'{naam}: begins', flush=True)
        fouten = await doe(p, meting)
        fouten += await meting.klaar()
        print(f'{naam}: {meting.samenvatting()}', flush=True)
        await eerlijk.sluit()
    except Fout as f:
        fouten = [str(f)]
    finally:
        status = await p.stop()
    # A sanitizer's report ends it otherwise, at its end or before.
    if status != 0:
        fouten.append(f'the program ended with status {status}: '
                      + ' | '.join(p.regels()[-3:])[:300])
    return naam, fouten


async def alles(namen):
    gekozen = [a for a in ATTACKS if not namen or a[0] in namen]
    naast = [asyncio.create_task(aanval(*a)) for a in gekozen if a[1]]
    uitkomst = []
    for a in gekozen:
        if not a[1]:
            uitkomst.append(await aanval(*a))
    uitkomst += await asyncio.gather(*naast)
    print('not tried: wrong codes from many addresses of one IPv6 network of /64, which '
          'the loopback (::1 alone) cannot give')
    mis = 0
    for naam, fouten in uitkomst:
        print(f'{"FAIL" if fouten else "PASS"} {naam}' + ''.join(f'\n  {f}' for f in fouten))
        mis += bool(fouten)
    return mis


def main():
    global KLOK, MAP, DUUR
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    MAP = os.path.realpath(sys.argv[1])
    KLOK = os.path.join(MAP, 'klok')
    DUUR = float(sys.argv[2])
    namen = sys.argv[3:]
    onbekend = set(namen) - {a[0] for a in ATTACKS}
    if onbekend:
        sys.exit(f'unknown attacks: {" ".join(sorted(onbekend))}')
    # Thousands of connections at once.
    _zacht, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    sys.exit(1 if asyncio.run(alles(namen)) else 0)


if __name__ == '__main__':
    main()
