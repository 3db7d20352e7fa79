#!/usr/bin/python3
"""The helpers of web_last.sh: many pages following the clock at once, and the report.

  web_last.py kijkers PORT N SECONDS OUT   N pages on ws://127.0.0.1:PORT/ws for SECONDS;
                                           each state a page gets, one line in OUT:
                                           "page ns tekst kleur"
  web_last.py proces PID                   a sample every 10 s until PID ends: ns, resident
                                           KiB, processor ns (all threads), user and
                                           system time in ms, and the processor ns of the
                                           web server's thread (klok-web)
  web_last.py verslag FOLDER               the report from what was recorded

Every moment is CLOCK_MONOTONIC in nanoseconds, the clock of the X server's watcher too.
"""

import asyncio
import json
import os
import re
import statistics
import sys
import time

import websockets

import echt_uur

MS = 1_000_000
S = 1_000_000_000


async def kijker(nummer, poort, einde, regels, open_):
    oorsprong = f'http://127.0.0.1:{poort}'
    # A connection turned away (too many at once from this address) is tried again.
    while time.monotonic_ns() < einde:
        try:
            # 16 pages a computer at most: the pages come from 127.0.0.2 and on.
            async with websockets.connect(f'ws://127.0.0.1:{poort}/ws', origin=oorsprong,
                                          ping_interval=None, max_queue=None,
                                          local_addr=(f'127.0.0.{2 + nummer // 16}', 0)) as ws:
                open_.add(nummer)
                while True:
                    rest = (einde - time.monotonic_ns()) / S
                    if rest <= 0:
                        return
                    try:
                        b = await asyncio.wait_for(ws.recv(), rest)
                    except asyncio.TimeoutError:
                        return
                    nu = time.monotonic_ns()
                    if b.startswith('{"stand"'):
                        s = json.loads(b)['stand']
                        regels.append(f'{nummer} {nu} {s["tekst"]} {s["kleur"]}\n')
        except (OSError, websockets.WebSocketException):
            open_.discard(nummer)
            await asyncio.sleep(0.2)


async def kijkers(poort, n, seconden, uit):
    einde = time.monotonic_ns() + int(seconden * S)
    regels = []
    open_ = set()
    taken = []
    # Ten at a time, as a room full of screens comes, not all in one instant.
    for i in range(n):
        taken.append(asyncio.create_task(kijker(i, poort, einde, regels, open_)))
        if i % 10 == 9:
            await asyncio.sleep(0.2)
    while len(open_) < n and time.monotonic_ns() < einde:
        await asyncio.sleep(0.1)
    print(f'{len(open_)} pages follow the clock', flush=True)
    with open(uit + '.open', 'w') as f:
        f.write(f'{time.monotonic_ns()} {len(open_)}\n')
    await asyncio.gather(*taken)
    with open(uit, 'w') as f:
        f.writelines(regels)


def proces(pid):
    tik = os.sysconf('SC_CLK_TCK')
    while True:
        try:
            rss, loop = echt_uur.lees_proces(pid)
            with open(f'/proc/{pid}/stat') as f:
                velden = f.read().rsplit(')', 1)[1].split()
            gebruiker, systeem = int(velden[11]) * 1000 // tik, int(velden[12]) * 1000 // tik
        except (OSError, StopIteration):
            return
        # The web server's own thread, apart from the window's.
        server = 0
        try:
            for taak in os.listdir(f'/proc/{pid}/task'):
                with open(f'/proc/{pid}/task/{taak}/comm') as f:
                    if f.read().strip() != 'klok-web':
                        continue
                with open(f'/proc/{pid}/task/{taak}/schedstat') as f:
                    server = int(f.read().split()[0])
        except OSError:
            pass
        print(time.monotonic_ns(), rss, loop, gebruiker, systeem, server, flush=True)
        time.sleep(10)


def regels(pad):
    with open(pad) as f:
        return [r.split() for r in f if r.strip()]


