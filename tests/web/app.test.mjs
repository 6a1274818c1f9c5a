// The page as an app: its manifest and icons, installable; after one visit
// it loads and plays with the network gone, even if its copy was cleared
// while it played; a new build on the server is taken whole at the next
// load, never mixed with the old one and never in the middle of a game.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {chooseFromMenu, launchBrowser, pageDir, pressFor, pressKey, startServer, tempDir,
        waitFor, waitForScreen} from './lib.mjs';

// A copy of the page under another build's hash, its page script and
// program marked with the build's name so a load shows which it ran.
function copyBuild(name, hash) {
  const dir = tempDir(`molvex-web-build-${name}-`);
  const original = /const kBuild = '([0-9a-f]+)'/.exec(
      fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8'))[1];
  for (const file of fs.readdirSync(pageDir)) {
    let bytes = fs.readFileSync(path.join(pageDir, file));
    if (/\.(html|js|webmanifest)$/.test(file)) {
      let text = bytes.toString('utf8').split(original).join(hash);
      if (file === 'page.js' || file === 'molvex.js') {
        text += `\n(window.molvexBuilds = window.molvexBuilds || []).push('${file} ${name}');\n`;
      }
      bytes = Buffer.from(text);
    }
    fs.writeFileSync(path.join(dir, file), bytes);
  }
  return dir;
}

// Which builds the page's scripts came from, and the hashes its files
// were asked for with.
function loaded(page) {
  return page.evaluate(() => ({
    builds: [...(window.molvexBuilds || [])].sort(),
    hashes: [...new Set(performance.getEntriesByType('resource').map((entry) => new URL(entry.name))
                            .filter((url) => url.search).map((url) => url.search.slice(1)))],
  }));
}

// The browser's own profile (a private window cannot install an app); each
// test starts a browser of its own.
async function openController(browser, url) {
  const page = await browser.newPage();
  await page.goto(`${url}?test`);
  await waitForScreen(page, 'title');
  await waitFor(page, () => navigator.serviceWorker.controller !== null, null,
                'the service worker to control the page');
  return page;
}

async function startAGame(page) {
  for (const screen of ['menu', 'level', 'play']) await pressFor(page, 'Enter', screen);
}

test('the manifest has no errors, its icons load, and Chromium can install the page',
     async () => {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const page = await openController(browser, server.url);
    const client = await page.createCDPSession();
    const manifest = await client.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Molvex');
    const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, document.querySelector('link[rel=manifest]').href).href;
      await image.decode();
      return [icon.sizes, icon.purpose, `${image.naturalWidth}x${image.naturalHeight}`];
    })), parsed.icons);
    assert.deepEqual(icons, [['192x192', 'any', '192x192'], ['512x512', 'any', '512x512'],
                             ['512x512', 'maskable', '512x512']]);
    const installability = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installability.installabilityErrors, []);
    const favicon = await page.evaluate(async () =>
      (await fetch(document.querySelector('link[rel=icon]').href)).status);
    assert.equal(favicon, 200);
  } finally {
    await browser.close();
    server.close();
  }
});

test('after one visit the game loads and plays with the network gone', async () => {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const page = await openController(browser, server.url);
    server.close();
    await page.setOfflineMode(true);
    await page.reload();
    await waitForScreen(page, 'title');
    await startAGame(page);
  } finally {
    await browser.close();
    server.close();
  }
});

test('a new build is taken whole at the next load, and never during a game',
     {timeout: 60000}, async () => {
  const buildA = copyBuild('A', 'aaaaaaaaaaaaaaaa');
  const buildB = copyBuild('B', 'bbbbbbbbbbbbbbbb');
  const server = await startServer(buildA);
  const browser = await launchBrowser();
  try {
    const page = await openController(browser, server.url);
    assert.deepEqual(await loaded(page),
                     {builds: ['molvex.js A', 'page.js A'], hashes: ['aaaaaaaaaaaaaaaa']});
    await startAGame(page);

    // Published during the game: the worker takes it in, the game goes on
    // on the page it started on.
    server.dir = buildB;
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await waitFor(page, async () => (await caches.keys()).join() === 'molvex-bbbbbbbbbbbbbbbb',
                  null, 'the new build to be cached and the old one dropped');
    await pressKey(page, 'Space');
    assert.equal((await page.evaluate(() => window.molvexTest.view)).screen, 'play');
    assert.deepEqual((await loaded(page)).builds, ['molvex.js A', 'page.js A']);

    // The next load is the new build, whole; and so is one offline.
    await page.reload();
    await waitForScreen(page, 'title');
    assert.deepEqual(await loaded(page),
                     {builds: ['molvex.js B', 'page.js B'], hashes: ['bbbbbbbbbbbbbbbb']});
    server.close();
    await page.setOfflineMode(true);
    await page.reload();
    await waitForScreen(page, 'title');
    assert.deepEqual((await loaded(page)).builds, ['molvex.js B', 'page.js B']);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(buildA, {recursive: true});
    fs.rmSync(buildB, {recursive: true});
  }
});

test('a cache cleared mid-game: the game goes on, its saves are kept, and the next load works, offline too',
     {timeout: 60000}, async () => {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const page = await openController(browser, server.url);
    await pressFor(page, 'Enter', 'menu');
    // The browser's copy of the page cleared while it plays (its storage
    // left alone): every cache, and the worker.
    await page.evaluate(async () => {
      for (const name of await caches.keys()) await caches.delete(name);
      for (const registration of await navigator.serviceWorker.getRegistrations()) {
        await registration.unregister();
      }
    });
    // The game goes on, and saves.
    const syncs = await page.evaluate(() => window.molvexTest.syncs);
    await chooseFromMenu(page, 2, 'options');
    await pressKey(page, 'ArrowRight');
    await pressFor(page, 'Enter', 'menu');
    await waitFor(page, (count) => window.molvexTest.syncs > count, syncs, 'the save');
    const saved = await page.evaluate(() => Array.from(window.molvexTest.readStoredFile()));
    await chooseFromMenu(page, 1, 'level');
    await pressFor(page, 'Enter', 'play');
    // The page has made its copy again: with the network gone, the next
    // load has the game and what it saved.
    await waitFor(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.active && (await caches.keys()).length === 1;
    }, null, 'the page\'s offline copy to be made again');
    server.close();
    await page.setOfflineMode(true);
    await page.reload();
    await waitForScreen(page, 'title');
    assert.deepEqual(await page.evaluate(() => Array.from(window.molvexTest.readStoredFile())), saved);
    await startAGame(page);
  } finally {
    await browser.close();
    server.close();
  }
});
