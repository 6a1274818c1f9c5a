// The page around the game: keys that never reach the browser's own
// handling, a hidden tab that pauses, HIGH.MLV loaded from the desktop and
// refused when bad, a damaged stored file, no storage, and the farewell.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {chooseFromMenu, openGame, pressFor, pressKey, runnerPath, serveSite, sleep, startGame, tempDir, view, waitFor,
        waitForScreen} from './lib.mjs';

const site = serveSite();

function notes(page) {
  return page.evaluate(() => document.getElementById('notes').textContent);
}

test('keys the game uses stay with the game; the browser keeps the others', async () => {
  const page = await openGame(site);
  // A page tall enough to scroll, so that a key that slipped through would.
  await page.evaluate(() => {
    document.documentElement.style.overflow = 'auto';
    document.body.style.overflow = 'visible';
    document.body.style.height = '400vh';
    window.seenKeys = [];
    window.addEventListener('keydown', (event) => {
      window.seenKeys.push([event.key, event.ctrlKey, event.altKey, event.defaultPrevented]);
    });
  });
  await startGame(page, 5);
  const gameKeys = [['Space'], ['ArrowDown'], ['ArrowUp'], ['PageDown'], ['End'], ['Backspace'],
                    ['Tab'], ['Alt', 'KeyR'], ['Alt', 'KeyS'], ['F1']];
  for (const keys of gameKeys) {
    for (const key of keys) await page.keyboard.down(key);
    for (const key of keys.reverse()) await page.keyboard.up(key);
  }
  const browserKeys = [['Control', 'KeyR'], ['Control', 'KeyW'], ['F5']];
  await page.evaluate(() => {
    window.addEventListener('keydown', (event) => {
      // Keep the test page itself from closing or reloading.
      if (event.key === 'F5' || event.ctrlKey) event.preventDefault();
    }, {capture: false});
  });
  const seenBefore = await page.evaluate(() => window.seenKeys.length);
  for (const keys of browserKeys) {
    for (const key of keys) await page.keyboard.down(key);
    for (const key of keys.reverse()) await page.keyboard.up(key);
  }
  const seen = await page.evaluate(() => window.seenKeys);
  const prevented = seen.slice(0, seenBefore).filter(([key]) => !['Alt'].includes(key));
  for (const [key, , , defaultPrevented] of prevented) {
    assert.equal(defaultPrevented, true, `${key} is kept from the browser`);
  }
  for (const [key, ctrl, , defaultPrevented] of seen.slice(seenBefore)) {
    if (key === 'Control') continue;
    assert.equal(defaultPrevented, false, `${ctrl ? 'Ctrl+' : ''}${key} keeps its browser meaning`);
  }
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
  await page.close();
});

test('a hidden tab pauses the game clock until a key', async () => {
  const page = await openGame(site);
  await startGame(page, 5);
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await waitFor(page, () => document.hidden, null, 'the page to be hidden');
  await waitFor(page, () => /Paused while the page was hidden/.test(
                    document.getElementById('notes').textContent), null, 'the game to pause');
  const hidden = await view(page);
  // At level 0 a piece falls a row every 0.6 s: 2 s would be three rows
  // (what does not happen takes waiting for).
  await sleep(2000);
  assert.equal((await view(page)).pieceRow, hidden.pieceRow, 'the piece stood still');
  await page.bringToFront();
  await other.close();
  assert.match(await notes(page), /Paused while the page was hidden/);
  await sleep(1500);
  assert.equal((await view(page)).pieceRow, hidden.pieceRow, 'paused until a key');
  await page.keyboard.press('Shift');
  await page.keyboard.press('KeyQ');
  await waitFor(page, (row) => window.molvexTest.view.pieceRow > row, hidden.pieceRow,
                'the piece to fall again');
  assert.doesNotMatch(await notes(page), /Paused/);
  const pausedMs = await page.evaluate(() => window.molvexTest.pausedMs);
  assert.ok(pausedMs > 3000, `paused for ${pausedMs} ms`);
  await page.close();
});