def verslag(map_):
    fasen = {naam: int(t) for naam, t in regels(os.path.join(map_, 'fasen.txt'))}
    # The large display's repaints: tall rectangles, one change per repaint.
    scherm = []
    for t, _x, _y, _b, h in regels(os.path.join(map_, 'scherm.txt')):
        t, h = int(t), int(h)
        if h < 150 or h > 900:
            continue
        if scherm and t - scherm[-1][1] < 20 * MS:
            scherm[-1][1] = t
        else:
            scherm.append([t, t])
    scherm = [s for s, _e in scherm]

    # Every page, every tick while all of them followed the clock.
    volgen = int(regels(os.path.join(map_, 'kijkers.txt.open'))[0][0])
    klaar = fasen['kijkers_uit'] - 2 * S
    ticks = [s for s in scherm if volgen + S <= s <= klaar]
    per_kijker = {}
    for nummer, t, tekst, _kleur in regels(os.path.join(map_, 'kijkers.txt')):
        per_kijker.setdefault(int(nummer), []).append((int(t), tekst))
    n = len(per_kijker)
    vertraging = []
    gemist = 0
    for nummer, lijst in per_kijker.items():
        tijden = sorted(t for t, _w in lijst)
        j = 0
        for s in ticks:
            while j < len(tijden) and tijden[j] < s - 50 * MS:
                j += 1
            if j < len(tijden) and tijden[j] <= s + 1000 * MS:
                vertraging.append((tijden[j] - s) / MS)
            else:
                gemist += 1
    vertraging.sort()
    te_laat = sum(1 for v in vertraging if v > 100)
    print(f'{n} pages, {len(ticks)} ticks of the display over '
          f'{(ticks[-1] - ticks[0]) / S / 60:.1f} minutes while all of them followed it')
    print(f'deliveries: {len(vertraging)} of {len(ticks) * n}, {gemist} missing, '
          f'{te_laat} more than 100 ms after the display')
    print(f'page after display: median {statistics.median(vertraging):.1f} ms, '
          f'99th percentile {vertraging[int(len(vertraging) * 0.99)]:.1f} ms, '
          f'99.9th {vertraging[int(len(vertraging) * 0.999)]:.1f} ms, '
          f'largest {vertraging[-1]:.1f} ms, least {vertraging[0]:.1f} ms')

    # Processor time per countdown second and resident memory, stretch by stretch.
    proces = [[int(v) for v in r] for r in regels(os.path.join(map_, 'proces.txt'))]

    def stuk(van, tot):
        p = [x for x in proces if van <= x[0] <= tot]
        if len(p) < 2:
            return None
        a, b = p[0], p[-1]
        sec = (b[0] - a[0]) / S
        return ((b[2] - a[2]) / MS / sec, a[1] / 1024, b[1] / 1024,
                min(x[1] for x in p) / 1024, max(x[1] for x in p) / 1024, sec,
                (b[3] - a[3]) / sec, (b[4] - a[4]) / sec,
                (b[5] - a[5]) / MS / sec if len(a) > 5 else float('nan'))

    stukken = [('without pages, before', fasen['start'] + 10 * S, fasen['kijkers_aan']),
               (f'with {n} pages', volgen + 10 * S, fasen['kijkers_uit']),
               ('without pages, after', fasen['kijkers_uit'] + 10 * S, fasen['einde'])]
    uitkomst = {}
    for naam, van, tot in stukken:
        u = stuk(van, tot)
        if u:
            uitkomst[naam] = u
            print(f'{naam}: {u[0]:.3f} ms of processor time a second over {u[5]:.0f} s '
                  f'(user {u[6]:.2f}, system {u[7]:.2f}; the server\'s thread {u[8]:.2f} ms); '
                  f'resident {u[1]:.1f} MiB at the '
                  f'start, {u[2]:.1f} MiB at the end (least {u[3]:.1f}, most {u[4]:.1f})')
    voor = uitkomst.get('without pages, before')
    met = uitkomst.get(f'with {n} pages')
    if voor and met:
        print(f'processor time a second: {met[0] - voor[0]:+.3f} ms with the pages '
              f'(user {met[6] - voor[6]:+.2f} ms, system {met[7] - voor[7]:+.2f} ms; the '
              f'server\'s thread {met[8] - voor[8]:+.2f} ms)')
    # The server's thread against the floor of the same run: a send of 200 bytes to each
    # of as many readers waiting in epoll, once a second.
    vloer = os.path.join(map_, 'vloer.txt')
    if voor and met and os.path.exists(vloer):
        with open(vloer) as f:
            regel = f.read().strip()
        gebruiker, systeem = (float(x) for x in re.findall(r'([0-9.]+) us', regel))
        vloer_ms = (gebruiker + systeem) * n / 1000
        print(f'the floor: {regel}; {vloer_ms:.2f} ms a second for {n} pages')
        print(f'the server\'s thread with the pages: {met[8] - voor[8]:+.2f} ms a second, '
              f'{(met[8] - voor[8]) / vloer_ms:.2f} times the floor')
    if met:
        # Flat: the first and the last minute with the pages.
        p = [x for x in proces if volgen + 10 * S <= x[0] <= fasen['kijkers_uit']]
        eerst = [x[1] for x in p if x[0] <= p[0][0] + 60 * S]
        laatst = [x[1] for x in p if x[0] >= p[-1][0] - 60 * S]
        print(f'resident memory with the pages: first minute {statistics.mean(eerst) / 1024:.2f} '
              f'MiB, last minute {statistics.mean(laatst) / 1024:.2f} MiB '
              f'({(statistics.mean(laatst) - statistics.mean(eerst)) / 1024:+.2f} MiB)')


if __name__ == '__main__':
    a = sys.argv[1:]
    if a[:1] == ['kijkers'] and len(a) == 5:
        asyncio.run(kijkers(int(a[1]), int(a[2]), float(a[3]), a[4]))
    elif a[:1] == ['proces'] and len(a) == 2:
        proces(int(a[1]))
    elif a[:1] == ['verslag'] and len(a) == 2:
        verslag(a[1])
    else:
        sys.exit(__doc__)
