// A whole session in the page, with keys as a player types them: an option
// changed, a game played to its end by a small bot (pieces moved, turned and
// dropped, rows cleared), a name entered; after a reload the table and the
// option are still there, and "Download HIGH.MLV" gives the stored bytes.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {launchBrowser, openGame, runRunner, sleep, startServer, tempDir, view, waitFor,
        waitForScreen} from './lib.mjs';

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// ---- The bot: the well and the piece as the test hook shows them ----

function parseWell(text) {
  return text.split('/').map((row) => [...row].map((cell) => cell !== '.'));
}
function boxCells(box) {
  const cells = [];
  for (let row = 0; row < 4; ++row) {
    for (let column = 0; column < 4; ++column) {
      if (box[row * 4 + column] === 'X') cells.push([column, row]);
    }
  }
  return cells;
}

// Where the shape lands when dropped with its box's first column at x; null
// where it does not fit.
function landing(well, cells, x) {
  const width = well[0].length;
  const fits = (y) => cells.every(([cx, cy]) => {
    const column = x + cx;
    const row = y + cy;
    return column >= 0 && column < width && row < well.length && (row < 0 || !well[row][column]);
  });
  if (cells.length === 0 || !fits(-4)) return null;
  let y = -4;
  while (y < well.length && fits(y + 1)) ++y;
  return y;
}

// Rows cleared first, then the lowest and least holey result.
function score(well, cells, x, y) {
  const grid = well.map((row) => row.slice());
  for (const [cx, cy] of cells) {
    if (y + cy < 0) return -Infinity;
    grid[y + cy][x + cx] = true;
  }
  const full = grid.filter((row) => row.every(Boolean)).length;
  let holes = 0;
  let height = 0;
  for (let column = 0; column < grid[0].length; ++column) {
    let seen = false;
    for (let row = 0; row < grid.length; ++row) {
      if (grid[row][column]) {
        if (!seen) height += grid.length - row;
        seen = true;
      } else if (seen) {
        ++holes;
      }
    }
  }
  return full * 100 - holes * 8 - height;
}

async function keyAndWait(page, key, changed) {
  const before = await view(page);
  await page.keyboard.press(key);
  try {
    await waitFor(page, (old) => {
      const now = window.molvexTest.view;
      return now.box !== old.box || now.pieceColumn !== old.pieceColumn ||
          now.sequenceIndex !== old.sequenceIndex || now.screen !== 'play';
    }, before, `the piece to answer ${key}`, changed ? 2000 : 150);
  } catch (error) {
    if (changed) throw error;
  }
}

// Plays one piece: tries each turn of the piece, then moves the best one into
// place and drops it. Returns what the piece did.
async function playPiece(page, bindings) {
  const key = (index) => String.fromCharCode(bindings[index]);
  let best = null;
  for (let turn = 0; turn < 4; ++turn) {
    const now = await view(page);
    if (now.screen !== 'play') return null;
    const well = parseWell(now.well);
    const cells = boxCells(now.box);
    for (let x = -3; x < well[0].length; ++x) {
      const y = landing(well, cells, x);
      if (y === null) continue;
      const value = score(well, cells, x, y);
      if (!best || value > best.value) best = {value, turn, x, box: now.box};
    }
    await keyAndWait(page, key(3), false);
  }
  // Four turns bring the piece back; turn again to the chosen one.
  for (let turn = 0; turn < (best ? best.turn : 0); ++turn) await keyAndWait(page, key(3), false);
  const start = await view(page);
  if (start.screen !== 'play') return null;
  // The box's first column is the piece's column; the well text starts
  // at the well's left column, 2.
  const target = best ? best.x + 2 : start.pieceColumn;
  let moved = 0;
  for (let step = 0; step < 12; ++step) {
    const now = await view(page);
    if (now.screen !== 'play' || now.pieceColumn === target) break;
    await keyAndWait(page, key(now.pieceColumn > target ? 0 : 1), false);
    ++moved;
  }
  const index = (await view(page)).sequenceIndex;
  await page.keyboard.press(key(4));
  await waitFor(page, (old) => window.molvexTest.view.sequenceIndex !== old ||
                    window.molvexTest.view.screen !== 'play', index, 'the next piece', 8000);
  return {turned: best ? best.turn : 0, moved};
}

async function storedFile(page) {
  return page.evaluate(() => Array.from(window.molvexTest.readStoredFile() || []));
}

test('a whole game in the page: an option, a game with rows cleared, a name; all kept over a reload',
     {timeout: 240000}, async () => {
  const page = await openGame(browser, server.url);
  const fresh = Buffer.from(await storedFile(page));
  assert.match(fresh.toString('latin1'), /^j\r\nl\r\n/, 'a new HIGH.MLV with the default keys');

  // Game Options: the second option (Piece type) one step on, then Enter.
  await sleep(400);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'menu');
  await sleep(300);
  await page.keyboard.press('ArrowDown');
  await sleep(300);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'options');
  await sleep(1200);
  await page.keyboard.press('ArrowDown');
  await sleep(400);
  await page.keyboard.press('ArrowRight');
  await sleep(400);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'menu');
  const afterOptions = Buffer.from(await storedFile(page));
  assert.notDeepEqual(afterOptions, fresh, 'the option change is saved');

  // Start Game, level 0, then the bot plays until the game ends.
  await sleep(300);
  await page.keyboard.press('ArrowUp');
  await sleep(300);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'level');
  for (let i = 0; i < 5; ++i) {
    await sleep(300);
    await page.keyboard.press('ArrowLeft');
  }
  await sleep(300);
  await page.keyboard.press('Enter');
  await waitFor(page, () => window.molvexTest.view.screen === 'play' &&
                    window.molvexTest.view.sequenceIndex > 0, null, 'the first piece');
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
  assert.ok(progress.lines >= 1, `rows cleared: ${progress.lines}`);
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
  await sleep(1500);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'name', 10000);
  await sleep(300);
  await page.keyboard.type('Tester');
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'topten', 10000);
  const stored = Buffer.from(await storedFile(page));
  assert.ok(stored.includes(Buffer.from('Tester\r\n')), 'the name is in HIGH.MLV');

  // "Download HIGH.MLV" gives exactly the stored bytes.
  const downloads = tempDir('molvex-web-download-');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id,
  });
  await page.click('#download');
  const downloaded = path.join(downloads, 'HIGH.MLV');
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await sleep(50);
  assert.deepEqual(fs.readFileSync(downloaded), stored);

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