// What the desktop's start-up says of a HIGH.MLV holding these bytes: its
// exit status and standard error, the file's path taken out.
function desktopVerdict(bytes) {
  const dir = tempDir('molvex-web-verdict-');
  fs.writeFileSync(path.join(dir, 'HIGH.MLV'), bytes);
  const run = spawnSync(runnerPath, ['--dir', dir, '--keys', '-', '--until', '100'],
                        {input: '', encoding: 'latin1'});
  const errors = run.stderr.split(path.join(dir, 'HIGH.MLV') + ': ').join('');
  fs.rmSync(dir, {recursive: true});
  return {loads: run.status === 0, errors};
}

test('HIGH.MLV from the desktop: the page takes and refuses what the desktop does, in its words',
     async () => {
  const page = await openGame(site);
  // The file made at start is in the browser's storage.
  await waitFor(page, () => window.molvexTest.syncs >= 1, null, 'the first save to be stored');
  const stored = Buffer.from(await page.evaluate(() => Array.from(window.molvexTest.readStoredFile())));
  const dir = tempDir('molvex-web-load-');
  const lines = stored.toString('latin1').split('\r\n');
  const damaged = [...lines];
  damaged[9] = 'seven';  // line 10: an option value
  const refused = [
    {name: 'damaged.mlv', bytes: Buffer.from(damaged.join('\r\n'), 'latin1')},
    {name: 'truncated.mlv', bytes: stored.subarray(0, 20)},
    {name: 'picture.png', bytes: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 0, 1, 2, 3])},
    {name: 'huge.mlv', bytes: Buffer.alloc(3 * 1024 * 1024, 0x41)},
    {name: 'empty.mlv', bytes: Buffer.alloc(0)},
  ];
  const input = await page.$('#file');
  for (const bad of refused) {
    const desktop = desktopVerdict(bad.bytes);
    assert.equal(desktop.loads, false, `the desktop refuses ${bad.name}`);
    const file = path.join(dir, bad.name);
    fs.writeFileSync(file, bad.bytes);
    await input.uploadFile(file);
    await waitFor(page, (name) => document.getElementById('notes').textContent.includes(name),
                  bad.name, `the refusal of ${bad.name}`);
    const why = desktop.errors.replace(/\. The file has been left as it is\.\n$/, '');
    assert.equal(await page.evaluate(() => document.querySelector('[data-kind="file"]').textContent),
                 `"${bad.name}": ${why}. The stored HIGH.MLV is kept.`);
    assert.deepEqual(Buffer.from(await page.evaluate(
                         () => Array.from(window.molvexTest.readStoredFile()))),
                     stored, `${bad.name} left the stored file alone`);
  }

  // A file the desktop loads with a note (a NUL byte in a name, another
  // piece type) replaces it; the game starts again on it and shows the note
  // as the desktop does.
  const good = [...lines];
  good[8] = '1';
  for (let row = 0; row < 20; ++row) good.splice(good.length - 1, 0, 'P', '10', '1');
  good[14] = 'N\0l';
  const goodBytes = Buffer.from(good.join('\r\n'), 'latin1');
  const desktop = desktopVerdict(goodBytes);
  assert.equal(desktop.loads, true, desktop.errors);
  assert.match(desktop.errors, /^line 15: the name/);
  const goodFile = path.join(dir, 'HIGH.MLV');
  fs.writeFileSync(goodFile, goodBytes);
  const reloaded = page.waitForNavigation();
  await input.uploadFile(goodFile);
  await reloaded;
  await waitForScreen(page, 'title');
  assert.deepEqual(Buffer.from(await page.evaluate(() => Array.from(window.molvexTest.readStoredFile()))),
                   goodBytes);
  assert.equal(await page.evaluate(() => window.molvexTest.errors),
               desktop.errors.replace(/^/gm, 'HIGH.MLV: ').replace(/HIGH\.MLV: $/, ''));
  fs.rmSync(dir, {recursive: true});
  await page.close();
});

test('a stored file that cannot be read is shown with its line and kept', async () => {
  const page = await openGame(site);
  // The file made at start is in the browser's storage.
  await waitFor(page, () => window.molvexTest.syncs >= 1, null, 'the first save to be stored');
  const bad = Buffer.from('j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n9\r\n', 'latin1');
  await page.evaluate(async (bytes) => {
    await window.molvexTest.replaceStoredFile(new Uint8Array(bytes));
  }, Array.from(bad));
  await page.reload();
  await waitFor(page, () => window.molvexTest && window.molvexTest.ended, null, 'the end');
  const ended = await page.evaluate(() => window.molvexTest.ended);
  assert.equal(ended.status, 2);
  assert.match(ended.errors, /HIGH\.MLV: line 8: /);
  assert.match(await notes(page), /HIGH\.MLV: line 8: .*left as it is/);
  assert.deepEqual(Buffer.from(await page.evaluate(() => Array.from(window.molvexTest.readStoredFile()))),
                   bad);
  await page.close();
});

