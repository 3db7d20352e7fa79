// The clock in another room. The page never counts by itself: it shows what the clock
// says when the clock says it, and says so when it has not heard from the clock for a
// while. The clock speaks at least once a second, also while it stands still.
'use strict';

(() => {
  const STIL = 2500; // ms without a word from the clock: the connection counts as lost
  const WACHT_EERST = 500; // ms before the first new try; doubled each time, up to
  const WACHT_LANGST = 10000;
  // A signal's first tone is played this many seconds late, so that the tones after it,
  // which come one by one as the clock sounds them, join on without a gap.
  const VOORSPRONG = 0.1;
  const STERKTE = 0.3;
  const AANZET = 0.004; // s: the fade at either end of a sound, against clicks
  const NOG_EENS = 3000; // ms in which the second tap of Stop (or a new evening) counts
  const MELDING_DUUR = 6000; // ms a message stays that nothing else clears

  const $ = (id) => document.getElementById(id);
  const vak = $('vak');
  const cijfers = $('cijfers');
  const woord = $('woord');
  const status = $('status');
  const verbinding = $('verbinding');
  const datum = $('datum');
  const tijd = $('tijd');
  const geluidKnop = $('geluid');
  const codevorm = $('codevorm');
  const codeveld = $('code');
  const bediening = $('bediening');
  const bedienen = $('bedienen');
  const melding = $('melding');
  const bericht = $('bericht');
  const berichtvorm = $('berichtvorm');
  const berichttekst = $('berichttekst');
  const berichtweg = $('berichtweg');

  let ws = null;
  let begonnen = 0; // when the current connection was begun
  let laatste = performance.now(); // when the clock last spoke
  let wacht = WACHT_EERST;
  let herhaling = null;
  let stand = null;
  let opdrachten = [];
  let code = null; // in memory only, to give again after a reconnection
  let bevoegd = false;
  let gevraagd = false; // the code field asked for, with "Bedienen"
  let gemeten = ''; // the shape of the text the digits were last fitted to

  // --- The connection -----------------------------------------------------------------

  function verbind() {
    herhaling = null;
    const s = new WebSocket(`${location.protocol === 'https:' ? 'wss' : 'ws'}://${location.host}/ws`);
    ws = s;
    begonnen = performance.now();
    s.onopen = () => {
      if (geluid) stuur({ geluid: true });
      if (code !== null) stuur({ code });
    };
    s.onmessage = (e) => {
      if (s === ws) ontvang(e.data);
    };
    s.onclose = (e) => {
      if (s !== ws) return;
      ws = null;
      bevoegd = false;
      toonBediening();
      // Said until the clock is heard from again.
      if (e.reason) meld(e.reason, { totTerug: true });
      opnieuw();
    };
  }

  function opnieuw() {
    if (herhaling) return;
    const straks = wacht * (0.75 + Math.random() * 0.5);
    wacht = Math.min(wacht * 2, WACHT_LANGST);
    herhaling = setTimeout(verbind, straks);
  }

  function stuur(bericht) {
    if (ws && ws.readyState === WebSocket.OPEN) ws.send(JSON.stringify(bericht));
  }

  function ontvang(data) {
    laatste = performance.now();
    wacht = WACHT_EERST;
    if (document.body.classList.contains('verbroken')) {
      document.body.classList.remove('verbroken');
      verbinding.hidden = true;
    }
    if (meldingTotTerug) meld('');
    let b;
    try {
      b = JSON.parse(data);
    } catch {
      return;
    }
    if (b.stand) toon(b.stand);
    if (b.toon) speel(b.toon.hoogte, b.toon.duur);
    if (b.bediening) {
      opdrachten = b.bediening;
      toonBediening();
    }
    if (b.code) codeAntwoord(b);
    if (b.geweigerd) meld(b.geweigerd);
  }

  setInterval(() => {
    const nu = performance.now();
    if (nu - laatste <= STIL) return;
    if (!document.body.classList.contains('verbroken')) {
      document.body.classList.add('verbroken');
      verbinding.hidden = false;
    }
    // A connection that says nothing is as good as none.
    if (ws && nu - begonnen > STIL) {
      const s = ws;
      ws = null;
      s.close();
      opnieuw();
    }
  }, 250);

  // --- What the clock shows -----------------------------------------------------------

  function toon(s) {
    stand = s;
    // Before the evening's start time: the time left to it.
    const tekst = s.nog || s.tekst;
    if (cijfers.textContent !== tekst) {
      cijfers.textContent = tekst;
      pas(false);
    }
    cijfers.style.color = s.kleur;
    if (woord.textContent !== (s.woord || '')) {
      woord.textContent = s.woord || '';
      pasWoord();
    }
    // The message as text, never as markup; the digits make room for it.
    if (bericht.textContent !== (s.bericht || '')) {
      bericht.textContent = s.bericht || '';
      bericht.hidden = !s.bericht;
      pas(true);
    }
    status.textContent = s.status || '';
    datum.textContent = s.datum || '';
    tijd.textContent = s.tijd || '';
    toonBediening();
  }

  // The digits as large as the window allows. Digits are all as wide as one another,
  // so the size is found again only when the shape of the text changes.
  function pas(altijd) {
    const vorm = cijfers.textContent.replace(/[0-9]/g, '0');
    if (!altijd && vorm === gemeten) return;
    gemeten = vorm;
    cijfers.style.fontSize = '100px';
    const maat = cijfers.getBoundingClientRect();
    if (!maat.width || !maat.height) return;
    pasBericht(maat);
    const schaal = Math.min((vak.clientWidth * 0.96) / maat.width,
                            (vak.clientHeight * 0.96) / maat.height);
    cijfers.style.fontSize = `${Math.max(1, Math.floor(100 * schaal))}px`;
  }
  window.addEventListener('resize', () => {
    pasWoord();
    pas(true);
  });

  // The message in the state's letters, smaller only where the digits (`maat`: their
  // shape at 100 px) would be left less room than takes them across 71 % of the width.
  function pasBericht(maat) {
    bericht.style.fontSize = '';
    if (bericht.hidden) return;
    const nodig = ((innerWidth * 0.71) / maat.width) * maat.height / 0.96;
    const ruimte = vak.clientHeight + bericht.offsetHeight - nodig;
    let groot = parseFloat(getComputedStyle(bericht).fontSize);
    while (groot > 8 && bericht.offsetHeight > ruimte) {
      groot = Math.floor(groot * 0.92);
      bericht.style.fontSize = `${groot}px`;
    }
  }

  // The state's word as large as the room's window has it, smaller only where it would
  // not fit across the window. Its line keeps its height, so the digits do not move.
  function pasWoord() {
    woord.style.fontSize = '';
    const tekst = document.createRange();
    tekst.selectNodeContents(woord);
    const breedte = tekst.getBoundingClientRect().width;
    const ruimte = woord.clientWidth * 0.94;
    if (breedte > ruimte) {
      const groot = parseFloat(getComputedStyle(woord).fontSize);
      woord.style.fontSize = `${Math.floor((groot * ruimte) / breedte)}px`;
    }
  }

  // --- Messages -----------------------------------------------------------------------

  // Every message goes by itself: after a while, when its countdown ends, or (totTerug)
  // when the clock is heard from again.
  let meldingKlok = null;
  let meldingTotTerug = false;

  function meld(tekst, { totTerug = false } = {}) {
    clearTimeout(meldingKlok);
    clearInterval(meldingKlok);
    meldingKlok = null;
    meldingTotTerug = totTerug && tekst !== '';
    melding.textContent = tekst;
    if (tekst && !totTerug) meldingKlok = setTimeout(() => meld(''), MELDING_DUUR);
  }

  // A message that counts down the seconds it speaks of, and is gone at nought.
  function meldAftellend(seconden, tekst) {
    meld('');
    const eind = performance.now() + seconden * 1000;
    const werk = () => {
      const over = Math.ceil((eind - performance.now()) / 1000);
      if (over <= 0) {
        meld('');
        return;
      }
      melding.textContent = tekst(over);
    };
    werk();
    if (melding.textContent) meldingKlok = setInterval(werk, 250);
  }

  // --- Control, with the code ---------------------------------------------------------

  // What the clock's own buttons allow in each stand; the clock checks again.
  function mag(opdracht) {
    const s = stand ? stand.stand : '';
    if (opdracht === 'start') return s !== 'loopt';
    if (opdracht === 'pauze') return s === 'loopt';
    if (opdracht === 'stop') return s === 'loopt' || s === 'gepauzeerd';
    // The round number, as the clock's menu: while the evening is under way.
    const ronde = stand ? stand.ronde : 0;
    if (opdracht === 'hoger') return ronde >= 1;
    if (opdracht === 'lager') return ronde > 1;
    // A minute more or less, as on the clock: on a running or paused countdown.
    return s === 'loopt' || s === 'gepauzeerd';
  }

  // Without control a page shows only the clock: the code field comes when asked for.
  function toonBediening() {
    const kan = opdrachten.length > 0;
    bedienen.hidden = !kan || bevoegd || gevraagd;
    codevorm.hidden = !kan || bevoegd || !gevraagd;
    bediening.hidden = !kan || !bevoegd;
    berichtvorm.hidden = !bevoegd || !opdrachten.includes('bericht');
    for (const knop of bediening.querySelectorAll('button[data-opdracht]')) {
      knop.hidden = !opdrachten.includes(knop.dataset.opdracht);
      knop.disabled = !mag(knop.dataset.opdracht);
      if (knop.disabled) ontwapen(knop);
    }
  }

  bedienen.addEventListener('click', () => {
    gevraagd = true;
    toonBediening();
    codeveld.focus();
  });

  function codeAntwoord(b) {
    bevoegd = b.code === 'goed';
    if (bevoegd) {
      meld('');
    } else {
      code = null;
      gevraagd = true;
      if (b.code === 'geblokkeerd')
        meldAftellend(b.wacht, (s) => `Te veel verkeerde codes: probeer het over ${s} s opnieuw`);
      else meld('Verkeerde code');
    }
    toonBediening();
  }

  // The message to the room: what the field holds, or nothing.
  berichtvorm.addEventListener('submit', (e) => {
    e.preventDefault();
    stuur({ bericht: berichttekst.value.trim().slice(0, 80) });
  });
  berichtweg.addEventListener('click', () => {
    berichttekst.value = '';
    stuur({ bericht: '' });
  });

  codevorm.addEventListener('submit', (e) => {
    e.preventDefault();
    const c = codeveld.value.trim();
    codeveld.value = '';
    if (!/^[0-9]{1,64}$/.test(c)) {
      meld('Een code is alleen cijfers');
      return;
    }
    code = c;
    stuur({ code: c });
  });

  // Stop, and a Start that begins a new evening, count only when tapped twice: a stray
  // touch of a phone in a pocket does neither.
  function tweeKeer(opdracht) {
    if (opdracht === 'stop') return 'Nog eens om te stoppen';
    if (opdracht === 'start' && stand && stand.stand === 'tijd' && !(stand.ronde >= 1))
      return 'Nog eens om te starten';
    return null;
  }

  const namen = new Map();
  function ontwapen(knop) {
    if (!namen.has(knop)) return;
    clearTimeout(knop.klaar);
    knop.textContent = namen.get(knop);
    namen.delete(knop);
    knop.classList.remove('nogeens');
  }

  bediening.addEventListener('click', (e) => {
    const knop = e.target.closest('button[data-opdracht]');
    if (!knop || knop.disabled) return;
    const opdracht = knop.dataset.opdracht;
    const vraag = tweeKeer(opdracht);
    if (vraag && !namen.has(knop)) {
      namen.set(knop, knop.textContent);
      knop.textContent = vraag;
      knop.classList.add('nogeens');
      knop.klaar = setTimeout(() => ontwapen(knop), NOG_EENS);
      return;
    }
    ontwapen(knop);
    stuur({ opdracht });
  });

  // The director's own address carries the code after "#code=": the browser never sends
  // it to the server, and it leaves the visible address at once.
  {
    const m = /^#code=([0-9]{1,64})$/.exec(location.hash);
    if (m) {
      code = m[1];
      history.replaceState(null, '', location.pathname + location.search);
    }
  }

  // --- Sound --------------------------------------------------------------------------

  // Browsers play sound only after a click on the page.
  let geluid = null;
  let toongever = null;
  let sterkte = null;
  let eind = 0; // when the last tone is to end, on the sound's clock
  let klonk = false; // whether it sounded

  geluidKnop.addEventListener('click', () => {
    if (geluid) {
      geluid.close();
      geluid = toongever = sterkte = null;
      geluidKnop.textContent = 'Geluid aan';
      stuur({ geluid: false });
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      meld('Deze browser speelt geen geluid');
      return;
    }
    geluid = new Context();
    geluid.resume();
    toongever = geluid.createOscillator();
    sterkte = geluid.createGain();
    sterkte.gain.value = 0;
    toongever.connect(sterkte).connect(geluid.destination);
    toongever.start();
    eind = 0;
    klonk = false;
    geluidKnop.textContent = 'Geluid uit';
    stuur({ geluid: true });
  });

  // One tone as the clock sounds it. Tones of one signal follow one another without a
  // pause, so that tones of one pitch are heard as one long tone. A pitch the clock's
  // tone generator does not play, or a tone of no length, is silence of its length.
  function speel(hoogte, duur) {
    if (!geluid) return;
    const nu = geluid.currentTime;
    const aansluitend = eind > nu;
    const begin = aansluitend ? eind : nu + VOORSPRONG;
    const lengte = Math.max(duur, 0) / 1000;
    const einde = begin + lengte;
    const klinkt = lengte > 0 && hoogte >= 37 && hoogte <= 32767 && hoogte < geluid.sampleRate / 2;
    const g = sterkte.gain;
    const aanzet = Math.min(AANZET, lengte / 2);
    if (klinkt) {
      toongever.frequency.setValueAtTime(hoogte, begin);
      if (aansluitend && klonk) {
        // The tone before does not fade out: this one carries on from it.
        g.cancelScheduledValues(eind - AANZET);
        g.setValueAtTime(STERKTE, eind - AANZET);
      } else {
        g.setValueAtTime(0, begin);
        g.linearRampToValueAtTime(STERKTE, begin + aanzet);
      }
      g.setValueAtTime(STERKTE, einde - aanzet);
      g.linearRampToValueAtTime(0, einde);
    }
    eind = einde;
    klonk = klinkt;
  }

  verbind();
})();
