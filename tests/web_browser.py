#!/usr/bin/python3
"""A headless Chromium, driven over its DevTools protocol, looking at the clock's page.

  web_browser.py open    FOLDER URL SHOT   open the page, record each change of its digits,
                                           wait for them, take a screenshot
  web_browser.py wacht   FOLDER WHAT       wait until the page shows WHAT: "verbroken" (lost,
                                           digits grey) or "heel" (whole again, digits shown)
  web_browser.py sluit   FOLDER            close Chromium
  web_browser.py status  FOLDER URL WORD   wait until the page shows a status line; it
                                           must be the clock's own (URL/stand) and say WORD
  web_browser.py woord   FOLDER URL WORD   wait until the page shows the state's word, the
                                           clock's own (URL/stand) and WORD; its capitals
                                           at least 8 % of the window's height, the digits
                                           at least 70 % of its width
  web_browser.py log     FOLDER OUT        the page's record of changes, each on the
                                           monotonic clock: "ns kind value"
  web_browser.py vergelijk LOG SCHERM HOOGTE MS
                                           the page's changes against the program's display
                                           as the X server saw it drawn

FOLDER is Chromium's user data folder, where it says which port it listens on. Every
moment is CLOCK_MONOTONIC in nanoseconds, the clock of the X server's watcher too.
"""

import asyncio
import base64
import json
import os
import re
import statistics
import sys
import time
import urllib.request

import websockets

GEDULD = 60  # seconds: the most any wait takes before it gives up

# Runs in the page before its own script: notes when the digits' text or colour change
# (as the page's own script sets them) and when the next frame after that is drawn.
OPNAME = r"""
window.__klok = [];
document.addEventListener('DOMContentLoaded', () => {
  const c = document.getElementById('cijfers');
  let tekst = c.textContent, kleur = c.style.color;
  new MutationObserver(() => {
    const nu = performance.now();
    if (c.textContent !== tekst) {
      tekst = c.textContent;
      window.__klok.push([nu, 't', tekst]);
      requestAnimationFrame((f) => window.__klok.push([f, 'f', tekst]));
    }
    if (c.style.color !== kleur) {
      kleur = c.style.color;
      window.__klok.push([nu, 'c', kleur]);
    }
  }).observe(c, {childList: true, characterData: true, subtree: true, attributes: true});
});
"""


def fout(tekst):
    print(f'FAIL: {tekst}', file=sys.stderr)
    sys.exit(1)


class Pagina:
    def __init__(self, ws):
        self.ws = ws
        self.volgend = 0
        self.gebeurtenissen = []

    @classmethod
    async def van(cls, map_):
        poort = None
        for _ in range(GEDULD * 10):
            try:
                with open(os.path.join(map_, 'DevToolsActivePort')) as f:
                    poort = int(f.readline())
                break
            except (OSError, ValueError):
                await asyncio.sleep(0.1)
        if poort is None:
            fout('Chromium never said where its DevTools listen')
        with urllib.request.urlopen(f'http://127.0.0.1:{poort}/json/list') as r:
            doelen = [d for d in json.load(r) if d.get('type') == 'page']
        if not doelen:
            fout('Chromium has no page')
        ws = await websockets.connect(doelen[0]['webSocketDebuggerUrl'], max_size=None)
        return cls(ws)

    async def vraag(self, methode, **params):
        self.volgend += 1
        nummer = self.volgend
        await self.ws.send(json.dumps({'id': nummer, 'method': methode, 'params': params}))
        while True:
            b = json.loads(await self.ws.recv())
            if b.get('id') == nummer:
                if 'error' in b:
                    fout(f'{methode}: {b["error"]}')
                return b.get('result', {})
            self.gebeurtenissen.append(b)

    async def js(self, expressie):
        r = await self.vraag('Runtime.evaluate', expression=expressie, returnByValue=True)
        return r.get('result', {}).get('value')

    async def wacht(self, expressie, wat):
        eind = time.monotonic() + GEDULD
        while time.monotonic() < eind:
            if await self.js(expressie):
                return
            await asyncio.sleep(0.1)
        fout(f'waited {GEDULD} s in vain until {wat}')

    def overtredingen(self):
        """What the browser refused or reported as an error on the page."""
        uit = []
        for b in self.gebeurtenissen:
            if b.get('method') == 'Log.entryAdded':
                e = b['params']['entry']
                if e.get('level') == 'error' or 'Content Security Policy' in e.get('text', ''):
                    uit.append(e.get('text', ''))
            elif b.get('method') == 'Runtime.exceptionThrown':
                uit.append(json.dumps(b['params']['exceptionDetails'])[:300])
        return uit


