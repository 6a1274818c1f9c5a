// A whole session in the page, with keys as a player types them: an option
// changed, a game played to its end by a small bot (pieces moved, turned and
// dropped, rows cleared), a name entered; after a reload the table and the
// option are still there, and "Download HIGH.MLV" gives the stored bytes.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {playPiece} from './bot.mjs';
import {chooseFromMenu, chooseLevel, openGame, pressFor, pressKey, runRunner, serveSite,
        tempDir, view, waitFor, waitForScreen} from './lib.mjs';

const site = serveSite();

async function storedFile(page) {
  return page.evaluate(() => Array.from(window.molvexTest.readStoredFile() || []));
}

test('a whole game in the page: an option, a game with rows cleared, a name; all kept over a reload',
     {timeout: 240000}, async () => {
  const page = await openGame(site);
  const fresh = Buffer.from(await storedFile(page));
  assert.match(fresh.toString('latin1'), /^j\r\nl\r\n/, 'a new HIGH.MLV with the default keys');

  // Game Options: the second option (Piece type) one step on, then Enter.
  await pressFor(page, 'Enter', 'menu');
  await chooseFromMenu(page, 2, 'options');
  await pressKey(page, 'ArrowDown');
  await pressKey(page, 'ArrowRight');
  await pressFor(page, 'Enter', 'menu');
  const afterOptions = Buffer.from(await storedFile(page));
  assert.notDeepEqual(afterOptions, fresh, 'the option change is saved');

  // Start Game, level 0, then the bot plays until the game ends.
  await chooseFromMenu(page, 1, 'level');
  await chooseLevel(page, 5);
  const bindings = (await view(page)).bindings;
  let turned = 0;
  let moved = 0;
  for (let piece = 0; piece < 400; ++piece) {
    const played = await playPiece(page, bindings);
    if (process.env.MOLVEX_TEST_VERBOSE) console.log(piece, played, JSON.stringify(await view(page)));
    if (!played) break;
    turned += played.turned;
    moved += played.moved;
    // Enough to see a row go; then the pieces are stacked in the middle.
    if ((await view(page)).lines >= 1) break;
  }
  const progress = await view(page);
  assert.ok(progress.lines >= 1,
            `rows cleared: ${progress.lines}, on the ${progress.screen} screen, well ${progress.well}`);
  assert.ok(turned > 0 && moved > 0, 'pieces were turned and moved');
  assert.ok(progress.score > 0);
  while ((await view(page)).screen === 'play') {
    const index = (await view(page)).sequenceIndex;
    await page.keyboard.press(String.fromCharCode(bindings[4]));
    await waitFor(page, (old) => window.molvexTest.view.sequenceIndex !== old ||
                      window.molvexTest.view.screen !== 'play', index, 'the next piece', 8000);
  }

  // Game over waits for a key, then comes the name entry.
  await waitForScreen(page, 'gameover', 20000);
  await pressFor(page, 'Enter', 'name');
  // The name entry throws away keys typed ahead as it opens: the name is
  // typed once it waits to read one.
  await waitFor(page, () => window.molvexTest.view.screen === 'name' && window.molvexTest.view.readingKey,
                null, 'the name entry to read keys');
  await page.keyboard.type('Tester');
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'topten', 10000);
  const stored = Buffer.from(await storedFile(page));
  assert.ok(stored.includes(Buffer.from('Tester\r\n')), 'the name is in HIGH.MLV');
  // With a score to keep the page asks for lasting storage, and says by the
  // Download link when the browser does not grant it.
  await waitFor(page, () => window.molvexTest.lastingStorage !== undefined, null,
                'the answer on lasting storage');
  const [granted, hidden] = await page.evaluate(
      () => [window.molvexTest.lastingStorage, document.getElementById('lasting').hidden]);
  assert.equal(hidden, granted, `lasting storage granted: ${granted}`);

  // "Download HIGH.MLV" gives exactly the stored bytes.
  const downloads = tempDir('molvex-web-download-');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id,
    eventsEnabled: true,
  });
  const finished = new Promise((resolve) => session.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'inProgress') resolve(event.state);
  }));
  await page.click('#download');
  assert.equal(await finished, 'completed');
  assert.deepEqual(fs.readFileSync(path.join(downloads, 'HIGH.MLV')), stored);

  // After a reload the stored file is the same, and the runner reading it
  // shows the name in its table and the changed option.
  await page.reload();
  await waitForScreen(page, 'title');
  assert.deepEqual(Buffer.from(await storedFile(page)), stored);
  const runner = runRunner('+100', {until: 100, shotEnd: false, files: {'HIGH.MLV': stored}});
  assert.equal(runner.state.highScores.some((row) => row.name === 'Tester'), true);
  assert.equal(runner.state.settings.pieceType, 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});
