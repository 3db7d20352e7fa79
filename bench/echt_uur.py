#!/usr/bin/python3
"""The helpers of echt_uur.sh: a recorder of the signals, a sampler of the program's
memory and processor time, and the report.

  echt_uur.py tonen < raw s16le mono 48 kHz        the signals heard, one line each
  echt_uur.py proces PID                           a sample every 10 s until PID ends
  echt_uur.py verslag FOLDER SCREEN_HEIGHT R W C LW LC
                                                   the report from what was recorded

Every moment is CLOCK_MONOTONIC in nanoseconds, the clock the program's timers run on.
"""

import array
import os
import statistics
import sys
import time

RATE = 48000


def tonen():
    """Each sound on the line: its first sample, its length in samples, and when the
    block that held its first sample was read (monotonic ns, with that block's first
    sample). A sound ends after 50 ms of silence, so the tones of one signal are one."""
    drempel = 1000  # of 32767: far above the null sink's silence, far below a tone
    stilte = RATE // 20
    blok = 480  # 10 ms
    index = 0
    begin = -1
    laatst = -1
    ontvangen = (0, 0)
    invoer = sys.stdin.buffer
    while True:
        data = invoer.read(blok * 2)
        if not data:
            break
        nu = time.monotonic_ns()
        a = array.array('h')
        a.frombytes(data[: len(data) // 2 * 2])
        if max(a) > drempel or -min(a) > drempel:
            for i, s in enumerate(a):
                if s > drempel or -s > drempel:
                    if begin < 0:
                        begin = index + i
                        ontvangen = (nu, index)
                    laatst = index + i
        if begin >= 0 and index + len(a) - laatst > stilte:
            print(begin, laatst + 1 - begin, ontvangen[0], ontvangen[1], flush=True)
            begin = -1
        index += len(a)


def lees_proces(pid):
    with open(f'/proc/{pid}/status') as f:
        rss = next(int(r.split()[1]) for r in f if r.startswith('VmRSS:'))
    loop = 0
    for taak in os.listdir(f'/proc/{pid}/task'):
        try:
            with open(f'/proc/{pid}/task/{taak}/schedstat') as f:
                loop += int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return rss, loop


def proces(pid):
    """monotonic ns, resident memory in KiB, processor time of all threads in ns."""
    while True:
        try:
            rss, loop = lees_proces(pid)
        except (OSError, StopIteration):
            return
        print(time.monotonic_ns(), rss, loop, flush=True)
        time.sleep(10)


def regels(pad):
    with open(pad) as f:
        return [[int(v) for v in r.split()] for r in f if r.strip()]


def verslag(map_, hoogte, r, w, c, lw, lc):
    s = 1_000_000_000
    ms = 1_000_000
    knop = regels(os.path.join(map_, 'start.txt'))[0][0]
    einde = regels(os.path.join(map_, 'einde.txt'))[0][0]

    # What the large display drew: rectangles in the top half, grouped into one change per
    # repaint (the parts of one repaint arrive within a few ms).
    veranderingen = []
    for t, _x, y, _b, _h in regels(os.path.join(map_, 'scherm.txt')):
        if y >= hoogte // 2 or t < knop or t > einde:
            continue
        if veranderingen and t - veranderingen[-1][1] < 20 * ms:
            veranderingen[-1][1] = t
        else:
            veranderingen.append([t, t])
    gezien = [v[0] for v in veranderingen]
    if not gezien:
        sys.exit('the display never changed after Start')

    # The state table's timeline from the first display change (Start): a round shows
    # r:00, then one change a second; the warning tick's colour follows its signal; the
    # tick after 00:00 is not seen, the changeover shows once the signal has sounded; and
    # so on. Nominal times leave out everything but the ticks and the signals' length.
    verwacht = []  # (nominal ns, kind, tick number in its countdown)
    t = gezien[0]
    verwacht.append((t, 'start', 0))
    while t < einde:
        for k in range(1, r * 60 + 1):
            verwacht.append((t + k * s, 'tik', k))
            if k == (r - w) * 60 and w < r:
                verwacht.append((t + k * s + lw * ms, 'kleur', k))
        t += (r * 60 + 1) * s + lc * ms
        verwacht.append((t, 'wissel', 0))
        for k in range(1, c * 60 + 1):
            verwacht.append((t + k * s, 'tik', k))
        t += (c * 60 + 1) * s + lc * ms
        verwacht.append((t, 'start', 0))

    # Each expected change is matched to the first one seen near it, allowing for the
    # drift so far.
    afwijking = []  # (nominal, seen - nominal, kind)
    drift = 0
    i = 0
    gemist = 0
    for nominaal, soort, _k in verwacht:
        if nominaal + drift > einde - 2 * s:
            break
        while i < len(gezien) and gezien[i] < nominaal + drift - 300 * ms:
            i += 1
        if i < len(gezien) and abs(gezien[i] - (nominaal + drift)) <= 300 * ms:
            afwijking.append((nominaal, gezien[i] - nominaal, soort))
            if soort != 'kleur':
                drift = gezien[i] - nominaal
            i += 1
        else:
            gemist += 1
    tikken = [(n, a) for n, a, soort in afwijking if soort == 'tik']
    # Changes seen within the timeline that it has no place for.
    laatste = max(n + a for n, a, _soort in afwijking)
    overig = sum(1 for t in gezien if t <= laatste) - len(afwijking)
    duur = (tikken[-1][0] - tikken[0][0]) / s
    # Where the clock stood against the timeline at the start: the median of the first
    # round's ticks (a single tick may come late).
    eerste_ronde = []
    for _n, a, soort in afwijking[1:]:
        if soort != 'tik' and soort != 'kleur':
            break
        if soort == 'tik':
            eerste_ronde.append(a)
    eerste = statistics.median(eerste_ronde)
    print(f'over {duur / 60:.1f} minutes: {len(tikken)} countdown ticks seen, '
          f'{gemist} expected changes missing, {overig} changes not in the timeline')
    print(f'drift of the last tick against the first round, beyond the signals\' length: '
          f'{(tikken[-1][1] - eerste) / ms:+.2f} ms')
    grootste = max(tikken, key=lambda x: abs(x[1] - eerste))
    print(f'largest drift of any tick: {(grootste[1] - eerste) / ms:+.2f} ms, '
          f'at minute {(grootste[0] - tikken[0][0]) / s / 60:.1f}')
    # Off its second: a tick against the second its own timer run gives it (the timer
    # restarts after every changeover signal).
    runs = []
    for n, a, soort in afwijking:
        if soort in ('start', 'wissel'):
            runs.append([])
        elif soort == 'tik' and runs:
            runs[-1].append(a)
    naast = sorted(abs(a - statistics.median(run)) for run in runs if run for a in run)
    print(f'off its second within its timer run: median {naast[len(naast) // 2] / ms:.2f} ms, '
          f'99th percentile {naast[int(len(naast) * 0.99)] / ms:.2f} ms, '
          f'largest {naast[-1] / ms:.2f} ms')
    print(f'off its second against the first round: largest '
          f'{max(abs(a - eerste) for _n, a in tikken) / ms:.2f} ms')
    kleur = [a - eerste for _n, a, soort in afwijking if soort == 'kleur']
    if kleur:
        print(f'warning colour after its tick, beyond the signal: median '
              f'{statistics.median(kleur) / ms:+.1f} ms')

    # The signals as the sink played them.
    tonen_ = regels(os.path.join(map_, 'tonen.txt'))
    if tonen_:
        lengtes = sorted({round(l * 1000 / RATE) for _b, l, _t, _i in tonen_})
        print(f'{len(tonen_)} signals heard, lengths {lengtes} ms')
        # The sink's clock against the monotonic clock: when a block was read against how
        # many samples came before it.
        eerst, laatst = tonen_[0], tonen_[-1]
        gelopen = (laatst[2] - eerst[2]) / s
        gespeeld = (laatst[3] - eerst[3]) / RATE
        print(f'sink clock over {gelopen / 60:.1f} minutes: '
              f'{(gespeeld - gelopen) * 1000:+.1f} ms against the monotonic clock')
        # Cycle by cycle from the onsets, counted in the sink's samples.
        per_cyclus = 3 if w < r else 2
        cyclus = (r * 60 + 1 + c * 60 + 1) * 1000 + 2 * lc
        begin = [b for b, _l, _t, _i in tonen_]
        if len(begin) > per_cyclus:
            n = (len(begin) - 1) // per_cyclus
            gemeten = (begin[n * per_cyclus] - begin[0]) * 1000 / RATE
            print(f'onsets: {n} cycles in {gemeten / 1000:.3f} s of sink time, '
                  f'{gemeten - n * cyclus:+.2f} ms against {n} x {cyclus} ms')

    # Memory and processor time, from the first sample after Start to the last.
    proces_ = [p for p in regels(os.path.join(map_, 'proces.txt')) if p[0] >= knop]
    if len(proces_) >= 2:
        a, b = proces_[0], proces_[-1]
        print(f'resident memory: {a[1] / 1024:.1f} MiB after Start, {b[1] / 1024:.1f} MiB at '
              f'the end ({(b[1] - a[1]) / 1024:+.2f} MiB), largest '
              f'{max(p[1] for p in proces_) / 1024:.1f} MiB')
        # The display keeps the glyphs of one colour at a time, so memory rises and falls
        # within a cycle; growth shows in the range of whole cycles, first against last.
        cyclus = ((r * 60 + 1 + c * 60 + 1) * 1000 + 2 * lc) * ms
        hele = int((b[0] - a[0]) // cyclus)
        if hele >= 2:
            def bereik(i):
                waarden = [p[1] for p in proces_ if 0 <= p[0] - a[0] - i * cyclus < cyclus]
                return min(waarden) / 1024, max(waarden) / 1024
            eerst, laatst = bereik(0), bereik(hele - 1)
            print(f'resident memory over cycle 1: {eerst[0]:.1f} to {eerst[1]:.1f} MiB; over '
                  f'cycle {hele}: {laatst[0]:.1f} to {laatst[1]:.1f} MiB '
                  f'(largest {laatst[1] - eerst[1]:+.2f} MiB, least {laatst[0] - eerst[0]:+.2f} MiB)')
        seconden = (b[0] - a[0]) / s
        print(f'processor time: {(b[2] - a[2]) / ms:.0f} ms over {seconden:.0f} s, '
              f'{(b[2] - a[2]) / ms / seconden:.3f} ms a second (a countdown tick and the header\'s)')


if __name__ == '__main__':
    opdracht = sys.argv[1] if len(sys.argv) > 1 else ''
    if opdracht == 'tonen':
        tonen()
    elif opdracht == 'proces' and len(sys.argv) == 3:
        proces(int(sys.argv[2]))
    elif opdracht == 'verslag' and len(sys.argv) == 9:
        verslag(sys.argv[2], *(int(v) for v in sys.argv[3:]))
    else:
        sys.exit(__doc__)