async def open_(map_, url, foto):
    p = await Pagina.van(map_)
    await p.vraag('Page.enable')
    await p.vraag('Runtime.enable')
    await p.vraag('Log.enable')
    await p.vraag('Page.addScriptToEvaluateOnNewDocument', source=OPNAME)
    await p.vraag('Page.navigate', url=url)
    await p.wacht(r"/^\d\d:\d\d(:\d\d)?$/.test(document.getElementById('cijfers').textContent)"
                  r" && !document.body.classList.contains('verbroken')", 'the page shows the clock')
    # The digits fitted to the window, and drawn.
    await asyncio.sleep(1)
    r = await p.vraag('Page.captureScreenshot', format='png')
    with open(foto, 'wb') as f:
        f.write(base64.b64decode(r['data']))
    grootte = await p.js("(() => { const r = document.getElementById('cijfers')"
                         ".getBoundingClientRect(); return [r.width, r.height,"
                         " innerWidth, innerHeight]; })()")
    print(f'the digits take {grootte[0]:.0f} x {grootte[1]:.0f} of a page of '
          f'{grootte[2]} x {grootte[3]}')
    if grootte[0] < 0.6 * grootte[2] and grootte[1] < 0.6 * grootte[3]:
        fout(f'the digits are small on the page: {grootte}')
    fouten = p.overtredingen()
    if fouten:
        fout('the browser reported: ' + ' | '.join(fouten))
    await p.ws.close()


async def wacht(map_, wat):
    p = await Pagina.van(map_)
    if wat == 'verbroken':
        await p.wacht("document.body.classList.contains('verbroken')"
                      " && !document.getElementById('verbinding').hidden"
                      " && getComputedStyle(document.getElementById('cijfers')).color"
                      " === 'rgb(158, 158, 158)'", 'the page says the connection is lost')
        print('the page says: ' + await p.js("document.getElementById('verbinding').textContent"))
    else:
        await p.wacht("!document.body.classList.contains('verbroken')"
                      " && document.getElementById('verbinding').hidden"
                      r" && /^\d\d:\d\d(:\d\d)?$/.test(document.getElementById('cijfers')"
                      ".textContent)", 'the page shows the clock again')
        print('the page shows ' + await p.js("document.getElementById('cijfers').textContent"))
    await p.ws.close()


async def status(map_, url):
    """The page's status line is the one the clock publishes, word for word."""
    p = await Pagina.van(map_)
    await p.wacht("document.getElementById('status').textContent !== ''",
                  'the page shows a status line')
    # The two are read one after the other; a change between them is tried again.
    for _ in range(5):
        op_pagina = await p.js("document.getElementById('status').textContent")
        with urllib.request.urlopen(url.rstrip('/') + '/stand') as r:
            van_klok = json.load(r)['status']
        if op_pagina == van_klok:
            break
        await asyncio.sleep(0.3)
    else:
        fout(f'the page says "{op_pagina}" under its digits, the clock "{van_klok}"')
    print(f'the status line on the page: {op_pagina}')
    await p.ws.close()
    return op_pagina


# The word's letters, as the browser draws them in the word's own font: the height of
# their ink, the window's height, and the digits' width and the window's width.
MAAT = r"""
(() => {
  const w = document.getElementById('woord');
  const s = getComputedStyle(w);
  const c = document.createElement('canvas').getContext('2d');
  c.font = `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
  const m = c.measureText(w.textContent);
  const r = document.createRange();
  r.selectNodeContents(document.getElementById('cijfers'));
  return [m.actualBoundingBoxAscent + m.actualBoundingBoxDescent, innerHeight,
          r.getBoundingClientRect().width, innerWidth];
})()
"""


