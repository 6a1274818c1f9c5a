// The page shows the same pictures as the desktop: at the title, the menu,
// Game Options and the start of play, the canvas equals the headless
// runner's screenshot of the same keys, pixel for pixel through the palette.

import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {canvasPixels, chooseFromMenu, differingPixels, openGame, pngPixels, pressFor, runRunner,
        savePicture, serveSite, startGame, waitFor, waitForPicture,
        waitForScreen} from './lib.mjs';

const site = serveSite();

// Each case: the runner's script up to the screen, and the same keys for
// the page (puppeteer key names), typed once the page shows `after`.
const kScreens = [
  {name: 'title', script: '+400', choice: 0},
  {name: 'menu', script: '+400 Enter +600', choice: 0},
  {name: 'options', script: '+400 Enter +600 Down +300 Enter +1500', choice: 2},
  {name: 'level', script: '+400 Enter +600 Enter +1500', choice: 1},
];

for (const screen of kScreens) {
  test(`the ${screen.name} screen equals the runner's picture`, async () => {
    const runner = runRunner(screen.script, {until: 0 + scriptLength(screen.script)});
    assert.equal(runner.state.screen, screen.name);
    const expected = pngPixels(runner.endShot);

    const page = await openGame(site);
    if (screen.name !== 'title') await pressFor(page, 'Enter', 'menu');
    if (screen.choice) await chooseFromMenu(page, screen.choice, screen.name);
    await waitForScreen(page, screen.name);
    const differing = await waitForPicture(page, expected);
    if (differing !== 0) {
      savePicture(await canvasPixels(page), path.join(runner.dir, 'page.png'));
    }
    assert.equal(differing, 0,
                 `${differing} pixels differ; the page's picture and the runner's are in ${runner.dir}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// The pieces are drawn from a seed taken from the time of day when Start
// Game is chosen, so the runner is made to choose it at the page's moment:
// the script's wait before it is moved until the runner's picture is the
// page's.
test('the play screen equals the runner\'s picture of a game started at the same time', async () => {
  const page = await openGame(site);
  // The runner's script below leaves the title at 0.4 s and needs the
  // menu's time to choose Start Game after that.
  await waitFor(page, () => performance.now() > 1000, null, 'the page\'s first second');
  await startGame(page, 5);
  // At level 0 the first piece stands 0.6 s where it entered before it
  // falls. The picture is taken then: two frames after the view first shows
  // the piece, by when the program has presented what it drew (it asks for
  // the frame before it says what it shows), and in the same task as a
  // check that the view still shows the piece where it entered.
  const taken = await page.evaluate(() => new Promise((resolve) => {
    let key = null;
    let frames = 0;
    const check = () => {
      const now = window.molvexTest.view;
      // The bar enters a row lower than the others.
      const entryRow = now.box.match(/.{4}/g).includes('XXXX') ? 0 : -1;
      if (now.pieceRow !== entryRow) {
        resolve({fell: now.pieceRow});
        return;
      }
      const nowKey = [now.sequenceIndex, now.pieceColumn, now.box].join();
      frames = nowKey === key ? frames + 1 : 0;
      key = nowKey;
      if (frames < 2) {
        requestAnimationFrame(check);
        return;
      }
      const canvas = document.getElementById('screen');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < pixels.length; i += 4) {
        text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
      }
      resolve({pixels: btoa(text)});
    };
    requestAnimationFrame(check);
  }));
  assert.ok(taken.pixels, `the picture was taken before the first piece fell (row ${taken.fell})`);
  const shown = Buffer.from(taken.pixels, 'base64');
  const times = await page.evaluate(() => window.molvexTest.timesOfDay);
  assert.equal(times.length, 2, 'the time of day is read at start-up and when the game starts');
  // The second read is the choice of Start Game; the page's clock started
  // at 12:00:00.00, as the runner's does.
  const gameStart = times[1] - 12 * 3600 * 1000;
  let best = {differing: Infinity};
  for (let lead = 0; lead <= 80 && gameStart - lead > 400; ++lead) {
    const startAt = gameStart - lead;
    const script = `+400 Enter +${startAt - 400} Enter +1500 Left +300 Left +300 Left +300 Left ` +
        '+300 Left +300 Enter +150';
    const runner = runRunner(script, {until: startAt + 3150});
    if (runner.state.screen !== 'play') continue;
    const differing = differingPixels(pngPixels(runner.endShot), shown);
    if (differing < best.differing) best = {differing, dir: runner.dir};
    if (differing === 0) break;
  }
  if (best.differing !== 0 && best.dir) savePicture(shown, path.join(best.dir, 'page.png'));
  assert.equal(best.differing, 0, `no runner start matches the page; closest in ${best.dir}`);
  await page.close();
});

function scriptLength(script) {
  return script.split(/\s+/).filter((token) => token.startsWith('+'))
      .reduce((sum, token) => sum + Number(token.slice(1)), 0);
}
