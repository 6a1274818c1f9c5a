// The page shows the same pictures as the desktop: at the title, the menu,
// Game Options and the start of play, the canvas equals the headless
// runner's screenshot of the same keys, pixel for pixel through the palette.

import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {canvasPixels, differingPixels, openGame, pngPixels, runRunner, savePicture, serveSite,
        sleep, waitFor, waitForPicture, waitForScreen} from './lib.mjs';

const site = serveSite();

// Each case: the runner's script up to the screen, and the same keys for
// the page (puppeteer key names), typed once the page shows `after`.
const kScreens = [
  {name: 'title', script: '+400', keys: []},
  {name: 'menu', script: '+400 Enter +600', keys: [['title', 'Enter']]},
  {name: 'options', script: '+400 Enter +600 Down +300 Enter +1500',
   keys: [['title', 'Enter'], ['menu', 'ArrowDown'], [null, 'Enter']]},
  {name: 'level', script: '+400 Enter +600 Enter +1500',
   keys: [['title', 'Enter'], ['menu', 'Enter']]},
];

for (const screen of kScreens) {
  test(`the ${screen.name} screen equals the runner's picture`, async () => {
    const runner = runRunner(screen.script, {until: 0 + scriptLength(screen.script)});
    assert.equal(runner.state.screen, screen.name);
    const expected = pngPixels(runner.endShot);

    const page = await openGame(site);
    for (const [waitScreen, key] of screen.keys) {
      if (waitScreen) await waitForScreen(page, waitScreen);
      // As in the runner's script: the title throws away keys typed ahead.
      // Keys are spaced as in the runner's scripts: several screens take
      // only the last of the keys typed during their animations.
      await sleep(waitScreen ? 400 : 300);
      await page.keyboard.press(key);
    }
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
  const keys = [['title', 'Enter'], ['menu', 'Enter'], ['level', 'ArrowLeft'], [null, 'ArrowLeft'],
                [null, 'ArrowLeft'], [null, 'ArrowLeft'], [null, 'ArrowLeft'], [null, 'Enter']];
  for (const [waitScreen, key] of keys) {
    if (waitScreen) await waitForScreen(page, waitScreen);
    await sleep(waitScreen ? 400 : 300);
    await page.keyboard.press(key);
  }
  // At level 0 the first piece stands a good while before it falls.
  await waitFor(page, () => window.molvexTest.view.screen === 'play' &&
                    window.molvexTest.view.sequenceIndex > 0, null, 'the first piece');
  await sleep(300);
  const shown = await canvasPixels(page);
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
