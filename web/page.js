'use strict';

// The page around the browser build of Molvex (molvex.js and molvex.wasm):
// the canvas, the keyboard and touch buttons, the speaker through WebAudio,
// HIGH.MLV in the browser's storage, and the farewell banner. The program
// calls the object Module.molvexPage from its backend (src/platform/web).

var Module = (function () {
  const kWidth = 640;
  const kHeight = 350;
  const kStorageDir = '/molvex';
  const kFileName = 'HIGH.MLV';
  // The start-up refuses larger files as not its own; no more than this
  // and a byte is read of one.
  const kFileSizeLimit = 64 * 1024;

  // Input codes as the backend reads them (web_page.h).
  const kPlainKey = 0x100;
  const kExtendedKey = 0x200;
  const kPauseKey = 0x300;
  const kHidden = 0x400;

  const params = new URLSearchParams(location.search);
  // The build's hash, which every file of the page is asked for with (the
  // service worker keeps each build apart by it).
  const buildQuery = document.currentScript ? new URL(document.currentScript.src).search : '';
  const byId = (id) => document.getElementById(id);
  // The game's page, pixel for pixel (what the tests read), and the
  // picture the player sees, scaled from it.
  const pageCanvas = byId('screen');
  const context = pageCanvas.getContext('2d', {alpha: false});
  const image = context.createImageData(kWidth, kHeight);
  const canvas = byId('picture');
  // Where the browser offers it, the picture canvas hands each new picture
  // to the compositor itself, without a frame of the whole page: in play
  // that page frame costs the browser more than all the rest of a picture.
  const pictureContext = canvas.getContext('2d', {alpha: false, desynchronized: true});
  const pictureOwnFrames = Boolean(pictureContext.getContextAttributes &&
                                   pictureContext.getContextAttributes().desynchronized);

  // Tests read what the page did through window.molvexTest (?test).
  const test = params.has('test') ?
      {tones: [], scheduled: [], presentTimes: [], longestTaskMs: 0, presents: 0, lastPresentMs: 0, view: null, ended: null, pausedMs: 0, errors: '',
       timesOfDay: []} :
      null;
  window.molvexTest = test;

  // ---- Notes under the picture ----

  const notes = byId('notes');
  function showNote(kind, text) {
    let note = notes.querySelector('[data-kind="' + kind + '"]');
    if (!text) {
      if (note) note.remove();
      return;
    }
    if (!note) {
      note = document.createElement('p');
      note.dataset.kind = kind;
      note.className = kind;
      notes.append(note);
    }
    note.textContent = text;
    return note;
  }

  // ---- Waiting: the program gives the main thread back here ----

  const input = [];
  let wake = null;
  function wakeProgram() {
    if (wake) wake();
  }
  function queueInput(code) {
    input.push(code);
    wakeProgram();
  }

  // A message to ourselves comes back within a tenth of a millisecond, unlike
  // setTimeout(0).
  const channel = new MessageChannel();
  const channelCallbacks = [];
  channel.port1.onmessage = () => {
    const callback = channelCallbacks.shift();
    if (callback) callback();
  };
  function viaMessage(callback) {
    channelCallbacks.push(callback);
    channel.port2.postMessage(0);
  }

  // A program resumed by its own timer runs inside that timer's task, and a
  // timer set from a chain of timers is stretched to at least 4 ms once the
  // chain is five deep. A long timer does not mind, nor does a short one set
  // while the chain is still short; a short one set deeper is set from a
  // message instead, which starts a fresh chain. Every wake-up is a task the
  // browser pays for, so a timer resumes the program itself.
  const kNestedTimerFloorMs = 4;
  const kDeepestDirectTimer = 3;
  const kMessageWaitMs = 4;
  // How deep in a chain of timers the task is that the program runs in (0:
  // not a timer's).
  let resumedDepth = 0;

  // Tests follow how long the program keeps the main thread each time.
  let resumedAt = 0;
  function noteTask() {
    if (!test || resumedAt === 0) return;
    const ms = performance.now() - resumedAt;
    if (ms > test.longestTaskMs) test.longestTaskMs = ms;
  }

  function wait(ms, precise) {
    noteTask();
    if (pendingTones.length > 0) scheduleTones();
    return new Promise((resolve) => {
      // A tab another one took over from waits for good.
      if (stopped) return;
      let timer = 0;
      // Called with the depth of the timer that ends the wait, if a timer does.
      const finish = (timerDepth) => {
        if (wake !== finish) return;
        wake = null;
        clearTimeout(timer);
        resumedDepth = typeof timerDepth === 'number' ? timerDepth : 0;
        resumedAt = performance.now();
        resolve();
      };
      const startTimer = (timeout) => {
        if (resumedDepth < kDeepestDirectTimer || timeout >= kNestedTimerFloorMs) {
          const depth = resumedDepth + 1;
          timer = setTimeout(() => finish(depth), timeout);
          return;
        }
        viaMessage(() => {
          if (wake === finish) timer = setTimeout(() => finish(1), timeout);
        });
      };
      wake = finish;
      if (input.length > 0) {
        viaMessage(finish);
      } else if (ms < 0) {
        // Until input or an animation frame.
      } else if (precise && ms <= kMessageWaitMs) {
        // A timer this short may come back several milliseconds late: a
        // message comes back at once, and the program asks again.
        viaMessage(finish);
      } else if (precise) {
        // A timer may fire a little late: a precise wait wakes a millisecond
        // early and the program spins for the rest.
        startTimer(ms - 1);
      } else {
        // A nap may end a little late, but not early: a timer counts whole
        // milliseconds (a fraction is dropped), and one that fired before the
        // nap's time would only make the program sleep again for the rest.
        startTimer(Math.ceil(ms));
      }
    });
  }

  // ---- Frames: the browser's refreshes ----

  // An animation frame is a frame of the whole page, which a picture canvas
  // that shows its pictures itself does without: its refreshes come at the
  // display's usual rate instead, one at once when the last is a refresh
  // old (the program then presents without giving up the main thread, which
  // would cost the browser a task), else from a timer.
  const kRefreshMs = 1000 / 60;
  let frameCount = 0;
  let frameRequested = false;
  let lastFrameMs = -kRefreshMs;
  function countFrame() {
    frameCount += 1;
    lastFrameMs = performance.now();
  }
  function onFrame(timerDepth) {
    frameRequested = false;
    countFrame();
    if (wake) wake(timerDepth);
  }
  function requestFrame() {
    if (frameRequested) return;
    if (pictureOwnFrames) {
      const due = lastFrameMs + kRefreshMs - performance.now();
      if (due <= 0) {
        countFrame();
        return;
      }
      frameRequested = true;
      const depth = resumedDepth + 1;
      setTimeout(() => onFrame(depth), due);
    } else {
      frameRequested = true;
      requestAnimationFrame(() => onFrame(0));
    }
  }

  // The program presents only what differs from the picture shown; a
  // present of nothing still counts for the tests, which wait for presents.
  function present(rgba, x, y, width, height) {
    if (width > 0 && height > 0) drawPage(rgba, x, y, width, height);
    if (test) {
      if (test.presents === 0) test.firstPresentMs = performance.now();
      test.presents += 1;
      test.lastPresentMs = performance.now();
      if (test.presentTimes.length < 20000) test.presentTimes.push(test.lastPresentMs);
    }
  }

  function drawPage(rgba, x, y, width, height) {
    const rowBytes = kWidth * 4;
    if (width === kWidth) {
      image.data.set(rgba.subarray(y * rowBytes, (y + height) * rowBytes), y * rowBytes);
    } else {
      for (let row = y; row < y + height; ++row) {
        const start = row * rowBytes + x * 4;
        image.data.set(rgba.subarray(start, start + width * 4), start);
      }
    }
    context.putImageData(image, 0, 0, x, y, width, height);
    drawPicture(x, y, width, height);
  }

  // The picture is scaled in two steps: by whole factors with nearest
  // neighbour into the picture canvas, so that every game pixel is equally
  // wide and high, and from there smoothly by the browser to the final 4:3
  // size, which is less than one factor more. Where a whole factor is the
  // final size, the second step changes nothing and the picture is sharp.
  let factorX = 1;
  let factorY = 1;
  function drawPicture(x, y, width, height) {
    // At one picture pixel a game pixel the pixels go in as they are: a copy
    // from the page canvas would take a snapshot of it, which its next
    // change then copies whole.
    if (factorX === 1 && factorY === 1) {
      pictureContext.putImageData(image, 0, 0, x, y, width, height);
      return;
    }
    pictureContext.imageSmoothingEnabled = false;
    pictureContext.drawImage(pageCanvas, x, y, width, height, x * factorX, y * factorY,
                             width * factorX, height * factorY);
  }

  const play = byId('play');
  const stage = byId('stage');
  const pads = [byId('padLeft'), byId('padRight')];
  // The largest 4:3 picture in the room, in whole device pixels, placed on
  // whole device pixels (a picture between two would be smoothed again).
  function fitPicture() {
    const ratio = window.devicePixelRatio || 1;
    const portrait = matchMedia('(orientation: portrait)').matches;
    const area = play.getBoundingClientRect();
    let roomWidth = stage.getBoundingClientRect().width;
    let roomHeight = area.height;
    if (portrait) {
      roomWidth = area.width;
      for (const pad of pads) roomHeight -= pad.offsetHeight;
    }
    const roomX = Math.floor(Math.max(roomWidth, 1) * ratio);
    const roomY = Math.floor(Math.max(roomHeight, 1) * ratio);
    const width = Math.max(4, Math.min(roomX, Math.floor(roomY * 4 / 3)));
    const height = Math.max(3, Math.floor(width * 3 / 4));
    if (portrait) stage.style.height = height / ratio + 'px';
    else stage.style.height = '';
    const newFactorX = Math.max(1, Math.floor(width / kWidth));
    const newFactorY = Math.max(1, Math.floor(height / kHeight));
    if (newFactorX !== factorX || newFactorY !== factorY || canvas.width !== kWidth * factorX) {
      factorX = newFactorX;
      factorY = newFactorY;
      canvas.width = kWidth * factorX;
      canvas.height = kHeight * factorY;
      drawPicture(0, 0, kWidth, kHeight);
    }
    const box = stage.getBoundingClientRect();
    const left = Math.round(box.left * ratio);
    const top = Math.round(box.top * ratio);
    const boxWidth = Math.round(box.width * ratio);
    const boxHeight = Math.round(box.height * ratio);
    canvas.style.left = (left + Math.floor((boxWidth - width) / 2)) / ratio - box.left + 'px';
    canvas.style.top = (top + Math.floor((boxHeight - height) / 2)) / ratio - box.top + 'px';
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    if (test) {
      test.picture = {width, height, factorX, factorY, ratio, room: [innerWidth, innerHeight]};
    }
  }
  window.addEventListener('resize', fitPicture);
  // Notes and buttons that come and go change the room as well.
  if (window.ResizeObserver) new ResizeObserver(() => fitPicture()).observe(play);

  // ---- Sound: the speaker's square wave ----

  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  let audio = null;
  // Tones sound this long after the program starts them, so that each one
  // can be placed on the audio clock at its own moment.
  const kAudioLatency = 0.04;
  const kVolume = 0.08;
  // A running context wakes its audio thread every few milliseconds even
  // when quiet, so it sleeps between sounds (in play a lock comes every few
  // seconds): this long after a sound has ended on the audio clock, so that
  // a row wipe's ticks run together and a sound's tail is not cut.
  const kQuietBeforeSleep = 0.25;

  function startAudio() {
    if (audio || !AudioContextClass) return;
    try {
      const ctx = new AudioContextClass();
      const oscillator = ctx.createOscillator();
      oscillator.type = 'square';
      const gain = ctx.createGain();
      gain.gain.value = 0;
      oscillator.connect(gain);
      gain.connect(ctx.destination);
      oscillator.start();
      audio = {ctx, oscillator, gain, offset: null, soundingUntil: 0, idleTimer: 0, asleep: false};
      // Started by a gesture, it sleeps until the first tone.
      ctx.resume().then(() => {
        if (audio.soundingUntil !== Infinity) sleepWhenQuiet();
      });
    } catch (error) {
      audio = null;
    }
  }

  if (test) {
    test.audio = () => (audio ? {state: audio.ctx.state, time: audio.ctx.currentTime} : null);
  }

  function sleepWhenQuiet() {
    const ctx = audio.ctx;
    clearTimeout(audio.idleTimer);
    const left = audio.soundingUntil + kQuietBeforeSleep - ctx.currentTime;
    audio.idleTimer = setTimeout(() => {
      // A clock that is not running (still waking) is left as it is.
      if (audio.soundingUntil === Infinity || audio.asleep || ctx.state !== 'running') return;
      if (ctx.currentTime < audio.soundingUntil + kQuietBeforeSleep) {
        sleepWhenQuiet();
        return;
      }
      audio.asleep = true;
      ctx.suspend();
    }, Math.max(left, 0) * 1000 + 1);
  }

  // The program only notes each tone with its stamp; they are put on the
  // audio clock at its next wait, so that the program's own timing never
  // waits on WebAudio (whose first calls are slow).
  const pendingTones = [];
  function setTone(hz, atMs) {
    if (test) test.tones.push([atMs, hz]);
    if (audio) pendingTones.push([atMs, hz]);
  }

  function scheduleTones() {
    for (const [atMs, hz] of pendingTones) scheduleTone(atMs, hz);
    pendingTones.length = 0;
  }

  function scheduleTone(atMs, hz) {
    const ctx = audio.ctx;
    // Asleep (or put to sleep by the browser), its clock stands still.
    const stopped = audio.asleep || ctx.state !== 'running';
    let at = audio.offset === null ? -1 : atMs / 1000 + audio.offset;
    // A sound that starts after silence is anchored afresh to the audio
    // clock; inside a sound every tone keeps its place relative to the last.
    // On a clock that stands still it is placed from where the clock stopped,
    // and the clock goes on from there once woken, so the sound does not
    // start later by the time waking takes.
    if (hz > 0 && (at < ctx.currentTime + 0.005 || stopped) &&
        ctx.currentTime >= audio.soundingUntil) {
      audio.offset = ctx.currentTime + kAudioLatency - atMs / 1000;
      at = atMs / 1000 + audio.offset;
    }
    at = Math.max(at, ctx.currentTime);
    if (test) test.scheduled.push([at * 1000, hz]);
    if (hz > 0) {
      audio.oscillator.frequency.setValueAtTime(hz, at);
      audio.gain.gain.setValueAtTime(kVolume, at);
      audio.soundingUntil = Infinity;
      clearTimeout(audio.idleTimer);
      if (stopped) {
        audio.asleep = false;
        ctx.resume();
      }
    } else {
      audio.gain.gain.setValueAtTime(0, at);
      audio.soundingUntil = at;
      sleepWhenQuiet();
    }
  }

  // ---- Keys: the same PC key bytes as on the desktop ----

  const kExtendedScanCodes = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
    F1: 59, F2: 60, F3: 61, F4: 62, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  };
  const kPlainKeys = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
  const kLetterScanCodes = {
    q: 16, w: 17, e: 18, r: 19, t: 20, y: 21, u: 22, i: 23, o: 24, p: 25,
    a: 30, s: 31, d: 32, f: 33, g: 34, h: 35, j: 36, k: 37, l: 38,
    z: 44, x: 45, c: 46, v: 47, b: 48, n: 49, m: 50,
  };

  // What a key press means: a key code for the program, 'fullscreen', or
  // null for keys the game does not use, which keep their browser meaning.
  function translateKey(event) {
    const key = event.key;
    if (key === 'Pause') return event.repeat ? 'ignore' : kPauseKey;
    if (key === 'F11' || (key === 'Enter' && event.altKey)) return 'fullscreen';
    // Ctrl and the system key belong to the browser (Ctrl+R, Ctrl+W), but
    // AltGr, which some systems report as Ctrl+Alt, types text.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.metaKey) && !altGraph) return null;
    if (key in kPlainKeys) return kPlainKey | kPlainKeys[key];
    if (event.altKey && !altGraph) {
      let letter = key.length === 1 ? key.toLowerCase() : '';
      if (!(letter in kLetterScanCodes) && /^Key[A-Z]$/.test(event.code)) {
        letter = event.code.slice(3).toLowerCase();
      }
      return letter in kLetterScanCodes ? kExtendedKey | kLetterScanCodes[letter] : null;
    }
    // With Num Lock on the keypad types digits; without it, its keys are
    // the cursor keys printed under the digits.
    if (key in kExtendedScanCodes) return kExtendedKey | kExtendedScanCodes[key];
    if (key.length === 1) {
      const code = key.charCodeAt(0);
      return code >= 32 && code < 127 ? kPlainKey | code : null;
    }
    return null;
  }

  const typing = byId('typing');
  function onKeyDown(event) {
    startAudio();
    if (event.target === typing) return;
    const meaning = translateKey(event);
    if (meaning === null) return;
    event.preventDefault();
    if (meaning === 'fullscreen') {
      toggleFullscreen();
    } else if (meaning !== 'ignore') {
      queueInput(meaning);
    }
  }
  window.addEventListener('keydown', onKeyDown);

  // ---- Pause ----

  // Why the page paused the game, for the note: hidden, or put to sleep
  // (frozen) by the browser, which may do that to a tab out of sight.
  let pausedFor = null;
  let gamePaused = false;
  const kPausedFor = {
    hidden: 'Paused while the page was hidden. Press a key to go on.',
    frozen: 'Paused while the browser had put the page to sleep. Press a key to go on.',
  };
  function showPaused(paused) {
    if (test && paused) test.pausedAt = performance.now();
    if (test && !paused && test.pausedAt !== undefined) {
      test.pausedMs += performance.now() - test.pausedAt;
    }
    gamePaused = paused;
    if (!paused) pausedFor = null;
    showNote('paused', paused ? kPausedFor[pausedFor] || 'Paused. Press a key to go on.' : '');
  }
  function pauseFor(reason) {
    if (ended || stopped) return;
    pausedFor = reason;
    // Already paused, the game is told nothing new; the note is.
    if (gamePaused) showNote('paused', kPausedFor[reason]);
    queueInput(kHidden);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) pauseFor('hidden');
  });
  // A frozen page runs nothing until it is thawed: the game takes the pause
  // then, and the time asleep is not game time.
  document.addEventListener('freeze', () => pauseFor('frozen'));

  // ---- Fullscreen and focus ----

  function toggleFullscreen() {
    const root = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(() => {});
    }
  }
  byId('fullscreen').addEventListener('click', () => {
    toggleFullscreen();
    canvas.focus();
  });
  canvas.addEventListener('pointerdown', () => {
    startAudio();
    canvas.focus();
  });

  // ---- Touch: buttons beside or below the picture ----

  let bindings = [106, 108, 107, 120, 32, 44, 110];
  const kButtonKeys = {
    up: kExtendedKey | 72, down: kExtendedKey | 80, left: kExtendedKey | 75,
    right: kExtendedKey | 77, enter: kPlainKey | 13, esc: kPlainKey | 27,
  };
  function buttonCode(button) {
    if (button.dataset.action !== undefined) {
      return kPlainKey | bindings[Number(button.dataset.action)];
    }
    return kButtonKeys[button.dataset.key];
  }
  function useTouchLayout() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    fitPicture();
  }
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) useTouchLayout();
  window.addEventListener('touchstart', useTouchLayout, {passive: true});

  for (const button of document.querySelectorAll('.pad button')) {
    let repeatTimer = 0;
    const stop = () => {
      clearTimeout(repeatTimer);
      button.classList.remove('down');
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      startAudio();
      button.classList.add('down');
      queueInput(buttonCode(button));
      if (button.dataset.repeat !== undefined) {
        const repeat = () => {
          queueInput(buttonCode(button));
          repeatTimer = setTimeout(repeat, 70);
        };
        repeatTimer = setTimeout(repeat, 300);
      }
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
      button.addEventListener(type, stop);
    }
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The name entry's text field brings up the device's keyboard; what is
  // typed goes to the game a character at a time, filtered as the game's own
  // name entry filters keys, and the field itself stays empty.
  typing.addEventListener('beforeinput', (event) => {
    event.preventDefault();
    if (event.inputType === 'deleteContentBackward') {
      queueInput(kPlainKey | 8);
    } else if (event.inputType === 'insertLineBreak') {
      queueInput(kPlainKey | 13);
    } else if (typeof event.data === 'string') {
      for (const character of event.data) {
        const code = character.codePointAt(0);
        if (code >= 32 && code <= 125) queueInput(kPlainKey | code);
      }
    }
  });
  typing.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      queueInput(kPlainKey | kPlainKeys[event.key]);
    }
  });
  // Some device keyboards type without beforeinput: take what arrived.
  typing.addEventListener('input', () => {
    for (const character of typing.value) {
      const code = character.codePointAt(0);
      if (code >= 32 && code <= 125) queueInput(kPlainKey | code);
    }
    typing.value = '';
  });

  function publishGameView(newBindings, screen, progress) {
    bindings = newBindings;
    // In play the view changes with every move and fall step; the screen
    // seldom does.
    if (document.body.dataset.screen !== screen) document.body.dataset.screen = screen;
    if (test) test.view = Object.assign({bindings: newBindings, screen}, progress);
    if (document.body.classList.contains('touch')) {
      if (screen === 'name') {
        typing.focus();
      } else if (document.activeElement === typing) {
        canvas.focus();
      }
    }
  }

  // ---- HIGH.MLV in the browser's storage ----

  let storageKept = false;
  let programStarted = false;
  const filePath = kStorageDir + '/' + kFileName;

  // The program's file system, handed over when the storage is mounted.
  let FS = null;
  function syncFiles(populate) {
    return new Promise((resolve) => FS.syncfs(populate, (error) => resolve(error)));
  }

  function noStorage() {
    storageKept = false;
    showNote('storage',
             'This browser keeps no files for this page, so scores and options cannot be kept.');
  }

  // ---- One game per stored file: another tab of the page waits ----

  // Two tabs on one HIGH.MLV would each save their own copy over the
  // other's scores. The first holds a lock for its life; a later one waits
  // for it, or takes over, and the first then stops.
  const kClaimName = 'molvex HIGH.MLV';
  let stopped = false;

  function showOtherTab(takeOver) {
    const note = showNote('tab', 'Molvex is open in another tab, and only one can keep the ' +
                          'scores. It goes on here when that tab is closed, or ');
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'takeover';
    button.textContent = 'play here instead';
    button.addEventListener('click', () => {
      showNote('tab', '');
      takeOver();
    });
    note.append(button);
  }

  function showStopped(text) {
    const note = showNote('tab', text);
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Play here again';
    // A new start reads what the other tab saved.
    button.addEventListener('click', () => location.reload());
    note.append(button);
  }

  // Another tab took over: this one plays no more and saves nothing.
  function stopForOtherTab() {
    if (stopped || ended) return;
    stopped = true;
    // The wait the program is in now never ends.
    wake = null;
    if (test) test.stopped = true;
    showNote('paused', '');
    showStopped('Molvex was opened in another tab, which keeps the scores now; ' +
                'this tab has stopped. ');
  }

  // The tab that took over is gone, and no other holds the file.
  function noteOtherTabClosed() {
    if (!stopped || ended) return;
    if (test) test.otherTabClosed = true;
    showStopped('Molvex was opened in another tab, which kept the scores; that tab has been ' +
                'closed, and what it saved is kept. ');
  }

  // How this tab's claim stands, for the tests: asking, waiting, held, or
  // given (to a tab that took over).
  function noteClaim(state) {
    if (!test) return;
    test.claim = state;
    if (state === 'held') test.claimed = true;
  }

  function claimWithLocks(resolve) {
    const hold = () => {
      noteClaim('held');
      resolve();
      // Held until the page goes.
      return new Promise(() => {});
    };
    // A held lock ends only when another tab steals it. Then this tab
    // waits for it again, to say when no other tab holds it.
    const lose = () => {
      noteClaim('given');
      stopForOtherTab();
      navigator.locks.request(kClaimName, noteOtherTabClosed).catch(() => {});
    };
    navigator.locks.request(kClaimName, {ifAvailable: true}, (lock) => {
      if (lock) return hold();
      noteClaim('waiting');
      const waiting = new AbortController();
      let waited = false;
      navigator.locks.request(kClaimName, {signal: waiting.signal}, () => {
        waited = true;
        showNote('tab', '');
        return hold();
      }).catch(() => {
        // Given up for taking over, or stolen after the wait.
        if (waited) lose();
      });
      showOtherTab(() => {
        waiting.abort();
        navigator.locks.request(kClaimName, {steal: true}, hold).catch(lose);
      });
      return null;
    }).catch(lose);
  }

  // Where there are no locks, the tabs agree over a channel. A claim says
  // when it began; the tab holding the file, and any tab whose claim began
  // earlier, answer a newer claim, which then waits. So of two tabs opened
  // together only the first gets the file, however close together they
  // start. The holder lets go when asked to or when it closes; then every
  // waiting tab claims again, and again the earliest gets it.
  const kClaimAnswerMs = 200;
  function claimWithChannel(resolve) {
    const channel = new BroadcastChannel(kClaimName);
    const me = {since: performance.timeOrigin + performance.now(), id: Math.random()};
    const isBefore = (one, other) =>
      one.since < other.since || (one.since === other.since && one.id < other.id);
    let state = 'asking';
    let answered = false;
    let offered = false;
    const setState = (next) => {
      state = next;
      noteClaim(next);
    };
    const hold = () => {
      setState('held');
      showNote('tab', '');
      resolve();
    };
    const ask = () => {
      setState('asking');
      answered = false;
      channel.postMessage({kind: 'who', from: me});
      setTimeout(() => {
        if (state !== 'asking') return;
        if (!answered) {
          hold();
          return;
        }
        setState('waiting');
        if (offered) return;
        offered = true;
        showOtherTab(() => {
          channel.postMessage({kind: 'take', from: me});
          hold();
        });
      }, kClaimAnswerMs);
    };
    channel.onmessage = (event) => {
      const message = event.data || {};
      const claiming = state === 'asking' || state === 'waiting';
      if (message.kind === 'who' && message.from &&
          (state === 'held' || (claiming && isBefore(me, message.from)))) {
        channel.postMessage({kind: 'ahead', to: message.from.id});
      } else if (message.kind === 'ahead' && message.to === me.id) {
        answered = true;
      } else if (message.kind === 'take' && state === 'held') {
        setState('given');
        stopForOtherTab();
      } else if (message.kind === 'free') {
        if (state === 'waiting') ask();
        if (state === 'given' && message.held) noteOtherTabClosed();
      }
    };
    // Also from a tab that never held the file: one it answered may wait
    // for it. A closing page still runs a moment: it answers no more.
    window.addEventListener('pagehide', () => {
      channel.postMessage({kind: 'free', held: state === 'held'});
      if (state !== 'given') setState('left');
    });
    // Back from the browser's page cache, it claims afresh.
    window.addEventListener('pageshow', (event) => {
      if (event.persisted && state === 'left') location.reload();
    });
    ask();
  }

  function claimStoredFile() {
    return new Promise((resolve) => {
      if (navigator.locks) {
        claimWithLocks(resolve);
      } else if (window.BroadcastChannel) {
        claimWithChannel(resolve);
      } else {
        resolve();
      }
    });
  }

  async function mountStorage(fileSystem, indexedDbFileSystem) {
    // A replay to watch is put where the program looks for one; watching
    // reads nothing of the stored files, so it waits for no other tab.
    if (await placeReplay(fileSystem)) {
      FS = fileSystem;
      programStarted = true;
      return 0;
    }
    await (early.claim || claimStoredFile());
    FS = fileSystem;
    programStarted = true;
    FS.mkdir(kStorageDir);
    try {
      if (params.has('nostorage') || !window.indexedDB) throw new Error('no IndexedDB');
      await handOverStorage(indexedDbFileSystem);
      FS.mount(indexedDbFileSystem, {}, kStorageDir);
      const error = await syncFiles(true);
      if (error) throw error;
      storageKept = true;
    } catch (error) {
      try {
        FS.unmount(kStorageDir);
      } catch (ignored) {
        // It was never mounted.
      }
      noStorage();
    }
    FS.chdir(kStorageDir);
    return storageKept ? 1 : 0;
  }

  // Browsers may clear a site's storage when they run short of room, unless
  // it is granted as lasting. Some ask the player, so it is asked for once
  // there is a score worth keeping; a refusal is said quietly by the
  // Download link.
  let persistenceAsked = false;
  async function askForLastingStorage() {
    persistenceAsked = true;
    if (!navigator.storage || !navigator.storage.persist) return;
    let granted = false;
    try {
      granted = await navigator.storage.persisted() || await navigator.storage.persist();
    } catch (error) {
      granted = false;
    }
    if (test) test.lastingStorage = granted;
    byId('lasting').hidden = granted;
  }

  // Answers for the backend (web_storage.cpp): the save is kept, the
  // storage failed, or it is full.
  const kSyncKept = 0;
  const kSyncFailed = 1;
  const kSyncFull = 2;

  // The game goes on once the save is in the browser's storage. A commit
  // that fails is a failed save for the game, which tries again at its next
  // save; the page says that the last save was not kept until one is.
  async function syncStorage() {
    if (stopped) return kSyncFailed;
    if (!storageKept) return kSyncKept;
    const error = await syncFiles(false);
    if (test) test.syncs = (test.syncs || 0) + 1;
    if (error) {
      const full = error.name === 'QuotaExceededError' || /quota/i.test(String(error));
      showNote('save', 'The last save was not kept: ' +
               (full ? 'the browser\'s storage for this page is full.' :
                       'the browser\'s storage refused it (' + (error.message || error) + ').') +
               ' The next save tries again.');
      return full ? kSyncFull : kSyncFailed;
    }
    showNote('save', '');
    keepOfflineCopy();
    const screen = document.body.dataset.screen;
    if (!persistenceAsked && (screen === 'name' || screen === 'topten')) askForLastingStorage();
    return kSyncKept;
  }

  if (test) {
    // Whether the program has taken every input the page had for it.
    test.inputTaken = () => input.length === 0;
    test.readStoredFile = () => {
      try {
        return FS.readFile(filePath);
      } catch (error) {
        return null;
      }
    };
    test.replaceStoredFile = async (bytes) => {
      FS.writeFile(filePath, bytes);
      await syncFiles(false);
    };
  }

  byId('download').addEventListener('click', (event) => {
    event.preventDefault();
    let bytes;
    try {
      bytes = FS.readFile(filePath);
    } catch (error) {
      showNote('file', 'There is no ' + kFileName + ' yet: it is made when the game starts.');
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = kFileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    showNote('file', '');
  });

  const fileInput = byId('file');
  byId('load').addEventListener('click', (event) => {
    event.preventDefault();
    fileInput.value = '';
    fileInput.click();
  });
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length > 0) loadFile(fileInput.files[0]);
  });

  // The start-up's reading of the bytes: '' for a file it loads.
  function checkFile(bytes) {
    const pointer = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, pointer);
    const answer = Module._MolvexCheckSettingsFile(pointer, bytes.length);
    Module._free(pointer);
    const problem = Module.UTF8ToString(answer);
    Module._free(answer);
    return problem;
  }

  // Refused with the start-up's own words for the same bytes, so that the
  // page and the desktop take and refuse the same files.
  async function loadFile(file) {
    const refuse = (why) => showNote('file', '"' + file.name + '": ' + why + '. The stored ' +
                                     kFileName + ' is kept.');
    if (!programStarted || !FS) {
      refuse('cannot be loaded before the game has started');
      return;
    }
    let bytes;
    try {
      // One byte past the limit is enough to tell that a file is too large.
      bytes = new Uint8Array(await file.slice(0, kFileSizeLimit + 1).arrayBuffer());
    } catch (error) {
      refuse('cannot be read');
      return;
    }
    const problem = checkFile(bytes);
    if (problem) {
      refuse(problem);
      return;
    }
    FS.writeFile(filePath + '.loaded', bytes);
    FS.rename(filePath + '.loaded', filePath);
    // Not kept: the note says so, and the game goes on as it was.
    if (await syncStorage() !== kSyncKept) return;
    // The game starts again on the new file.
    location.reload();
  }

  // ---- Replays: every game is recorded beside HIGH.MLV (LAST.MLR) ----

  // A link carries a replay in its fragment, #replay=..., deflated and in
  // base64url; the page opened with one plays it back instead of the game.
  const kReplayPath = '/replay.mlr';
  const kLastReplay = kStorageDir + '/LAST.MLR';
  const kReplayLimit = 1024 * 1024 + 256;

  async function deflate(bytes, compress) {
    const stream = new Blob([bytes]).stream().pipeThrough(
        compress ? new CompressionStream('deflate-raw') : new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      // Nothing this large is a replay: a link is never unpacked past it.
      if (size > kReplayLimit) throw new Error('too large to be a replay');
      parts.push(value);
    }
    return new Uint8Array(await new Blob(parts).arrayBuffer());
  }

  function toBase64Url(bytes) {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
  }

  async function replayLink(bytes) {
    const url = new URL(location.href);
    url.hash = 'replay=' + toBase64Url(await deflate(bytes, true));
    return url.href;
  }

  // The program checks the replay itself, as the desktop's --replay does,
  // and says what is wrong with one it cannot play.
  async function placeReplay(fileSystem) {
    const match = /^#replay=([A-Za-z0-9_-]+)$/.exec(location.hash);
    if (!match) return false;
    try {
      fileSystem.writeFile(kReplayPath, await deflate(fromBase64Url(match[1]), false));
    } catch (error) {
      writeError('This link holds no replay that can be read (' + (error.message || error) +
                 ').\n');
      fileSystem.writeFile(kReplayPath, new Uint8Array(0));
    }
    if (test && params.has('replaycheck')) fileSystem.writeFile('/replay-check', new Uint8Array(0));
    document.body.classList.add('replaying');
    return true;
  }

  function storedReplay() {
    try {
      return FS.readFile(kLastReplay);
    } catch (error) {
      showNote('file', 'There is no replay yet: every game is recorded once it ends.');
      return null;
    }
  }

  async function watch(bytes) {
    location.hash = (await replayLink(bytes)).split('#')[1];
    location.reload();
  }

  byId('watch-last').addEventListener('click', (event) => {
    event.preventDefault();
    const bytes = storedReplay();
    if (bytes) watch(bytes);
  });
  byId('download-replay').addEventListener('click', (event) => {
    event.preventDefault();
    const bytes = storedReplay();
    if (!bytes) return;
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = 'LAST.MLR';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });
  byId('replay-link').addEventListener('click', async (event) => {
    event.preventDefault();
    const bytes = storedReplay();
    if (!bytes) return;
    const href = await replayLink(bytes);
    event.target.href = href;
    try {
      await navigator.clipboard.writeText(href);
      showNote('file', 'The link to the last game is copied; whoever opens it watches the game.');
    } catch (error) {
      showNote('file', 'The link to the last game: ' + href);
    }
  });
  const replayInput = byId('replay-file');
  byId('load-replay').addEventListener('click', (event) => {
    event.preventDefault();
    replayInput.value = '';
    replayInput.click();
  });
  replayInput.addEventListener('change', async () => {
    const file = replayInput.files[0];
    if (!file) return;
    if (file.size > kReplayLimit) {
      showNote('file', file.name + ' is too large to be a replay.');
      return;
    }
    watch(new Uint8Array(await file.arrayBuffer()));
  });
  if (test) test.replayLink = replayLink;

  // ---- The program's console and its end ----

  // The PC's 16 text colours.
  const kConsoleColours = [
    '#000', '#00a', '#0a0', '#0aa', '#a00', '#a0a', '#a50', '#aaa',
    '#555', '#55f', '#5f5', '#5ff', '#f55', '#f5f', '#ff5', '#fff',
  ];
  const consoleBox = byId('console');
  function writeConsole(colour, text) {
    const run = document.createElement('span');
    run.style.color = kConsoleColours[colour & 15];
    run.textContent = text;
    consoleBox.append(run);
  }

  let errorText = '';
  function writeError(text) {
    errorText += text;
    if (test) test.errors = errorText;
    showNote('error', errorText.trimEnd());
  }

  let ended = false;
  function programEnded(status) {
    ended = true;
    showNote('paused', '');
    document.body.classList.add('ended');
    document.body.dataset.screen = 'exited';
    if (test) test.ended = {status, console: consoleBox.textContent, errors: errorText};
    byId('restart').focus();
  }
  byId('restart').addEventListener('click', () => location.reload());

  // The time of day the game starts at; a test may fix it (?clock=HH:MM:SS.cc)
  // to get the same random draws as the headless runner.
  function startTimeOfDayMs() {
    const fixed = /^(\d\d):(\d\d):(\d\d)\.(\d\d)$/.exec(params.get('clock') || '');
    if (fixed) {
      return ((Number(fixed[1]) * 60 + Number(fixed[2])) * 60 + Number(fixed[3])) * 1000 +
          Number(fixed[4]) * 10;
    }
    const now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
        now.getMilliseconds();
  }

  // ---- Offline: the service worker keeps the page's files (sw.js) ----

  // Asked for once the page has loaded, so that it never slows the first
  // picture. It needs a secure context: HTTPS, or a page on localhost.
  const offlineWanted = 'serviceWorker' in navigator && !params.has('nosw');
  let pageLoaded = false;
  function registerWorker() {
    return navigator.serviceWorker.register('sw.js').catch((error) => {
      if (test) test.serviceWorkerError = String(error);
    });
  }
  if (offlineWanted) {
    window.addEventListener('load', () => {
      pageLoaded = true;
      registerWorker();
    });
  }

  // The browser's copy of the page may be cleared while it runs (the site's
  // data cleared but for its storage): after each kept save the page makes
  // sure that a worker keeps it still, so the next load works offline too.
  async function keepOfflineCopy() {
    if (!offlineWanted || !pageLoaded) return;
    try {
      // Registered again (the same worker, registered, answers at once), it
      // is asked to fill a cache that was cleared.
      const registration = await registerWorker();
      if (registration && registration.active) registration.active.postMessage('keep');
    } catch (error) {
      // No worker to be had: the page plays on as it is.
    }
  }

  // ---- Start-up: what the program waits on is asked for at once ----

  // The program's download and compilation (index.html preloads the file),
  // the claim on the stored file and the opening of the storage each wait on
  // the browser: they are started here, side by side, rather than one after
  // another once the program runs. The stored file is still read only once
  // it is claimed, and the title only shown once it is loaded.
  const kProgramFile = 'molvex.wasm';
  // The storage's database as the program's file system opens it: its name,
  // version and store. Handed over only if the file system asks for this.
  const kStorageVersion = 21;
  const kStorageStore = 'FILE_DATA';

  async function compileProgram() {
    const url = kProgramFile + buildQuery;
    if (WebAssembly.compileStreaming) {
      try {
        return await WebAssembly.compileStreaming(fetch(url, {credentials: 'same-origin'}));
      } catch (error) {
        // A server that does not call it application/wasm: from the bytes.
      }
    }
    const response = await fetch(url, {credentials: 'same-origin'});
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return WebAssembly.compile(await response.arrayBuffer());
  }

  function openStorage() {
    if (params.has('nostorage') || !window.indexedDB) return null;
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(kStorageDir, kStorageVersion);
      } catch (error) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => {
        const database = request.result;
        const store = database.objectStoreNames.contains(kStorageStore) ?
            request.transaction.objectStore(kStorageStore) :
            database.createObjectStore(kStorageStore);
        if (!store.indexNames.contains('timestamp')) {
          store.createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = () => resolve(request.result);
      // The file system tries again itself, and says so if it cannot.
      request.onerror = (event) => {
        event.preventDefault();
        resolve(null);
      };
    });
  }

  // The file system keeps its open databases by mount point.
  async function handOverStorage(indexedDbFileSystem) {
    const database = await early.storage;
    if (!database) return;
    if (database.version === indexedDbFileSystem.DB_VERSION &&
        indexedDbFileSystem.DB_STORE_NAME === kStorageStore && indexedDbFileSystem.dbs &&
        !indexedDbFileSystem.dbs[kStorageDir]) {
      indexedDbFileSystem.dbs[kStorageDir] = database;
    } else {
      database.close();
    }
  }

  function instantiateProgram(imports, receive) {
    early.program.then((module) => WebAssembly.instantiate(module, imports)
                                       .then((instance) => receive(instance, module)))
        .catch((error) => writeError('The game could not be loaded: ' + error + '\n'));
    return {};
  }

  // A replay link reads nothing of the stored files.
  const watchingReplay = /^#replay=/.test(location.hash);
  const early = {
    program: compileProgram(),
    claim: watchingReplay ? null : claimStoredFile(),
    storage: watchingReplay ? null : openStorage(),
  };
  // Never left unhandled: the program's start-up says what went wrong.
  early.program.catch(() => {});

  fitPicture();
  canvas.focus();

  return {
    molvexPage: {
      takeInput: () => (input.length > 0 ? input.shift() : -1),
      wait,
      get frameCount() {
        return frameCount;
      },
      requestFrame,
      present,
      setTone,
      writeConsole,
      writeError,
      showPaused,
      startTimeOfDayMs,
      noteTimeOfDay: (ms) => {
        if (test) test.timesOfDay.push(ms);
      },
      mountStorage,
      syncStorage,
      publishGameView,
      programEnded,
    },
    locateFile: (name) => name + buildQuery,
    instantiateWasm: instantiateProgram,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => writeError('The game stopped: ' + what + '\n'),
  };
})();
