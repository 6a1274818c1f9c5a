// Helpers of the browser tests: the page served from build/web, headless
// Chromium through puppeteer-core, the headless runner for the pictures and
// states the page must match.

import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';
import {PNG} from 'pngjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = process.env.MOLVEX_ROOT || path.resolve(here, '../..');
export const pageDir = path.join(root, 'build/web');
export const runnerPath =
    process.env.MOLVEX_HEADLESS || path.join(root, 'build/release/molvex-headless');
export const kWidth = 640;
export const kHeight = 350;

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server on the loopback for build/web (or another folder: the
// server's dir may be changed meanwhile), as any static host would serve it.
export async function startServer(dir = pageDir) {
  const site = {dir};
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const name = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
    const file = path.join(site.dir, path.normalize(name));
    if (!file.startsWith(site.dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.close = () => {
    server.close();
    server.closeAllConnections();
  };
  return site;
}

// A window of its own on an X server (headless false, env naming its
// DISPLAY) is for the benchmark's keys from the X server.
export async function launchBrowser({headless = true, env = process.env, args = []} = {}) {
  return puppeteer.launch({
    executablePath: process.env.MOLVEX_CHROMIUM || '/usr/bin/chromium',
    headless,
    env,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', ...args],
    ...(headless ? {} : {defaultViewport: null}),
  });
}

// A test file's server and browser: started before its first test, closed
// after its last. The tests reach them as site.server and site.browser.
export function serveSite() {
  const site = {};
  before(async () => {
    site.server = await startServer();
    site.browser = await launchBrowser();
  });
  after(async () => {
    await site.browser?.close();
    site.server?.close();
  });
  return site;
}

// Opens the page with the test hook on and waits until the title is shown.
// Each page has a browser context of its own, so its storage starts empty.
// setUp runs in the page before its own scripts.
export async function openGame(site, query = '', setUp = null) {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  if (setUp) await page.evaluateOnNewDocument(setUp);
  await page.setViewport({width: 1024, height: 768});
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.errors = errors;
  await page.goto(`${site.server.url}?test&clock=12:00:00.00${query}`);
  await waitForScreen(page, 'title');
  return page;
}

export async function waitFor(page, predicate, arg, what, timeout = 10000) {
  try {
    return await page.waitForFunction(predicate, {timeout, polling: 10}, arg);
  } catch (error) {
    // The view first: the long lists of tones and frames after it are cut.
    const state = await page.evaluate(() => {
      const {view, tones, scheduled, presentTimes, ...rest} = window.molvexTest || {};
      return JSON.stringify({view, visibility: document.visibilityState, ...rest});
    }).catch(() => '?');
    throw new Error(`timed out waiting for ${what}; page state: ${state.slice(0, 3000)}`);
  }
}

export function waitForScreen(page, screen, timeout) {
  return waitFor(page, (name) => window.molvexTest && window.molvexTest.view &&
                     window.molvexTest.view.screen === name && window.molvexTest.presents > 0,
                 screen, `screen ${screen}`, timeout);
}

// Keys the game reads as two bytes (0, then the scan code).
const kExtendedKeys = /^(Arrow(Up|Down|Left|Right)|Home|End|PageUp|PageDown|Insert|Delete|F([1-9]|10))$/;

// Presses key and waits until the game has read it, both bytes of an
// extended key, so that the next key's count does not start between them
// (the page counts the key bytes read).
export async function pressKey(page, key) {
  const read = await page.evaluate(() => window.molvexTest.view.keysRead);
  await page.keyboard.press(key);
  const bytes = kExtendedKeys.test(key) ? 2 : 1;
  await waitFor(page, (count) => window.molvexTest.view.keysRead >= count, read + bytes, `${key} read`);
}

// Sends a key (send presses or taps it; the game reads it as `bytes` key
// bytes) until the game shows screen. A key is judged once the game has
// read it and either shows screen or waits for another key: a screen that
// threw the key away as typed ahead waits on as it was, and then the key is
// sent again, while one that took it may still be drawing on its way to
// the next screen, where a second key would be taken as typed there.
export async function sendFor(page, send, bytes, screen, what) {
  const start = (await view(page)).screen;
  for (let tries = 0; tries < 20; ++tries) {
    const read = (await view(page)).keysRead;
    await send();
    await waitFor(page, ([count, name]) => {
      const now = window.molvexTest.view;
      return now.keysRead >= count && (now.readingKey || now.screen === name);
    }, [read + bytes, screen], `${what} to be read`);
    const now = (await view(page)).screen;
    if (now === screen) return waitForScreen(page, screen);
    if (now !== start) throw new Error(`${what} went to ${now}, not ${screen}`);
  }
  throw new Error(`${what} never went to ${screen}`);
}

export function pressFor(page, key, screen) {
  return sendFor(page, () => page.keyboard.press(key), kExtendedKeys.test(key) ? 2 : 1, screen, key);
}

// At the menu: moves the highlight to choice (1 Start Game, 2 Game
// Options, ...) and takes it, waiting for screen. A key the menu threw
// away as typed ahead is pressed again.
export async function chooseFromMenu(page, choice, screen) {
  for (let tries = 0; tries < 40; ++tries) {
    const now = (await view(page)).menuChoice;
    if (now === choice) return pressFor(page, 'Enter', screen);
    // An arrow is two key bytes, and the menu counts its new choice only
    // after the flip that shows it: the choice the view carries is the
    // menu's own once both bytes are read and the menu waits for a key.
    const read = (await view(page)).keysRead;
    await page.keyboard.press(now < choice ? 'ArrowDown' : 'ArrowUp');
    await waitFor(page, (count) => window.molvexTest.view.keysRead >= count + 2 &&
                      window.molvexTest.view.readingKey,
                  read, 'the menu to take the arrow');
  }
  throw new Error(`the menu never came to choice ${choice}`);
}

// From the level screen: `leftSteps` levels down, then Enter; waits for the
// first piece of the game. The screen shows the level as it moves.
export async function chooseLevel(page, leftSteps) {
  const target = Math.max(0, (await view(page)).level - leftSteps);
  for (let tries = 0; (await view(page)).level > target; ++tries) {
    if (tries >= 40) throw new Error(`the level never came down to ${target}`);
    await pressKey(page, 'ArrowLeft');
  }
  await pressFor(page, 'Enter', 'play');
  await waitFor(page, () => window.molvexTest.view.screen === 'play' &&
                    window.molvexTest.view.sequenceIndex > 0, null, 'the first piece');
}

// From the title: the menu's Start Game, then chooseLevel.
export async function startGame(page, leftSteps) {
  await pressFor(page, 'Enter', 'menu');
  await chooseFromMenu(page, 1, 'level');
  await chooseLevel(page, leftSteps);
}

export function view(page) {
  return page.evaluate(() => window.molvexTest.view);
}

// The canvas as RGB triples, 640x350.
export async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 4) {
      text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
    return btoa(text);
  });
  return Buffer.from(data, 'base64');
}

