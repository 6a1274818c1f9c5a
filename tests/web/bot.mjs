// A small bot that plays the page through the test hook's view of the well
// and the piece: each turn of the piece is tried, the best place taken.

import {view, waitFor} from './lib.mjs';

export function parseWell(text) {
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

// A greedy player's usual weights: rows cleared against the stack's total
// height, its covered holes and how uneven its top is, all taken after the
// full rows have gone.
function score(well, cells, x, y) {
  const grid = well.map((row) => row.slice());
  for (const [cx, cy] of cells) {
    if (y + cy < 0) return -Infinity;
    grid[y + cy][x + cx] = true;
  }
  const left = grid.filter((row) => !row.every(Boolean));
  const full = grid.length - left.length;
  const heights = [];
  let holes = 0;
  for (let column = 0; column < grid[0].length; ++column) {
    let height = 0;
    for (let row = 0; row < left.length; ++row) {
      if (left[row][column]) {
        if (height === 0) height = left.length - row;
      } else if (height > 0) {
        ++holes;
      }
    }
    heights.push(height);
  }
  const total = heights.reduce((sum, height) => sum + height, 0);
  let bumpiness = 0;
  for (let column = 1; column < heights.length; ++column) {
    bumpiness += Math.abs(heights[column] - heights[column - 1]);
  }
  return 0.76 * full - 0.51 * total - 0.36 * holes - 0.18 * bumpiness;
}

// Presses a key and waits until the game has read it and the view shows
// what it did, a blocked move or turn included: each step of the bot starts
// from the piece as it is, however slowly the page answers.
async function keyAndWait(page, key) {
  const read = (await view(page)).keysRead;
  await page.keyboard.press(key);
  await waitFor(page, (old) => window.molvexTest.view.keysRead > old ||
                    window.molvexTest.view.screen !== 'play', read, `the game to read ${key}`);
}

// Plays one piece: tries each turn of the piece, then moves the best one into
// place and drops it. Returns what the piece did.
export async function playPiece(page, bindings) {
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
    await keyAndWait(page, key(3));
  }
  // Four turns bring the piece back (the S piece to the same columns, a box
  // row higher); turn again to the chosen one.
  for (let turn = 0; turn < (best ? best.turn : 0); ++turn) await keyAndWait(page, key(3));
  const start = await view(page);
  if (start.screen !== 'play') return null;
  // The box's first column is the piece's column; the well text starts
  // at the well's left column, 2.
  const target = best ? best.x + 2 : start.pieceColumn;
  let moved = 0;
  for (let step = 0; step < 12; ++step) {
    const now = await view(page);
    if (now.screen !== 'play' || now.pieceColumn === target) break;
    await keyAndWait(page, key(now.pieceColumn > target ? 0 : 1));
    ++moved;
  }
  const index = (await view(page)).sequenceIndex;
  await page.keyboard.press(key(4));
  await waitFor(page, (old) => window.molvexTest.view.sequenceIndex !== old ||
                    window.molvexTest.view.screen !== 'play', index, 'the next piece', 8000);
  return {turned: best ? best.turn : 0, moved};
}