async def woord(map_, url, verwacht):
    """The page's large word is the clock's, and reads from the back of the room."""
    p = await Pagina.van(map_)
    await p.wacht(f"document.getElementById('woord').textContent === {json.dumps(verwacht)}",
                  f'the page shows "{verwacht}"')
    with urllib.request.urlopen(url.rstrip('/') + '/stand') as r:
        van_klok = json.load(r)['woord']
    if van_klok != verwacht:
        fout(f'the page says "{verwacht}", the clock "{van_klok}"')
    letters, hoogte, cijfers, breedte = await p.js(MAAT)
    print(f'the word on the page: {verwacht}, {letters:.0f} px of {hoogte} high '
          f'({100 * letters / hoogte:.1f} %), the digits {cijfers:.0f} px of {breedte} wide '
          f'({100 * cijfers / breedte:.0f} %)')
    if letters < 0.08 * hoogte:
        fout(f'the word is {letters:.0f} px high, less than 8 % of {hoogte}')
    if cijfers < 0.7 * breedte:
        fout(f'the digits are {cijfers:.0f} px wide, less than 70 % of {breedte}')
    await p.ws.close()


async def sluit(map_):
    """Chromium closed as a user closes it, so that it takes its helpers along."""
    try:
        with open(os.path.join(map_, 'DevToolsActivePort')) as f:
            poort, pad = int(f.readline()), f.readline().strip()
        async with websockets.connect(f'ws://127.0.0.1:{poort}{pad}', max_size=None) as ws:
            await ws.send(json.dumps({'id': 1, 'method': 'Browser.close'}))
            await asyncio.wait_for(ws.recv(), 5)
    except (OSError, ValueError, asyncio.TimeoutError, websockets.WebSocketException):
        pass


