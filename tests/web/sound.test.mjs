// The speaker in the page keeps the desktop's timings: the tone log of the
// backend (the stamps it hands to WebAudio) shows the lock sound's four
// tones of 1, 1, 2 and 2 ms and a row wipe's 3 ms ticks at the wipe's step;
// and a browser without WebAudio plays on in silence.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {playPiece} from './bot.mjs';
import {openGame, serveSite, sleep, startGame, view, waitFor, waitForScreen} from './lib.mjs';

const site = serveSite();

// Within this much of the desktop's length: the page's clock and timers.
const kToleranceMs = 0.5;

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

test('the lock sound and the row wipe keep their desktop timings', {timeout: 120000}, async () => {
  // The bot clears a row in nearly every game; a game that ends first is
  // played again.
  let page = null;
  for (let game = 0; game < 3; ++game) {
    page = await openGame(site);
    await startGame(page, 5);
    const bindings = (await view(page)).bindings;
    for (let piece = 0; piece < 200 && (await view(page)).lines === 0; ++piece) {
      if (!(await playPiece(page, bindings))) break;
    }
    if ((await view(page)).lines > 0) break;
    await page.close();
  }
  assert.ok((await view(page)).lines > 0, 'a row was cleared');
  await sleep(1500);
  const tones = await page.evaluate(() => window.molvexTest.tones);
  const all = sounds(tones);

  const locks = all.filter((sound) => sound.tones.map(([, hz]) => hz).join() === '1800,1000,300,600');
  assert.ok(locks.length >= 3, `lock sounds: ${locks.length}`);
  // Each tone's median length over the lock sounds: a busy machine may hold
  // up the odd wake-up, which the next tone makes up for.
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  [1, 1, 2, 2].forEach((expected, i) => {
    const length = median(locks.map((lock) => lengths(lock)[i]));
    assert.ok(Math.abs(length - expected) <= kToleranceMs,
              `lock sound tone ${i + 1} lasts ${length.toFixed(2)} ms (median)`);
  });

  // The wipe: a 100 Hz tick of 3 ms at every step, the steps the wipe's
  // delay apart (28 ms for the bottom row alone, 7 ms less for each further
  // step of speed-up, so 31, 24, 17, 10 or 3 ms from tick to tick).
  const ticks = all.filter((sound) => sound.tones.length === 1 && sound.tones[0][1] === 100);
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
