// One game per stored file: a second tab of the page waits while the first
// plays, may take over (the first then stops and saves nothing), and no
// score of the first is lost; tabs opened together, closed while others
// wait, or frozen by the browser and thawed keep to that. With Web Locks,
// and with the BroadcastChannel claim used where they are missing.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {chooseFromMenu, pressFor, pressKey, serveSite, sleep, startGame, view, waitFor,
        waitForScreen} from './lib.mjs';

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

const kKinds = ['Web Locks', 'a BroadcastChannel claim'];

// A tab of the page in context, with or without Web Locks.
async function openTab(context, kind) {
  const page = await context.newPage();
  if (kind !== 'Web Locks') {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'locks', {get: () => undefined});
    });
  }
  await page.goto(`${site.server.url}?test`);
  return page;
}

// How the tabs' claims on the file stand (asking, waiting, held, given)
// once done() finds them settled.
async function settledClaims(tabs, done, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const states = [];
    for (const tab of tabs) states.push(await tab.evaluate(() => window.molvexTest.claim));
    if (!states.includes(undefined) && !states.includes('asking') && done(states)) return states;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}: ${states}`);
    await sleep(20);
  }
}

// Whether the tab holds the file (true) or waits, offering to take over.
async function holds(page) {
  const [state] = await settledClaims([page], () => true, 'the tab to claim or wait');
  return state === 'held';
}

// Brings the tab to the front for keys, and ends the pause it took while
// another was in front (the key that ends a pause is not the game's). A
// tab that started out of sight pauses before its first picture.
async function toFront(page) {
  await page.bringToFront();
  await waitFor(page, () => !document.hidden && window.molvexTest.inputTaken(), null,
                'the tab to be shown and its program to take what happened');
  if (await note(page, 'paused')) {
    await page.keyboard.press('KeyQ');
    await waitFor(page, () => !document.querySelector('[data-kind="paused"]'), null,
                  'the pause to end');
  }
}

// Changes an option in a tab at the menu and returns the stored file
// after its save, which is waited for.
async function saveAnOption(page) {
  const syncs = await page.evaluate(() => window.molvexTest.syncs || 0);
  await chooseFromMenu(page, 2, 'options');
  await pressKey(page, 'ArrowRight');
  await pressFor(page, 'Enter', 'menu');
  await waitFor(page, (count) => window.molvexTest.syncs > count, syncs, 'the save to be stored');
  return storedFile(page);
}

for (const kind of kKinds) {
  test(`a second tab waits, takes over, and the first stops (${kind})`, async () => {
    const context = await site.browser.createBrowserContext();
    const open = () => openTab(context, kind);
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

for (const kind of kKinds) {
  test(`of tabs opened together one gets the file, and when it closes one other (${kind})`,
       async () => {
    const context = await site.browser.createBrowserContext();
    const tabs = [];
    for (let i = 0; i < 3; ++i) tabs.push(await context.newPage());
    if (kind !== 'Web Locks') {
      for (const tab of tabs) {
        await tab.evaluateOnNewDocument(() => {
          Object.defineProperty(navigator, 'locks', {get: () => undefined});
        });
      }
    }
    // Loaded together: their claims start within a few milliseconds.
    await Promise.all(tabs.map((tab) => tab.goto(`${site.server.url}?test`)));
    const claims = await settledClaims(tabs, () => true, 'the claims');
    assert.deepEqual([...claims].sort(), ['held', 'waiting', 'waiting']);
    const holder = tabs[claims.indexOf('held')];
    await toFront(holder);
    await waitForScreen(holder, 'title');
    await holder.close();
    // One of the two that waited starts; the other waits on.
    const others = tabs.filter((tab) => tab !== holder);
    const next = await settledClaims(others, (states) => states.includes('held'),
                                     'one waiting tab to start');
    assert.deepEqual([...next].sort(), ['held', 'waiting']);
    await toFront(others[next.indexOf('held')]);
    await waitForScreen(others[next.indexOf('held')], 'title');
    await context.close();
  });

  test(`a tab closed while another waits leaves no claim behind (${kind})`, async () => {
    const context = await site.browser.createBrowserContext();
    const first = await openTab(context, kind);
    await waitForScreen(first, 'title');
    await pressFor(first, 'Enter', 'menu');

    // A second tab waits and is closed: the first plays and saves on.
    const waiting = await openTab(context, kind);
    assert.equal(await holds(waiting), false);
    await waiting.close();
    await toFront(first);
    const firstSaved = await saveAnOption(first);
    assert.equal(await first.evaluate(() => window.molvexTest.stopped), undefined);

    // A third waits for the first as the second did, and takes over.
    const third = await openTab(context, kind);
    assert.equal(await holds(third), false);
    await third.click('#takeover');
    await waitForScreen(third, 'title');
    assert.deepEqual(await storedFile(third), firstSaved);
    await waitFor(first, () => window.molvexTest.stopped === true, null, 'the first tab to stop');
    await toFront(third);
    await pressFor(third, 'Enter', 'menu');
    const thirdSaved = await saveAnOption(third);

    // Closed, it leaves the first tab, stopped, to say so; played there
    // again, the first has what the third saved.
    await third.close();
    await waitFor(first, () => window.molvexTest.otherTabClosed === true, null,
                  'the first tab to hear that the other closed');
    assert.match(await note(first, 'tab'), /that tab has been closed, and what it saved is kept/);
    await first.bringToFront();
    const reloaded = first.waitForNavigation();
    await first.click('[data-kind="tab"] button');
    await reloaded;
    await waitForScreen(first, 'title');
    assert.deepEqual(await storedFile(first), thirdSaved);
    await context.close();
  });

  test(`a tab frozen by the browser and thawed pauses, and stops if taken over (${kind})`,
       async () => {
    const context = await site.browser.createBrowserContext();
    const first = await openTab(context, kind);
    await waitForScreen(first, 'title');
    await startGame(first, 5);
    const lifecycle = await first.createCDPSession();
    await lifecycle.send('Page.setWebLifecycleState', {state: 'frozen'});
    await lifecycle.send('Page.setWebLifecycleState', {state: 'active'});
    // The player comes back to the tab: it is shown again.
    const elsewhere = await context.newPage();
    await first.bringToFront();
    await elsewhere.close();
    await waitFor(first, () => !document.hidden, null, 'the tab to be shown');
    // Thawed, the game is paused and the page says why; a key goes on.
    await waitFor(first, () => /put the page to sleep/.test(
                      document.getElementById('notes').textContent), null, 'the pause');
    const row = (await view(first)).pieceRow;
    await first.keyboard.press('KeyQ');
    await waitFor(first, (old) => window.molvexTest.view.pieceRow > old, row,
                  'the piece to fall again');
    assert.equal(await note(first, 'paused'), '');
    const saved = await storedFile(first);

    // Frozen again, it is taken over meanwhile: thawed, it stops and says
    // so, and the other tab has what it saved.
    await lifecycle.send('Page.setWebLifecycleState', {state: 'frozen'});
    const second = await openTab(context, kind);
    assert.equal(await holds(second), false);
    await second.click('#takeover');
    await waitForScreen(second, 'title');
    assert.deepEqual(await storedFile(second), saved);
    await lifecycle.send('Page.setWebLifecycleState', {state: 'active'});
    await waitFor(first, () => window.molvexTest.stopped === true, null, 'the first tab to stop');
    assert.match(await note(first, 'tab'), /this tab has stopped/);
    assert.equal(await note(first, 'paused'), '', 'a stopped tab asks for no key');
    await context.close();
  });
}