test('without storage the game runs and the page says scores cannot be kept', async () => {
  const page = await (await site.browser.createBrowserContext()).newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {get: () => undefined});
  });
  await page.goto(`${site.server.url}?test`);
  await waitForScreen(page, 'title');
  assert.match(await notes(page), /cannot be kept/);
  await pressFor(page, 'Enter', 'menu');
  await page.close();
});

test('Exit shows the farewell banner in its colours and a way to start again', async () => {
  const page = await openGame(site);
  await pressFor(page, 'Enter', 'menu');
  // Esc, again if the menu threw it away as typed ahead.
  while (!(await page.evaluate(() => window.molvexTest.ended))) {
    const read = await page.evaluate(() => window.molvexTest.view.keysRead);
    await page.keyboard.press('Escape');
    await waitFor(page, (count) => window.molvexTest.ended ||
                      window.molvexTest.view.keysRead > count, read, 'Esc read');
  }
  await waitFor(page, () => window.molvexTest.ended, null, 'the end');
  const ended = await page.evaluate(() => window.molvexTest.ended);
  assert.equal(ended.status, 0);
  assert.match(ended.console, /Thank you for playing MolVeX/);
  const colours = await page.evaluate(() => Array.from(
      document.querySelectorAll('#console span'), (span) => [span.textContent, span.style.color]));
  const red = colours.find(([text]) => text === 'MolVeX');
  assert.equal(red[1], 'rgb(170, 0, 0)');
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('ended')).display),
               'block');
  const restarted = page.waitForNavigation();
  await page.click('#restart');
  await restarted;
  await waitForScreen(page, 'title');
  await page.close();
});

// Every write to IndexedDB fails as a full disk does, until put back.
function fillStorage(page, full) {
  return page.evaluate((fill) => {
    const store = IDBObjectStore.prototype;
    if (!store.realPut) store.realPut = store.put;
    store.put = fill ? () => { throw new DOMException('no room', 'QuotaExceededError'); } :
                       store.realPut;
  }, full);
}

test('a save the browser does not keep fails for the game, the page says so, the next one tries again',
     async () => {
  const page = await openGame(site);
  const visitOptions = async () => {
    await chooseFromMenu(page, 2, 'options');
    await pressKey(page, 'ArrowRight');  // another game type
  };
  await pressFor(page, 'Enter', 'menu');
  await visitOptions();
  await fillStorage(page, true);
  await pressFor(page, 'Enter', 'menu');
  await waitFor(page, () => /last save was not kept/.test(document.getElementById('notes').textContent),
                null, 'the note on the save');
  assert.match(await notes(page), /storage for this page is full\. The next save tries again\./);

  // The next save, with room again, is kept and the note goes.
  await fillStorage(page, false);
  await visitOptions();
  await pressFor(page, 'Enter', 'menu');
  await waitFor(page, () => !/not kept/.test(document.getElementById('notes').textContent), null,
                'the note to go');
  const saved = await page.evaluate(() => Array.from(window.molvexTest.readStoredFile()));

  // Full again at exit: the game's last save fails, as on the desktop.
  await visitOptions();
  await fillStorage(page, true);
  await pressFor(page, 'Enter', 'menu');
  await page.keyboard.press('Escape');
  await waitFor(page, () => window.molvexTest.ended, null, 'the end');
  const ended = await page.evaluate(() => window.molvexTest.ended);
  assert.notEqual(ended.status, 0);
  // (IndexedDB may report the failed write or the transaction it aborted.)
  assert.match(ended.errors, /HIGH\.MLV: the settings and top-ten tables could not be saved: (No space|Input\/output)/);

  // What the browser kept is what the second save wrote.
  await page.reload();
  await waitForScreen(page, 'title');
  assert.deepEqual(await page.evaluate(() => Array.from(window.molvexTest.readStoredFile())), saved);
  await page.close();
});