// An indexed PNG of the runner: each pixel's RGB through the PNG's palette.
export function pngPixels(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  const rgb = Buffer.alloc(png.width * png.height * 3);
  for (let i = 0; i < png.width * png.height; ++i) {
    rgb[i * 3] = png.data[i * 4];
    rgb[i * 3 + 1] = png.data[i * 4 + 1];
    rgb[i * 3 + 2] = png.data[i * 4 + 2];
  }
  return rgb;
}

export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

// Waits until the canvas shows the expected picture (a screen may need a
// frame or two to appear); returns the number of differing pixels at the end.
export async function waitForPicture(page, expected, timeout = 3000) {
  const deadline = Date.now() + timeout;
  let differing = -1;
  while (Date.now() < deadline) {
    differing = differingPixels(await canvasPixels(page), expected);
    if (differing === 0) return 0;
    await sleep(30);
  }
  return differing;
}

export function savePicture(rgb, file) {
  const png = new PNG({width: kWidth, height: kHeight});
  for (let i = 0; i < kWidth * kHeight; ++i) {
    png.data[i * 4] = rgb[i * 3];
    png.data[i * 4 + 1] = rgb[i * 3 + 1];
    png.data[i * 4 + 2] = rgb[i * 3 + 2];
    png.data[i * 4 + 3] = 255;
  }
  fs.writeFileSync(file, PNG.sync.write(png));
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Runs the headless runner on a key script in a fresh directory; returns the
// directory, the state and the named shots.
export function runRunner(script, {until = 60000, shotEnd = true, clock = '12:00:00.00', files = {}} = {}) {
  const dir = tempDir('molvex-web-runner-');
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const args = ['--dir', dir, '--clock', clock, '--keys', '-', '--until', String(until),
                '--state', path.join(dir, 'state.json')];
  if (shotEnd) args.push('--shot-end', path.join(dir, 'end.png'));
  try {
    execFileSync(runnerPath, args, {input: script});
  } catch (error) {
    // An exit status of the game is not a failure of the runner.
    if (!fs.existsSync(path.join(dir, 'state.json'))) throw error;
  }
  const state = JSON.parse(fs.readFileSync(path.join(dir, 'state.json'), 'utf8'));
  return {dir, state, endShot: shotEnd ? path.join(dir, 'end.png') : null};
}

// The runner in --serve mode: one command, one JSON answer.
export class ServedRunner {
  constructor({clock = '12:00:00.00'} = {}) {
    this.dir = tempDir('molvex-web-serve-');
    this.child = spawn(runnerPath, ['--dir', this.dir, '--clock', clock, '--serve'],
                       {stdio: ['pipe', 'pipe', 'inherit']});
    this.buffer = '';
    this.waiting = [];
    this.child.stdout.on('data', (chunk) => {
      this.buffer += chunk;
      let end;
      while ((end = this.buffer.indexOf('\n')) >= 0) {
        const line = this.buffer.slice(0, end);
        this.buffer = this.buffer.slice(end + 1);
        this.waiting.shift()(JSON.parse(line));
      }
    });
  }
  send(command) {
    return new Promise((resolve) => {
      this.waiting.push(resolve);
      this.child.stdin.write(command + '\n');
    });
  }
  async close() {
    this.child.stdin.end('quit\n');
    await new Promise((resolve) => this.child.on('close', resolve));
  }
}