async def log(map_, uit):
    p = await Pagina.van(map_)
    # performance.now() against the monotonic clock: the closest of many round trips.
    beste = None
    for _ in range(50):
        t0 = time.monotonic_ns()
        nu = await p.js('performance.now()')
        t1 = time.monotonic_ns()
        if beste is None or t1 - t0 < beste[0]:
            beste = (t1 - t0, (t0 + t1) // 2 - int(nu * 1e6))
    rondgang, verschil = beste
    regels = await p.js('window.__klok')
    with open(uit, 'w') as f:
        for t, soort, waarde in regels:
            f.write(f'{int(t * 1e6) + verschil} {soort} {waarde}\n')
    print(f'{len(regels)} changes on the page; its clock read to within '
          f'{rondgang / 2e6:.2f} ms')
    await p.ws.close()


def vergelijk(logpad, schermpad, hoogte, grens):
    ms = 1_000_000
    pagina = []
    frames = {}
    with open(logpad) as f:
        for r in f:
            t, soort, waarde = r.rstrip('\n').split(' ', 2)
            if soort == 'f':
                frames.setdefault(waarde, []).append(int(t))
            else:
                pagina.append((int(t), soort, waarde))
    # The large display's repaints: rectangles as tall as its digits but not the whole
    # window (the window manager may have it drawn afresh), one change per repaint (its
    # parts come within a few ms).
    scherm = []
    with open(schermpad) as f:
        for r in f:
            t, _x, _y, _b, h = (int(v) for v in r.split())
            if h < hoogte or h > 6 * hoogte:
                continue
            if scherm and t - scherm[-1][1] < 20 * ms:
                scherm[-1][1] = t
            else:
                scherm.append([t, t])
    # From Start on: the first text of a countdown on the page. Before it the page showed
    # what it found when it opened, and the time of day.
    begin = next((t for t, s, w in pagina if s == 't' and re.fullmatch(r'-?\d\d+:\d\d', w)), None)
    if begin is None or not scherm:
        fout(f'nothing to compare: {len(pagina)} changes on the page, {len(scherm)} on the display')
    pagina = [p for p in pagina if p[0] >= begin]
    scherm = [s for s in scherm if s[0] >= begin - 100 * ms and s[0] <= pagina[-1][0] + 5 * ms]

    # Each change on the page against the display's repaint nearest to it. On a busy
    # machine the X server may draw the program's repaint after the page has the news.
    vertraging = []
    for t, soort, waarde in pagina:
        naast = min(scherm, key=lambda s: abs(t - s[0]))[0]
        vertraging.append(((t - naast) / ms, soort, waarde, t))
    laat = [v for v in vertraging if v[0] > grens]
    if laat:
        fout(f'{len(laat)} changes on the page more than {grens} ms after the display: '
             + ', '.join(f'{w} {v:.1f} ms' for v, _s, w, _t in laat[:10]))

    # Every repaint of the display shows on the page (before the X server reports it, if
    # the X server is slow).
    gemist = [s for s, _e in scherm
              if not any(abs(t - s) <= grens * ms for t, _so, _w in pagina)]
    if gemist:
        def naaste(s):
            t, so, w = min(pagina, key=lambda p: abs(p[0] - s))
            return f'{(s - begin) / ms:.0f} ms (nearest on the page: {so} {w} {(t - s) / ms:+.1f} ms)'
        fout(f'{len(gemist)} repaints of the display never showed on the page, at '
             + ', '.join(naaste(s) for s in gemist[:10]))

    teksten = [w for _t, s, w in pagina if s == 't']
    aftellen = [w for w in teksten if len(w) == 5]
    v = sorted(v for v, s, _w, _t in vertraging if s == 't')
    print(f'{len(teksten)} texts on the page ({len(aftellen)} of the countdown), '
          f'{len(scherm)} repaints of the display')
    print(f'page after display: median {statistics.median(v):.1f} ms, 90th percentile '
          f'{v[int(len(v) * 0.9)]:.1f} ms, largest {v[-1]:.1f} ms, least {v[0]:.1f} ms '
          f'(bound {grens} ms)')
    # When the frame with the new text was drawn, for the record.
    getekend = []
    for vt, s, w, t in vertraging:
        f = [x for x in frames.get(w, []) if t - ms <= x <= t + 1000 * ms]
        if s == 't' and f:
            getekend.append(vt + (f[0] - t) / ms)
    if getekend:
        print(f'frame drawn after the display: median {statistics.median(getekend):.1f} ms, '
              f'largest {max(getekend):.1f} ms')
    return aftellen


def main():
    a = sys.argv[1:]
    if a[:1] == ['open'] and len(a) == 4:
        asyncio.run(open_(a[1], a[2], a[3]))
    elif a[:1] == ['wacht'] and len(a) == 3:
        asyncio.run(wacht(a[1], a[2]))
    elif a[:1] == ['status'] and len(a) == 4:
        regel = asyncio.run(status(a[1], a[2]))
        if a[3] not in regel:
            fout(f'the status line "{regel}" does not say "{a[3]}"')
    elif a[:1] == ['woord'] and len(a) == 4:
        asyncio.run(woord(a[1], a[2], a[3]))
    elif a[:1] == ['sluit'] and len(a) == 2:
        asyncio.run(sluit(a[1]))
    elif a[:1] == ['log'] and len(a) == 3:
        asyncio.run(log(a[1], a[2]))
    elif a[:1] == ['vergelijk'] and len(a) == 5:
        aftellen = vergelijk(a[1], a[2], int(a[3]), float(a[4]))
        # Every second of the first round, in order: nothing missed, nothing counted by the page.
        verwacht = [f'00:{s:02d}' for s in range(30, -1, -1)]
        i = 0
        for w in aftellen:
            if i < len(verwacht) and w == verwacht[i]:
                i += 1
        if i < len(verwacht):
            fout(f'the page never showed {verwacht[i]} in order; it showed {aftellen[:40]}')
        print(f'every tick of the round shown: {verwacht[0]} to {verwacht[-1]}')
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
