// On a phone: the buttons beside the picture play a whole game by touch, and
// the name entry takes the device keyboard's typing.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {KnownDevices} from 'puppeteer-core';

import {sendFor, serveSite, view, waitFor, waitForScreen} from './lib.mjs';

const site = serveSite();

async function tap(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  assert.ok(box && box.width >= 44 && box.height >= 44, `${selector} is a large button`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Waits until the button is shown: a screen on its way out may still show
// other buttons.
function waitForButton(page, selector) {
  return waitFor(page, (query) => {
    const button = document.querySelector(query);
    const box = button && button.getBoundingClientRect();
    return box && box.width > 0 && box.height > 0;
  }, selector, `${selector} to be shown`);
}

// Taps until the game shows screen, as pressFor presses a key.
function tapFor(page, selector, screen) {
  return sendFor(page, async () => {
    await waitForButton(page, selector);
    await tap(page, selector);
  }, 1, screen, selector);
}

async function tapAndWait(page, selector, changed) {
  const before = await view(page);
  await tap(page, selector);
  await waitFor(page, ([old, field]) => window.molvexTest.view[field] !== old,
                [before[changed], changed], `${changed} to change after ${selector}`);
}

for (const deviceName of ['Pixel 5', 'Pixel 5 landscape']) {
  test(`a game played by touch on a ${deviceName}`, {timeout: 120000}, async () => {
    const page = await (await site.browser.createBrowserContext()).newPage();
    await page.emulate(KnownDevices[deviceName]);
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${site.server.url}?test`);
    await waitForScreen(page, 'title');
    assert.equal(await page.evaluate(() => document.body.classList.contains('touch')), true);

    // The picture keeps its shape and fits the screen.
    const picture = await (await page.$('#picture')).boundingBox();
    assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, 'the picture is 4:3');
    const viewport = page.viewport();
    assert.ok(picture.x >= 0 && picture.x + picture.width <= viewport.width + 0.5);

    await tapFor(page, '[data-key="enter"]', 'menu');
    await tapFor(page, '[data-key="enter"]', 'level');
    // Level 0: the slowest fall, so that no piece locks while the taps
    // below move and turn it, however slowly the machine answers them.
    for (let i = 0; i < 40 && (await view(page)).level > 0; ++i) {
      await tapAndWait(page, '[data-key="left"]', 'keysRead');
    }
    await tapFor(page, '[data-key="enter"]', 'play');
    await waitFor(page, () => window.molvexTest.view.screen === 'play' &&
                      window.molvexTest.view.sequenceIndex > 1, null, 'the first piece');
    assert.equal((await view(page)).level, 0, 'the arrows chose the level');

    // A square looks the same turned: drop it and turn the next piece.
    const square = (box) => /^(\.*)XX\.\.XX/.test(box) && box.split('X').length === 5;
    for (let i = 0; i < 5 && square((await view(page)).box); ++i) {
      await tapAndWait(page, '[data-action="4"]', 'sequenceIndex');
    }
    await tapAndWait(page, '[data-action="0"]', 'pieceColumn');
    await tapAndWait(page, '[data-action="1"]', 'pieceColumn');
    await tapAndWait(page, '[data-action="2"]', 'box');
    await tapAndWait(page, '[data-action="3"]', 'box');
    await tapAndWait(page, '[data-action="4"]', 'sequenceIndex');

    // Pieces dropped in the middle end the game soon. Drops tapped while
    // the last piece lands are read and thrown away, as many as the
    // machine's pace lets in: the taps go on until the game ends.
    for (let taps = 0; (await view(page)).screen === 'play'; ++taps) {
      assert.ok(taps < 500, 'the drops end the game');
      const before = await view(page);
      // The play buttons go with the game's end.
      const drop = await (await page.$('[data-action="4"]')).boundingBox();
      if (!drop || drop.width === 0) break;
      await page.touchscreen.tap(drop.x + drop.width / 2, drop.y + drop.height / 2);
      await waitFor(page, ([count, piece]) => window.molvexTest.view.keysRead > count ||
                        window.molvexTest.view.sequenceIndex !== piece ||
                        window.molvexTest.view.screen !== 'play',
                    [before.keysRead, before.sequenceIndex], 'the drop');
    }
    await waitForScreen(page, 'gameover', 20000);
    await tapFor(page, '#padRight [data-key="enter"]', 'name');
    // The text field is there and has the focus, so the device keyboard
    // comes up; what it types reaches the game's name entry.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    // The name entry throws away keys typed before it is up.
    await waitFor(page, () => window.molvexTest.view.screen === 'name' &&
                      window.molvexTest.view.readingKey, null, 'the name entry to read keys');
    await page.keyboard.type('Thumb');
    await tap(page, '#padRight [data-key="enter"]');
    await waitForScreen(page, 'topten', 10000);
    const stored = Buffer.from(await page.evaluate(
        () => Array.from(window.molvexTest.readStoredFile())));
    assert.ok(stored.includes(Buffer.from("Thumb\r\n")),
              `the name typed by touch is stored: ${JSON.stringify(stored.toString("latin1").split("\r\n").filter((line) => /[A-Za-z]/.test(line)))}`);

    // Nothing scrolled or zoomed on the way.
    const [scrollX, scrollY, scale] = await page.evaluate(
        () => [window.scrollX, window.scrollY, window.visualViewport.scale]);
    assert.deepEqual([scrollX, scrollY, scale], [0, 0, 1]);
    assert.deepEqual(errors, []);
    await page.close();
  });
}
