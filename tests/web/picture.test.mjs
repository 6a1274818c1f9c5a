// The picture at any size: 4:3, centred, in whole device pixels; first
// scaled by whole factors (every game pixel equally wide and high), then
// smoothly to its size; sharp where a factor is the final size; and grown
// back after being made small.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {KnownDevices} from 'puppeteer-core';

import {kHeight, kWidth, openGame, serveSite, waitFor} from './lib.mjs';

const site = serveSite();

// Waits until the page has fitted its picture to the viewport it has now.
function fitted(page) {
  return waitFor(page, () => {
    const fit = window.molvexTest.picture;
    return fit && fit.room[0] === innerWidth && fit.room[1] === innerHeight &&
        fit.ratio === devicePixelRatio;
  }, null, 'the picture to be fitted');
}

// The picture's place, its canvas, and whether that canvas holds the page
// scaled by its whole factors exactly (nearest neighbour).
function measure(page) {
  return page.evaluate(() => {
    const picture = document.getElementById('picture');
    const shown = picture.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const source = document.getElementById('screen').getContext('2d')
                       .getImageData(0, 0, 640, 350).data;
    const scaled = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
    const factorX = picture.width / 640;
    const factorY = picture.height / 350;
    let uneven = 0;
    for (let y = 0; y < picture.height; ++y) {
      for (let x = 0; x < picture.width; ++x) {
        const from = (Math.floor(y / factorY) * 640 + Math.floor(x / factorX)) * 4;
        const to = (y * picture.width + x) * 4;
        if (scaled[to] !== source[from] || scaled[to + 1] !== source[from + 1] ||
            scaled[to + 2] !== source[from + 2]) {
          ++uneven;
        }
      }
    }
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      left: shown.left * ratio, top: shown.top * ratio, width: shown.width * ratio,
      height: shown.height * ratio, factorX, factorY, uneven, ratio,
      stage: {left: stage.left * ratio, width: stage.width * ratio},
      viewport: {width: innerWidth * ratio, height: innerHeight * ratio},
    };
  });
}

const kViews = [
  {name: 'tiny', viewport: {width: 120, height: 90}},
  {name: 'Pixel 5'},
  {name: 'Pixel 5 landscape'},
  {name: 'iPhone 13 Mini'},
  {name: 'desktop 1920x1080', viewport: {width: 1920, height: 1080}},
  {name: '4K', viewport: {width: 3840, height: 2160}},
  {name: 'odd 1000x700 at 1.25', viewport: {width: 1000, height: 700, deviceScaleFactor: 1.25}},
  {name: 'tiny again', viewport: {width: 120, height: 90}},
  {name: 'narrow and tall', viewport: {width: 200, height: 600}},
];

test('the picture at many sizes: 4:3, centred, on whole pixels, whole factors first',
     {timeout: 120000}, async () => {
  const page = await openGame(site);
  let smallest = Infinity;
  for (const view of kViews) {
    if (view.viewport) await page.setViewport(view.viewport);
    else await page.emulate(KnownDevices[view.name]);
    await fitted(page);
    const m = await measure(page);
    const what = `${view.name}: ${JSON.stringify(m)}`;
    assert.ok(Math.abs(m.width / m.height - 4 / 3) < 0.01, `4:3, ${what}`);
    // Layout keeps sizes in 64ths of a CSS pixel; painting snaps to the
    // nearest device pixel.
    for (const value of [m.left, m.top, m.width, m.height]) {
      assert.ok(Math.abs(value - Math.round(value)) <= m.ratio / 64 + 0.01,
                `whole device pixels, ${what}`);
    }
    assert.ok(m.left >= 0 && m.top >= 0 && m.left + m.width <= m.viewport.width + 0.01 &&
                  m.top + m.height <= m.viewport.height + 0.01, `inside the page, ${what}`);
    assert.ok(Math.abs(m.left - m.stage.left - (m.stage.width - m.width) / 2) <= 1,
              `centred, ${what}`);
    assert.equal(m.factorX, Math.max(1, Math.floor(m.width / kWidth)), `factor across, ${what}`);
    assert.equal(m.factorY, Math.max(1, Math.floor(m.height / kHeight)), `factor down, ${what}`);
    assert.equal(m.uneven, 0, `the page scaled by whole factors, ${what}`);
    if (view.name === 'narrow and tall') {
      assert.ok(m.width > 2 * smallest, `the picture grew back, ${what}`);
    }
    smallest = Math.min(smallest, m.width);
  }
  await page.close();
});

test('where a whole factor is the final width, the picture is as sharp as the page',
     async () => {
  const page = await openGame(site);
  // Room for a picture 1280 wide: 960 high, and the bar under it.
  await page.setViewport({width: 1400, height: 1100});
  await fitted(page);
  const bar = await page.evaluate(() => document.getElementById('bar').offsetHeight +
                                      document.getElementById('notes').offsetHeight);
  await page.setViewport({width: 1400, height: 960 + bar});
  await fitted(page);
  const m = await measure(page);
  assert.equal(m.width, 2 * kWidth, JSON.stringify(m));
  const shot = await page.screenshot({
    clip: {x: m.left, y: m.top, width: m.width, height: m.height}, encoding: 'base64'});
  const {PNG} = await import('pngjs');
  const png = PNG.sync.read(Buffer.from(shot, 'base64'));
  // Across, each game pixel is two screen pixels of exactly its colour.
  let blurred = 0;
  for (let y = 0; y < png.height; ++y) {
    for (let x = 0; x < png.width; x += 2) {
      const i = (y * png.width + x) * 4;
      if (png.data[i] !== png.data[i + 4] || png.data[i + 1] !== png.data[i + 5] ||
          png.data[i + 2] !== png.data[i + 6]) {
        ++blurred;
      }
    }
  }
  assert.equal(blurred, 0);
  await page.close();
});
