// The speaker in the page keeps the desktop's timings: the tone log of the
// backend (the stamps it hands over) and what the page asks WebAudio to play
// show every lock sound's four tones of 1, 1, 2 and 2 ms, the first of the
// session included, and a row wipe's 3 ms ticks at the wipe's step; the page
// never stalls meanwhile; and a browser without WebAudio plays on in
// silence.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {playPiece} from './bot.mjs';
import {openGame, serveSite, startGame, view, waitFor, waitForScreen} from './lib.mjs';

const site = serveSite();

// Within this much of the desktop's length.
const kToleranceMs = 0.2;
const kFrameMs = 1000 / 60;

// The tone log as sounds: runs of tones between silences.
function sounds(tones) {
  const result = [];
  let current = null;
  for (const [ms, hz] of tones) {
    if (hz === 0) {
      if (current) current.end = ms;
      current = null;
      continue;
    }
    if (!current) {
      current = {tones: [], end: null};
      result.push(current);
    }
    current.tones.push([ms, hz]);
  }
  return result;
}

function lengths(sound) {
  const stamps = sound.tones.map(([ms]) => ms).concat([sound.end]);
  return stamps.slice(1).map((ms, i) => ms - stamps[i]);
}

const isLock = (sound) => sound.tones.map(([, hz]) => hz).join() === '1800,1000,300,600';

function checkLock(lock, what) {
  const got = lengths(lock);
  [1, 1, 2, 2].forEach((expected, i) => {
    assert.ok(Math.abs(got[i] - expected) <= kToleranceMs,
              `${what}: tone ${i + 1} lasts ${got[i].toFixed(3)} ms`);
  });
}

