// One game per stored file: a second tab of the page waits while the first
// plays, may take over (the first then stops and saves nothing), and no
// score of the first is lost. With Web Locks, and with the BroadcastChannel
// claim used where they are missing.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {chooseFromMenu, pressFor, pressKey, serveSite, waitFor, waitForScreen} from './lib.mjs';

const site = serveSite();

function note(page, kind) {
  return page.evaluate((name) => {
    const found = document.querySelector(`[data-kind="${name}"]`);
    return found ? found.textContent : '';
  }, kind);
}

function storedFile(page) {
  return page.evaluate(() => Array.from(window.molvexTest.readStoredFile() || []));
}

for (const kind of ['Web Locks', 'a BroadcastChannel claim']) {
  test(`a second tab waits, takes over, and the first stops (${kind})`, async () => {
    const context = await site.browser.createBrowserContext();
    const open = async () => {
      const page = await context.newPage();
      if (kind !== 'Web Locks') {
        await page.evaluateOnNewDocument(() => {
          Object.defineProperty(navigator, 'locks', {get: () => undefined});
        });
      }
      await page.goto(`${site.server.url}?test`);
      return page;
    };
    const first = await open();
    await waitForScreen(first, 'title');
    // An option changed and saved in the first tab.
    await pressFor(first, 'Enter', 'menu');
    await chooseFromMenu(first, 2, 'options');
    await pressKey(first, 'ArrowRight');
    await pressFor(first, 'Enter', 'menu');
    const saved = await storedFile(first);

    const second = await open();
    await waitFor(second, () => document.getElementById('takeover') !== null, null,
                  'the second tab to offer to take over');
    assert.match(await note(second, 'tab'), /Molvex is open in another tab/);
    assert.equal(await second.evaluate(() => window.molvexTest.view), null, 'no game started');
    await second.click('#takeover');
    await waitForScreen(second, 'title');
    assert.deepEqual(await storedFile(second), saved, 'the second tab has the first one\'s file');
    await waitFor(first, () => window.molvexTest.stopped === true, null, 'the first tab to stop');
    assert.match(await note(first, 'tab'), /opened in another tab.*this tab has stopped/);
    const keysRead = await first.evaluate(() => window.molvexTest.view.keysRead);
    await first.bringToFront();
    await first.keyboard.press('Enter');
    await first.keyboard.press('Enter');
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await first.evaluate(() => window.molvexTest.view.keysRead), keysRead,
                 'the stopped tab reads no keys');
    await context.close();
  });
}

test('a tab waiting for another starts when that one is closed', async () => {
  const context = await site.browser.createBrowserContext();
  const first = await context.newPage();
  await first.goto(`${site.server.url}?test`);
  await waitForScreen(first, 'title');
  const second = await context.newPage();
  await second.goto(`${site.server.url}?test`);
  await waitFor(second, () => document.getElementById('takeover') !== null, null, 'the offer');
  await first.close();
  await waitForScreen(second, 'title');
  assert.equal(await note(second, 'tab'), '');
  await context.close();
});
