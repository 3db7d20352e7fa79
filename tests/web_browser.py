#!/usr/bin/python3
"""A headless Chromium, driven over its DevTools protocol, looking at the clock's page.

  web_browser.py open    FOLDER URL SHOT   open the page, record each change of its digits,
                                           wait for them, take a screenshot
  web_browser.py wacht   FOLDER WHAT       wait until the page shows WHAT: "verbroken" (lost,
                                           digits grey) or "heel" (whole again, digits shown)
  web_browser.py sluit   FOLDER            close Chromium
  web_browser.py status  FOLDER URL WORD   wait until the page's status line says WORD; it
                                           must be the clock's own (URL/stand)
  web_browser.py woord   FOLDER URL WORD   wait until the page shows the state's word, the
                                           clock's own (URL/stand) and WORD; its capitals
                                           at least 8 % of the window's height, the digits
                                           at least 70 % of its width
  web_browser.py log     FOLDER OUT        the page's record of changes, each on the
                                           monotonic clock: "ns kind value"
  web_browser.py vergelijk LOG SCHERM HOOGTE MS
                                           the page's changes against the program's display
                                           as the X server saw it drawn
  web_browser.py telefoon FOLDER URL CODE SHOT
                                           the director's phone (390 x 844): the address
                                           with the code after "#code=" gives control at
                                           once; buttons for a thumb; Stop and a new
                                           evening take a second tap; round up and down
  web_browser.py telefoonfoto FOLDER URL CODE SHOT
                                           the director's phone with control, a few seconds
                                           into a round: a screenshot
  web_browser.py kijk   FOLDER URL         open the page as a TV does, without a code, and
                                           leave it open
  web_browser.py melding FOLDER TEXT       wait until the page's message says TEXT, or
                                           (TEXT empty) until it has none
  web_browser.py bericht FOLDER URL TEXT   wait until the page shows the message to the room
                                           TEXT, as text, the clock's own (URL/stand): over
                                           the digits, its letters as large as the state's
                                           word, the digits at least 70 % of the width; or
                                           (TEXT empty) until it shows none
  web_browser.py tv      FOLDER URL        the page as a TV opens it: only the clock, the
                                           code field when asked for; a lock-out's message
                                           counts down and goes
  web_browser.py cijfers FOLDER            print the digits the page shows now (it must
                                           be connected)
  web_browser.py pauzeer FOLDER URL CODE   the director's phone, given the code by the
                                           address, taps Pauze on a running round: the
                                           clock (URL/stand) pauses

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


# Runs in the page before its own script: notes each message the page sends the clock.
VERZONDEN = r"""
window.__verzonden = [];
const __stuur = WebSocket.prototype.send;
WebSocket.prototype.send = function (b) { window.__verzonden.push(String(b)); return __stuur.call(this, b); };
"""

# Where every visible button of the page's footer is, and whether it is a small link.
KNOPPEN = r"""
[...document.querySelectorAll('footer button')].filter((k) => k.offsetParent !== null)
  .map((k) => { const r = k.getBoundingClientRect();
    return {naam: k.dataset.opdracht || k.id || k.textContent, link: k.classList.contains('link'),
            x0: r.left, y0: r.top, x1: r.right, y1: r.bottom}; })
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


def stand(url):
    with urllib.request.urlopen(url.rstrip('/') + '/stand') as r:
        return json.load(r)


async def wacht_op_stand(url, wat, voorwaarde):
    eind = time.monotonic() + GEDULD
    while time.monotonic() < eind:
        if voorwaarde(stand(url)):
            return
        await asyncio.sleep(0.1)
    fout(f'waited {GEDULD} s in vain until {wat}; the clock says {stand(url)}')


async def telefoon_pagina(map_, url):
    p = await Pagina.van(map_)
    await p.vraag('Page.enable')
    await p.vraag('Runtime.enable')
    await p.vraag('Log.enable')
    await p.vraag('Emulation.setDeviceMetricsOverride', width=390, height=844,
                  deviceScaleFactor=1, mobile=True)
    await p.vraag('Page.addScriptToEvaluateOnNewDocument', source=VERZONDEN)
    await p.vraag('Page.navigate', url=url)
    await p.wacht(r"document.readyState === 'complete'"
                  r" && /^\d\d:\d\d(:\d\d)?$/.test(document.getElementById('cijfers').textContent)",
                  'the page shows the clock')
    return p


