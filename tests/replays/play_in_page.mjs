// Plays a short game in the page (build/web) in headless Chromium (three
// pieces placed, Esc) and writes the replay its link holds to OUT: the
// corpus's played-in-page.mlr, recorded again by hand after a change that
// alters how games go (scripts/record_replays.sh only records the runner's
// games). Run it from tests/web after npm ci there.
//
// usage: node ../replays/play_in_page.mjs OUT

import fs from 'node:fs';
import zlib from 'node:zlib';

import {launchBrowser, sleep, startGame, startServer, waitFor, waitForScreen} from '../web/lib.mjs';

if (process.argv.length !== 3) {
  console.error('usage: node play_in_page.mjs OUT');
  process.exit(64);
}
const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.goto(`${server.url}?test`);
  await waitForScreen(page, 'title', 30000);
  await startGame(page, 0);
  for (const keys of [['j', 'k'], ['l', 'l'], ['k', 'j', 'j']]) {
    for (const key of keys) {
      await page.keyboard.press(key);
      await sleep(250);
    }
    await page.keyboard.press('Space');
    await sleep(1000);
  }
  await page.keyboard.press('Escape');
  await waitFor(page, () => ['name', 'menu'].includes(document.body.dataset.screen), null,
                'the game to end', 30000);
  const link = await page.evaluate(() => {
    document.getElementById('replay-link').click();
    return new Promise((resolve) => setTimeout(
        () => resolve(document.getElementById('replay-link').href), 500));
  });
  const bytes = zlib.inflateRawSync(Buffer.from(link.split('#replay=')[1], 'base64url'));
  fs.writeFileSync(process.argv[2], bytes);
  console.log(`${bytes.length} bytes written to ${process.argv[2]}`);
} finally {
  await browser.close();
  server.close();
}