test('the lock sound and the row wipe keep their desktop timings', {timeout: 120000}, async () => {
  // The bot clears a row in nearly every game; a game that ends first is
  // played again.
  let page = null;
  for (let game = 0; game < 3; ++game) {
    page = await openGame(site, '', () => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longTasks.push([entry.startTime, entry.duration]);
      }).observe({type: 'longtask'});
    });
    await startGame(page, 5);
    // During play (the sound starts with the first key, at the title).
    await page.evaluate(() => {
      window.playedFrom = performance.now();
      window.molvexTest.longestTaskMs = 0;
    });
    const bindings = (await view(page)).bindings;
    for (let piece = 0; piece < 200 && (await view(page)).lines === 0; ++piece) {
      if (!(await playPiece(page, bindings))) break;
    }
    if ((await view(page)).lines > 0) break;
    await page.close();
  }
  assert.ok((await view(page)).lines > 0, 'a row was cleared');
  // The rows are counted once the sweep after the wipe has sounded.
  const tones = await page.evaluate(() => window.molvexTest.tones);
  const all = sounds(tones);

  const scheduled = sounds(await page.evaluate(() => window.molvexTest.scheduled));
  const locks = all.filter(isLock);
  assert.ok(locks.length >= 3, `lock sounds: ${locks.length}`);
  assert.equal(scheduled.filter(isLock).length, locks.length, 'every lock sound was played');
  if (process.env.MOLVEX_TEST_VERBOSE) {
    console.log(JSON.stringify(locks.map(lengths)), JSON.stringify(scheduled.filter(isLock).map(lengths)));
  }
  for (const [what, list] of [['stamped', locks], ['played', scheduled.filter(isLock)]]) {
    list.forEach((lock, n) => checkLock(lock, `lock sound ${n + 1} ${what}`));
  }

  // The program never kept the main thread for a frame, and through the
  // wipes and the sweeps after them the picture changed at every frame.
  const longest = await page.evaluate(() => window.molvexTest.longestTaskMs);
  assert.ok(longest < kFrameMs, `the program held the main thread for ${longest.toFixed(1)} ms`);
  const playedFrom = await page.evaluate(() => window.playedFrom);
  assert.deepEqual(await page.evaluate((from) => window.longTasks.filter(([at]) => at >= from),
                                       playedFrom), []);

  // After each wipe the packed well is drawn and the sweep sounds: the
  // picture comes within two frames, not after the sweep. The sweep begins
  // with a tone too low to sound, held 1 ms: its first tone noted is 1 ms
  // into it, and the picture may come before that.
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const presents = await page.evaluate(() => window.molvexTest.presentTimes);
  const isTick = (sound) => sound.tones.length === 1 && sound.tones[0][1] === 100;
  let sweeps = 0;
  all.forEach((sound, i) => {
    if (!isTick(sound) || (all[i + 1] && isTick(all[i + 1])) || !all[i + 1]) return;
    const sweepAt = all[i + 1].tones[0][0] - 1;
    const shown = presents.find((at) => at >= sweepAt);
    assert.ok(shown !== undefined && shown - sweepAt <= 2 * kFrameMs,
              `the packed well shown ${(shown - sweepAt).toFixed(1)} ms into the sweep`);
    ++sweeps;
  });
  assert.ok(sweeps >= 1, 'a sweep after a wipe');

  // The wipe: a 100 Hz tick of 3 ms at every step, the steps the wipe's
  // delay apart (28 ms for the bottom row alone, 7 ms less for each further
  // step of speed-up, so 31, 24, 17, 10 or 3 ms from tick to tick).
  const ticks = all.filter(isTick);
  assert.ok(ticks.length >= 5, `wipe ticks: ${ticks.length}`);
  const tickLength = median(ticks.map((tick) => tick.end - tick.tones[0][0]));
  assert.ok(Math.abs(tickLength - 3) <= kToleranceMs, `a tick lasts ${tickLength.toFixed(2)} ms`);
  const spacing = ticks.slice(1, 5).map((tick, i) => tick.tones[0][0] - ticks[i].tones[0][0]);
  const step = median(spacing);
  assert.ok([31, 24, 17, 10, 3].some((expected) => Math.abs(step - expected) <= 1),
            `ticks ${spacing.map((ms) => ms.toFixed(1)).join(', ')} ms apart`);
  // Drawing a step of the wipe may delay a single tick a little.
  for (const gap of spacing) {
    assert.ok(Math.abs(gap - step) <= 2.5, `ticks ${spacing.map((ms) => ms.toFixed(1))} ms apart`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Between sounds the context sleeps (a running one keeps its audio thread
// busy); a sound after that wakes it and keeps its tones' lengths, the first
// sound of the session included.
test('the audio context sleeps between sounds and wakes for each', async () => {
  const page = await openGame(site);
  await startGame(page, 5);
  const drop = String.fromCharCode((await view(page)).bindings[4]);
  const playedLocks = async () =>
    sounds(await page.evaluate(() => window.molvexTest.scheduled)).filter(isLock);
  for (let lock = 1; lock <= 3; ++lock) {
    await waitFor(page, () => window.molvexTest.audio().state === 'suspended', null,
                  `the audio context asleep before lock ${lock}`);
    const before = (await playedLocks()).length;
    await page.keyboard.press(drop);
    await waitFor(page, (count) => {
      const played = window.molvexTest.scheduled;
      return played.filter(([, hz]) => hz === 600).length > count && played.at(-1)[1] === 0;
    }, before, `lock sound ${lock} played`);
    const played = await playedLocks();
    assert.equal(played.length, before + 1);
    checkLock(played.at(-1), `lock sound ${lock} after sleep`);
    // Woken, its clock runs through the whole sound.
    await waitFor(page, (ms) => window.molvexTest.audio().time * 1000 >= ms, played.at(-1).end,
                  `the audio clock past lock sound ${lock}`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('without WebAudio the game plays on in silence, without errors', async () => {
  const page = await (await site.browser.createBrowserContext()).newPage();
  await page.evaluateOnNewDocument(() => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${site.server.url}?test`);
  await waitForScreen(page, 'title');
  assert.equal(await page.evaluate(() => typeof window.AudioContext), 'undefined');
  await startGame(page, 0);
  await page.keyboard.press('Space');
  await waitFor(page, () => window.molvexTest.tones.length > 0, null, 'a lock sound');
  assert.deepEqual(errors, []);
  await page.close();
});
