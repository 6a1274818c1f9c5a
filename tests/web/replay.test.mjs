// Replays in the page: every recorded game of the corpus (made by the
// desktop's runner) plays back in the browser build with every check
// matched and ends as the runner's playback ends, a changed one fails, and
// a game played in the page is recorded, watched from its link, and checked
// by the runner.

import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {root, runnerPath, serveSite, startGame, waitFor, waitForScreen} from './lib.mjs';

const site = serveSite();
const corpus = path.join(root, 'tests/replays');

function fragment(bytes) {
  return 'replay=' + zlib.deflateRawSync(bytes).toString('base64url');
}

async function playedTo(page, timeout) {
  await waitFor(page, () => window.molvexTest.ended !== null, null, 'the replay to end', timeout);
  return page.evaluate(() => window.molvexTest.ended);
}

// What the runner's report says, in the words of the page's check.
function checkLine(report) {
  const ms = report.time_ms;
  return `${report.outcome} ${report.checkpoints_matched} of ${report.checkpoints} checkpoints; ` +
         `score ${report.score}, lines ${report.lines}, level ${report.level}, ` +
         `height ${report.height}; rows at once ${report.rows_at_once.join(' ')}; ` +
         `at ${Math.floor(ms / 1000)}.${String(Math.floor(ms / 10) % 100).padStart(2, '0')} s`;
}

// The page checks a replay in virtual time, as the runner does: each game
// must match every checkpoint and end as the Linux runner's playback ends.
test('every game of the corpus plays back in the page as recorded', async () => {
  const context = await site.browser.createBrowserContext();
  for (const name of fs.readdirSync(corpus).filter((file) => file.endsWith('.mlr')).sort()) {
    const file = path.join(corpus, name);
    const report = JSON.parse(execFileSync(runnerPath, ['--replay', file]));
    assert.equal(report.matched, true, `${name} (runner): ${JSON.stringify(report)}`);
    const page = await context.newPage();
    await page.goto(`${site.server.url}?test&replaycheck#${fragment(fs.readFileSync(file))}`);
    const ended = await playedTo(page, 60000);
    assert.equal(ended.status, 0, `${name}: ${ended.errors}`);
    assert.equal(ended.errors, '', name);
    assert.equal(ended.console.trim(), checkLine(report), name);
    await page.close();
  }
  await context.close();
});

test('the page fails a replay that does not end as recorded, as the runner does', async () => {
  // short.mlr with another final score: the game plays as before, every
  // checkpoint matches, and only the end can tell.
  const bytes = fs.readFileSync(path.join(corpus, 'short.mlr'));
  const scoreAt = bytes.length - 16;  // then lines, level, height, checkpoints, last time
  bytes.writeUInt32LE(bytes.readUInt32LE(scoreAt) + 5, scoreAt);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'molvex-web-replay-'));
  let report;
  try {
    fs.writeFileSync(path.join(work, 'changed.mlr'), bytes);
    const run = spawnSync(runnerPath, ['--replay', path.join(work, 'changed.mlr')], {encoding: 'utf8'});
    assert.equal(run.status, 1, run.stderr);
    report = JSON.parse(run.stdout);
  } finally {
    fs.rmSync(work, {recursive: true});
  }
  assert.equal(report.outcome, 'mismatched');
  assert.equal(report.checkpoints_matched, report.checkpoints);

  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${site.server.url}?test&replaycheck#${fragment(bytes)}`);
  const ended = await playedTo(page, 60000);
  assert.equal(ended.status, 1);
  assert.match(ended.errors, /did not play as recorded: the game ended with another score/);
  assert.equal(ended.console.trim(), checkLine(report));
  await context.close();
});

test('a game played in the page is recorded, watched from its link and checked by the runner',
     async () => {
       const context = await site.browser.createBrowserContext();
       const page = await context.newPage();
       await page.goto(`${site.server.url}?test&clock=10:20:30.40`);
       await waitForScreen(page, 'title');
       await startGame(page, 0);
       await page.keyboard.press('Space');
       await new Promise((resolve) => setTimeout(resolve, 700));
       await page.keyboard.press('j');
       await page.keyboard.press('Space');
       await new Promise((resolve) => setTimeout(resolve, 700));
       await page.keyboard.press('Escape');
       await waitFor(page, () => ['name', 'menu'].includes(document.body.dataset.screen), null,
                     'the game to end');

       // The link holds the stored LAST.MLR; opening it watches the game.
       const link = await page.evaluate(() => {
         document.getElementById('replay-link').click();
         return new Promise((resolve) => setTimeout(
             () => resolve(document.getElementById('replay-link').href), 500));
       });
       assert.match(link, /#replay=[A-Za-z0-9_-]+$/);
       const bytes = zlib.inflateRawSync(Buffer.from(link.split('#replay=')[1], 'base64url'));
       const work = fs.mkdtempSync(path.join(os.tmpdir(), 'molvex-web-replay-'));
       try {
         fs.writeFileSync(path.join(work, 'LAST.MLR'), bytes);
         const report = JSON.parse(execFileSync(runnerPath, ['--replay', path.join(work, 'LAST.MLR')]));
         assert.equal(report.matched, true);
         assert.ok(report.checkpoints >= 2, JSON.stringify(report));
       } finally {
         fs.rmSync(work, {recursive: true});
       }

       const watcher = await context.newPage();
       await watcher.goto(link.replace('?', '?test&'));
       const ended = await playedTo(watcher, 30000);
       assert.equal(ended.status, 0, ended.errors);
       await context.close();
     });