async def tik(p, selector):
    """A tap in the middle of the element, as the browser's input gives it."""
    r = await p.js(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                   ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    for soort in ('mousePressed', 'mouseReleased'):
        await p.vraag('Input.dispatchMouseEvent', type=soort, x=r[0], y=r[1], button='left',
                      clickCount=1)


async def opdrachten(p):
    return [json.loads(b)['opdracht'] for b in await p.js('window.__verzonden')
            if 'opdracht' in json.loads(b)]


async def telefoon(map_, url, code, foto):
    p = await telefoon_pagina(map_, url + '#code=' + code)
    # The code from the address gives control at once, and leaves the address.
    await p.wacht("!document.getElementById('bediening').hidden", 'the page has control')
    if await p.js('location.hash') != '':
        fout('the code stays in the address: ' + await p.js('location.href'))
    if await p.js("document.getElementById('codevorm').offsetParent !== null"):
        fout('the page asks for the code it was given')
    print('control from the address, which now reads ' + await p.js('location.href'))

    # Made for a thumb: every button high enough and apart from the next, under the digits.
    knoppen = await p.js(KNOPPEN)
    namen = [k['naam'] for k in knoppen]
    for nodig in ('start', 'pauze', 'stop', 'meer', 'minder', 'hoger', 'lager', 'berichtweg',
                  'Tonen'):
        if nodig not in namen:
            fout(f'no button "{nodig}" on the phone: {namen}')
    groot = [k for k in knoppen if not k['link']]
    for k in groot:
        if k['y1'] - k['y0'] < 48 or k['x1'] - k['x0'] < 48:
            fout(f'the button "{k["naam"]}" is {k["x1"] - k["x0"]:.0f} x {k["y1"] - k["y0"]:.0f} px')
        if k['x0'] < 0 or k['x1'] > 390 or k['y0'] < 0 or k['y1'] > 844:
            fout(f'the button "{k["naam"]}" is off the screen: {k}')
    for i, a in enumerate(groot):
        for b in groot[i + 1:]:
            afstand = max(b['x0'] - a['x1'], a['x0'] - b['x1'], b['y0'] - a['y1'], a['y0'] - b['y1'])
            if afstand < 8:
                fout(f'"{a["naam"]}" and "{b["naam"]}" are {afstand:.0f} px apart')
    boven = await p.js("[document.getElementById('cijfers').getBoundingClientRect().bottom,"
                       " document.getElementById('bediening').getBoundingClientRect().top]")
    if boven[0] > boven[1]:
        fout(f'the digits reach down to {boven[0]:.0f} px, the buttons begin at {boven[1]:.0f}')
    kleinste = min(k['y1'] - k['y0'] for k in groot)
    print(f'{len(groot)} buttons, each at least {kleinste:.0f} px high and 8 px from the next')
    await asyncio.sleep(0.5)
    r = await p.vraag('Page.captureScreenshot', format='png')
    with open(foto, 'wb') as f:
        f.write(base64.b64decode(r['data']))

    # A new evening takes a second tap; one tap alone sends nothing.
    if stand(url)['stand'] != 'tijd':
        fout(f'the clock was to stand still before the evening: {stand(url)}')
    await tik(p, '[data-opdracht=start]')
    tekst = await p.js("document.querySelector('[data-opdracht=start]').textContent")
    if await opdrachten(p) or 'Nog eens' not in tekst:
        fout(f'one tap on Start began the evening: sent {await opdrachten(p)}, the button says "{tekst}"')
    print(f'one tap on Start: the button says "{tekst}"')
    await tik(p, '[data-opdracht=start]')
    await wacht_op_stand(url, 'the clock runs', lambda s: s['stand'] == 'loopt' and s['ronde'] == 1)
    print('the second tap started round 1')

    # The round one up and one down, as the display's menu.
    await p.wacht("!document.querySelector('[data-opdracht=hoger]').disabled", 'round up can be had')
    await tik(p, '[data-opdracht=hoger]')
    await wacht_op_stand(url, 'round 2', lambda s: s['ronde'] == 2)
    await p.wacht("!document.querySelector('[data-opdracht=lager]').disabled", 'round down can be had')
    await tik(p, '[data-opdracht=lager]')
    await wacht_op_stand(url, 'round 1 again', lambda s: s['ronde'] == 1)
    print('round up to 2 and down to 1 again')

    # The message to the room, typed on the phone: the clock and the page show it, as
    # text; "Wissen" takes it away.
    tekst = 'Koffie <i>klaar</i>'
    await tik(p, '#berichttekst')
    await p.vraag('Input.insertText', text=tekst)
    await tik(p, '#berichtvorm button[type=submit]')
    await wacht_op_stand(url, 'the message is shown', lambda s: s.get('bericht') == tekst)
    await p.wacht(f"document.getElementById('bericht').textContent === {json.dumps(tekst)}"
                  " && !document.getElementById('bericht').hidden"
                  " && document.getElementById('bericht').children.length === 0",
                  'the phone shows the message as text')
    await tik(p, '#berichtweg')
    await wacht_op_stand(url, 'the message is taken away', lambda s: 'bericht' not in s)
    await p.wacht("document.getElementById('bericht').hidden", 'the phone shows no message')
    print(f'a message typed on the phone shown ("{tekst}") and taken away again')

    # Stop: a first tap asks for a second; left alone, the question goes after 3 s.
    await tik(p, '[data-opdracht=stop]')
    tekst = await p.js("document.querySelector('[data-opdracht=stop]').textContent")
    if tekst != 'Nog eens om te stoppen':
        fout(f'the first tap on Stop: the button says "{tekst}"')
    await p.wacht("document.querySelector('[data-opdracht=stop]').textContent === 'Stop'",
                  'the question to tap again goes by itself')
    await tik(p, '[data-opdracht=stop]')
    if 'stop' in await opdrachten(p) or stand(url)['stand'] != 'loopt':
        fout('a tap after the question had gone stopped the clock')
    await tik(p, '[data-opdracht=stop]')
    await wacht_op_stand(url, 'the clock stops', lambda s: s['stand'] == 'gestopt')
    print('Stop: asked again, the question gone by itself, then two taps stopped the clock')
    fouten = p.overtredingen()
    if fouten:
        fout('the browser reported: ' + ' | '.join(fouten))
    await p.ws.close()


async def telefoonfoto(map_, url, code, foto):
    p = await telefoon_pagina(map_, url + '#code=' + code)
    await p.wacht("!document.getElementById('bediening').hidden"
                  r" && /^\d\d:\d\d$/.test(document.getElementById('cijfers').textContent)"
                  " && !document.querySelector('[data-opdracht=pauze]').disabled",
                  'the phone controls a running round')
    # The digits fitted, and drawn.
    await asyncio.sleep(1)
    r = await p.vraag('Page.captureScreenshot', format='png')
    with open(foto, 'wb') as f:
        f.write(base64.b64decode(r['data']))
    await p.ws.close()


async def melding(map_, tekst):
    p = await Pagina.van(map_)
    if tekst:
        await p.wacht(f"document.getElementById('melding').textContent.includes({json.dumps(tekst)})",
                      f'the page says "{tekst}"')
        gezegd = await p.js("document.getElementById('melding').textContent")
        print(f'the page says "{gezegd}"')
    else:
        await p.wacht("document.getElementById('melding').textContent === ''"
                      " && !document.body.classList.contains('verbroken')",
                      'the page\'s message goes')
        print('the page\'s message has gone')
    await p.ws.close()


async def kijk(map_, url):
    p = await telefoon_pagina(map_, url)
    await p.ws.close()


async def tv(map_, url):
    p = await telefoon_pagina(map_, url)
    # Only the clock: no code field, no controls; a small link for whoever wants them.
    zichtbaar = await p.js("['codevorm', 'code', 'bediening'].filter((i) =>"
                           " document.getElementById(i).offsetParent !== null)")
    if zichtbaar:
        fout(f'the TV shows {zichtbaar}')
    await p.wacht("document.getElementById('bedienen').offsetParent !== null",
                  'the page offers control')
    print('the TV shows the clock, and only a small "Bedienen"')
    await tik(p, '#bedienen')
    await p.wacht("document.getElementById('code').offsetParent !== null", 'the code field shows')
    # Wrong codes until the address is locked out: the message counts down, then goes.
    for _ in range(5):
        await p.js("document.getElementById('code').value = '111111'")
        await tik(p, '#codevorm button')
        await p.wacht("document.getElementById('melding').textContent !== ''", 'an answer')
        if 'probeer' in await p.js("document.getElementById('melding').textContent"):
            break
        await p.js("document.getElementById('melding').textContent = ''")
    vind = "(() => { const m = /over (\\d+) s/.exec(document.getElementById('melding').textContent);" \
           " return m ? +m[1] : null; })()"
    eerst = await p.js(vind)
    if eerst is None:
        fout('no lock-out: ' + await p.js("document.getElementById('melding').textContent"))
    await p.wacht(f"{vind} !== null && {vind} < {eerst}", 'the lock-out counts down')
    print(f'the lock-out counts down from {eerst} s: '
          + await p.js("document.getElementById('melding').textContent"))
    eind = time.monotonic() + eerst + 15
    while time.monotonic() < eind:
        if await p.js("document.getElementById('melding').textContent === ''"):
            break
        await asyncio.sleep(0.5)
    else:
        fout('the lock-out\'s message never went: ' + await p.js("document.getElementById('melding').textContent"))
    print('the lock-out\'s message went when its time was up')
    await p.ws.close()


async def cijfers(map_):
    p = await Pagina.van(map_)
    tekst, verbroken = await p.js("[document.getElementById('cijfers').textContent,"
                                  " document.body.classList.contains('verbroken')]")
    if verbroken:
        fout(f'the page has lost the clock (it shows "{tekst}")')
    print(tekst)
    await p.ws.close()


async def pauzeer(map_, url, code):
    # A page of its own: the notes of what it sends begin with a new document.
    p = await Pagina.van(map_)
    await p.vraag('Page.navigate', url='about:blank')
    await p.wacht("location.href === 'about:blank'", 'the browser left the clock\'s page')
    await p.ws.close()
    p = await telefoon_pagina(map_, url + '#code=' + code)
    await p.wacht("!document.getElementById('bediening').hidden"
                  " && !document.querySelector('[data-opdracht=pauze]').disabled",
                  'the phone controls a running round')
    await tik(p, '[data-opdracht=pauze]')
    await wacht_op_stand(url, 'the clock pauses', lambda s: s['stand'] == 'gepauzeerd')
    if await opdrachten(p) != ['pauze']:
        fout(f'the page sent {await opdrachten(p)}, not one "pauze"')
    print('one tap on Pauze, with the code from the address, paused the clock')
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


async def status(map_, url, woord):
    """The page's status line says WORD and is the one the clock publishes, word for word."""
    p = await Pagina.van(map_)
    # What was asked of the clock just before (a key) reaches the page when it is done.
    await p.wacht(f"document.getElementById('status').textContent.includes({json.dumps(woord)})",
                  f'the page shows a status line with "{woord}"')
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


# The message over the digits: its letters' size and the state word's, where it ends and
# where the digits' box begins, the digits' width and the window's, and whether the page
# made anything but text of it.
BERICHT = r"""
(() => {
  const b = document.getElementById('bericht');
  const r = document.createRange();
  r.selectNodeContents(document.getElementById('cijfers'));
  const c = r.getBoundingClientRect();
  return [parseFloat(getComputedStyle(b).fontSize),
          parseFloat(getComputedStyle(document.getElementById('woord')).fontSize),
          b.getBoundingClientRect().bottom, document.getElementById('vak').getBoundingClientRect().top,
          c.width, innerWidth, b.children.length];
})()
"""


async def bericht(map_, url, verwacht):
    """The page shows the clock's message to the room, as text, over the digits."""
    p = await Pagina.van(map_)
    if verwacht:
        await p.wacht(f"document.getElementById('bericht').textContent === {json.dumps(verwacht)}"
                      " && !document.getElementById('bericht').hidden",
                      f'the page shows the message "{verwacht}"')
    else:
        await p.wacht("document.getElementById('bericht').hidden"
                      " && document.getElementById('bericht').textContent === ''",
                      'the page shows no message')
    van_klok = stand(url).get('bericht', '')
    if van_klok != verwacht:
        fout(f'the page shows "{verwacht}", the clock says "{van_klok}"')
    if not verwacht:
        print('the page shows no message, and neither does /stand')
        await p.ws.close()
        return
    letters, woord_, onder, cijfers_boven, cijfers, breedte, kinderen = await p.js(BERICHT)
    print(f'the message on the page: "{verwacht}" in letters of {letters:.0f} px (the state\'s '
          f'{woord_:.0f} px), down to {onder:.0f}; the digits\' box from {cijfers_boven:.0f}, '
          f'the digits {cijfers:.0f} px of {breedte} wide ({100 * cijfers / breedte:.0f} %)')
    if kinderen:
        fout(f'the page made {kinderen} elements of the message')
    if letters < woord_:
        fout(f'the message\'s letters are {letters:.0f} px, the state\'s {woord_:.0f} px')
    if onder > cijfers_boven:
        fout(f'the message reaches down to {onder:.0f}, the digits begin at {cijfers_boven:.0f}')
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
        regel = asyncio.run(status(a[1], a[2], a[3]))
        if a[3] not in regel:
            fout(f'the status line "{regel}" does not say "{a[3]}"')
    elif a[:1] == ['telefoon'] and len(a) == 5:
        asyncio.run(telefoon(a[1], a[2], a[3], a[4]))
    elif a[:1] == ['telefoonfoto'] and len(a) == 5:
        asyncio.run(telefoonfoto(a[1], a[2], a[3], a[4]))
    elif a[:1] == ['kijk'] and len(a) == 3:
        asyncio.run(kijk(a[1], a[2]))
    elif a[:1] == ['melding'] and len(a) == 3:
        asyncio.run(melding(a[1], a[2]))
    elif a[:1] == ['tv'] and len(a) == 3:
        asyncio.run(tv(a[1], a[2]))
    elif a[:1] == ['woord'] and len(a) == 4:
        asyncio.run(woord(a[1], a[2], a[3]))
    elif a[:1] == ['cijfers'] and len(a) == 2:
        asyncio.run(cijfers(a[1]))
    elif a[:1] == ['pauzeer'] and len(a) == 4:
        asyncio.run(pauzeer(a[1], a[2], a[3]))
    elif a[:1] == ['bericht'] and len(a) == 4:
        asyncio.run(bericht(a[1], a[2], a[3]))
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
