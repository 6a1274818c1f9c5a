// Measurements of the browser build in headless Chromium (not tests):
//   node bench/web/bench.mjs [cpu|keys|start|latency|size|all]
// - CPU of the whole browser (every Chromium process: the browser itself,
//   the GPU, utility and renderer processes) at the menu and in play at
//   level 5 (a move every 300 ms), from /proc over 20 s, and what each kind
//   of process and its busiest threads take. In play the keys come two ways
//   in turn, each in a game of its own: dispatched by the page itself, and
//   through DevTools; each is measured for the first 5 s of play and for
//   20 s after them. For comparison, an empty page with the same keys each
//   way, and with none;
// - what keys cost the browser by the way they come, the X server's (a
//   keyboard's) among them: in a browser with a window of its own on an X
//   server of its own (Xvfb, openbox and xdotool), on an empty page and in
//   play, 3 x 20 s each;
// - navigation to the first title frame, median of 9 first visits, 9 loads
//   from the service worker's cache with the network gone and 9 later visits
//   online;
// - key event to the canvas update that shows it, median of 40 keys at the
//   menu and 40 piece moves in play;
// - the page's download, plain and gzip-compressed.
// Build first: bash scripts/web.sh build (and build/release for nothing
// here: the runner is not used).

import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {launchBrowser, pageDir, sleep, startServer, waitForScreen} from '../../tests/web/lib.mjs';

const kTicksPerSecond = 100;  // USER_HZ on Linux
const kMeasureSeconds = Number(process.env.MOLVEX_BENCH_SECONDS || 20);
// A new browser context does start-up work of its own for its first few
// seconds (databases, predictors); the menu is measured after it.
const kMenuSettleMs = 5000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
}

// The browser and every process below it, each with its kind (its
// --type=, or "browser").
function browserProcesses(browserPid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (error) {
      // The process ended meanwhile.
    }
  }
  const found = [];
  const walk = (pid) => {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = /--type=([a-z-]+)/.exec(command);
      const service = /--utility-sub-type=([a-zA-Z.]+)/.exec(command);
      found.push({pid, kind: type ? type[1] + (service ? ` (${service[1]})` : '') : 'browser'});
    } catch (error) {
      // Gone.
    }
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(browserPid);
  return found;
}

function cpuTicks(pid, task = pid) {
  const stat = fs.readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);  // utime + stime
}

// Each thread of the processes: its name within its kind of process
// ("renderer: Compositor"), and its ticks so far.
function threadTicks(processes) {
  const threads = new Map();
  for (const {pid, kind} of processes) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch (error) {
      continue;
    }
    for (const task of tasks) {
      try {
        const name = fs.readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim();
        threads.set(`${pid}/${task}`, {name: `${kind}: ${name}`, ticks: cpuTicks(pid, task)});
      } catch (error) {
        // The thread ended meanwhile.
      }
    }
  }
  return threads;
}

async function openPage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 768});
  // MOLVEX_BENCH_NO_AUDIO=1: as a browser without WebAudio, to see what the
  // audio thread costs.
  if (process.env.MOLVEX_BENCH_NO_AUDIO) {
    await page.evaluateOnNewDocument(() => {
      delete window.AudioContext;
    });
  }
  await page.goto(url);
  await waitForScreen(page, 'title');
  return page;
}

// The CPU of every process of the browser over the action, in % of a core:
// the whole, by kind of process, and by thread (threads of one name within
// a kind of process together). A thread that ended meanwhile is left out.
async function measureCpu(browser, action) {
  const processes = browserProcesses(browser.process().pid);
  const kindOf = new Map(processes.map(({pid, kind}) => [pid, kind]));
  const before = threadTicks(processes);
  const start = Date.now();
  await action();
  const seconds = (Date.now() - start) / 1000;
  const byKind = {};
  const byThread = {};
  let total = 0;
  for (const [id, {name, ticks}] of threadTicks(processes)) {
    const percent = (ticks - (before.get(id)?.ticks || 0)) / kTicksPerSecond / seconds * 100;
    const kind = kindOf.get(Number(id.split('/')[0]));
    byKind[kind] = (byKind[kind] || 0) + percent;
    byThread[name] = (byThread[name] || 0) + percent;
    total += percent;
  }
  return {total, byKind, byThread};
}

function describeCpu(runs) {
  const kinds = [...new Set(runs.flatMap((run) => Object.keys(run.byKind)))].sort();
  const parts = kinds.map((kind) => `${kind} ${median(runs.map((run) => run.byKind[kind] || 0))
                                                  .toFixed(2)}%`);
  const threads = [...new Set(runs.flatMap((run) => Object.keys(run.byThread)))]
                      .map((name) => [name, median(runs.map((run) => run.byThread[name] || 0))])
                      .filter(([, percent]) => percent >= 0.1)
                      .sort((a, b) => b[1] - a[1]);
  return `median ${median(runs.map((run) => run.total)).toFixed(2)}% of a core ` +
         `(runs: ${runs.map((run) => run.total.toFixed(2)).join(', ')}; by process, medians: ` +
         `${parts.join(', ')}; threads of 0.1% or more, medians: ` +
         `${threads.map(([name, percent]) => `${name} ${percent.toFixed(2)}%`).join(', ')})`;
}

// A move every 300 ms, as a player at level 5 might, in one of two ways:
// - 'page': from a script put into the page before the measuring starts,
//   which dispatches each key's keydown and keyup itself (to the focused
//   element, bubbling up as a key from the keyboard does), so that nothing
//   passes between the benchmark and the browser while it is measured;
// - 'devtools': each key pressed through DevTools (Input.dispatchKeyEvent),
//   which the browser process takes from the benchmark's connection and
//   routes to the page as it would a key of its own.
// Neither is the keyboard itself: a key from the system comes to the
// browser process as an event of its window and then takes the way the
// DevTools key takes from there.
const kMoveMs = 300;

function startPageKeys(page) {
  return page.evaluate((periodMs) => {
    const keys = {sent: 0, timer: 0};
    window.benchKeys = keys;
    const start = performance.now();
    const send = () => {
      const key = keys.sent % 2 ? 'l' : 'j';
      const target = document.activeElement || document.body || document.documentElement;
      const init = {key, code: `Key${key.toUpperCase()}`, bubbles: true, cancelable: true};
      target.dispatchEvent(new KeyboardEvent('keydown', init));
      target.dispatchEvent(new KeyboardEvent('keyup', init));
      keys.sent += 1;
      // On a fixed grid, so that the timer's lateness does not add up.
      keys.timer = setTimeout(send, start + (keys.sent + 1) * periodMs - performance.now());
    };
    keys.timer = setTimeout(send, periodMs);
  }, kMoveMs);
}

function stopPageKeys(page) {
  return page.evaluate(() => {
    clearTimeout(window.benchKeys.timer);
    return window.benchKeys.sent;
  });
}

// Keys from the X server, as a keyboard's come: one xdotool for the whole
// run, told each key on its input, types it into the focused window.
let systemKeyboard = null;
async function pressSystemKeys(seconds) {
  const end = Date.now() + seconds * 1000;
  let sent = 0;
  while (Date.now() < end) {
    systemKeyboard.stdin.write(`key ${sent % 2 ? 'l' : 'j'}\n`);
    sent += 1;
    await sleep(kMoveMs);
  }
  return sent;
}

async function pressDevToolsKeys(page, seconds) {
  const end = Date.now() + seconds * 1000;
  let sent = 0;
  while (Date.now() < end) {
    await page.keyboard.press(sent % 2 ? 'l' : 'j');
    sent += 1;
    await sleep(kMoveMs);
  }
  return sent;
}

// The game's own count of the key bytes it has read, and whether it still
// plays: a figure of play counts only if the game took every key sent and
// the game went on.
const gameState = (page) => page.evaluate(() => {
  const view = window.molvexTest.view;
  return {keysRead: view.keysRead, playing: view.screen === 'play' && !view.gameOver};
});

async function openGameInPlay(browser, url) {
  const page = await openPage(browser, url);
  await startPlay(page);
  return page;
}

// From the title.
async function startPlay(page) {
  await waitForScreen(page, 'title');
  await sleep(400);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'menu');
  await sleep(400);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'level');
  await sleep(400);
  await page.keyboard.press('Enter');  // level 5, the default
  await waitForScreen(page, 'play');
}

// Measures the keys' way on a page for the first kWarmUpSeconds and then for
// kMeasureSeconds more, the keys going on throughout. The browser compiles
// the program's hot code again, optimised, in the first seconds of play: the
// second figure is play as it goes on.
const kWarmUpSeconds = Number(process.env.MOLVEX_BENCH_WARM_UP_SECONDS || 5);

async function measureKeys(browser, page, way, inGame) {
  const before = inGame ? await gameState(page) : null;
  let sent = 0;
  let first;
  let steady;
  if (way === 'page') {
    await startPageKeys(page);
    first = await measureCpu(browser, () => sleep(kWarmUpSeconds * 1000));
    steady = await measureCpu(browser, () => sleep(kMeasureSeconds * 1000));
    sent = await stopPageKeys(page);
  } else if (way === 'devtools' || way === 'x11') {
    const press = (seconds) =>
      way === 'devtools' ? pressDevToolsKeys(page, seconds) : pressSystemKeys(seconds);
    first = await measureCpu(browser, async () => {
      sent += await press(kWarmUpSeconds);
    });
    steady = await measureCpu(browser, async () => {
      sent += await press(kMeasureSeconds);
    });
  } else {
    steady = await measureCpu(browser, () => sleep(kMeasureSeconds * 1000));
  }
  if (inGame) {
    const after = await gameState(page);
    if (!after.playing) throw new Error(`the game ended while measured (keys ${way})`);
    // j and l are a key byte each.
    if (after.keysRead - before.keysRead !== sent) {
      throw new Error(`the game read ${after.keysRead - before.keysRead} of ${sent} keys ` +
                      `sent (keys ${way})`);
    }
  }
  return {first, steady, sent};
}

async function benchCpu(browser, url) {
  const ways = ['page', 'devtools'];
  const results = {menu: [], play: {}, empty: {}};
  for (const way of [...ways, 'none']) results.empty[way] = [];
  for (const way of ways) results.play[way] = {first: [], steady: []};
  for (let run = 0; run < 3; ++run) {
    const menuPage = await openPage(browser, url);
    await sleep(400);
    await menuPage.keyboard.press('Enter');
    await waitForScreen(menuPage, 'menu');
    await sleep(kMenuSettleMs);
    results.menu.push(await measureCpu(browser, () => sleep(kMeasureSeconds * 1000)));
    await menuPage.browserContext().close();
    // The two ways in turn, each in a game of its own, the first way
    // changing from run to run.
    for (const way of run % 2 ? [...ways].reverse() : ways) {
      const page = await openGameInPlay(browser, url);
      const {first, steady} = await measureKeys(browser, page, way, true);
      results.play[way].first.push(first);
      results.play[way].steady.push(steady);
      await page.browserContext().close();
    }
    const empty = await (await browser.createBrowserContext()).newPage();
    await empty.goto('about:blank');
    // The game's context just closed: the browser is a while about it.
    await sleep(kMenuSettleMs);
    for (const way of [...ways, 'none']) {
      results.empty[way].push((await measureKeys(browser, empty, way, false)).steady);
    }
    await empty.browserContext().close();
  }
  const kWayNames = {page: 'keys dispatched by the page', devtools: 'keys through DevTools'};
  console.log(`whole-browser CPU at the menu: ${describeCpu(results.menu)}`);
  for (const way of ways) {
    console.log(`whole-browser CPU in play at level 5, ${kWayNames[way]}, after the first ` +
                `${kWarmUpSeconds} s: ${describeCpu(results.play[way].steady)}`);
    console.log(`  the first ${kWarmUpSeconds} s of play: ` +
                `${describeCpu(results.play[way].first)}`);
  }
  for (const way of ways) {
    console.log(`an empty page, the same ${kWayNames[way]}: ${describeCpu(results.empty[way])}`);
  }
  console.log(`an empty page, no keys: ${describeCpu(results.empty.none)}`);
}

// An X server of its own, on a number no other run is likely to take (other
// runs start and stop X servers all the time), and a window manager to give
// the browser's window the keyboard.
async function startDisplay() {
  for (let tries = 0; tries < 20; ++tries) {
    const number = 100 + Math.floor(Math.random() * 900);
    if (fs.existsSync(`/tmp/.X${number}-lock`) || fs.existsSync(`/tmp/.X11-unix/X${number}`)) continue;
    const server = spawn('Xvfb', [`:${number}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                         {stdio: 'ignore'});
    const env = {...process.env, DISPLAY: `:${number}`};
    for (let wait = 0; wait < 100 && server.exitCode === null; ++wait) {
      if (spawnSync('xdpyinfo', [], {env, stdio: 'ignore'}).status === 0) {
        const manager = spawn('openbox', [], {env, stdio: 'ignore'});
        return {env, stop: () => [manager, server].forEach((child) => child.kill())};
      }
      await sleep(50);
    }
    server.kill();
  }
  throw new Error('Xvfb did not start');
}

// What keys cost the browser by the way they come: from the X server (as
// a keyboard's), through DevTools, dispatched by the page, or none, on an
// empty page and in play; in a browser with a window of its own on an X
// server, as no key from the X server reaches a headless one.
async function benchKeys(url) {
  const display = await startDisplay();
  const browser = await launchBrowser({headless: false, env: display.env,
                                       args: ['--window-size=1024,768', '--window-position=0,0']});
  systemKeyboard = spawn('xdotool', ['-'], {env: display.env, stdio: ['pipe', 'ignore', 'inherit']});
  const emptyWays = ['none', 'x11', 'devtools', 'page'];
  const playWays = ['page', 'x11'];
  const results = {empty: {}, play: {}};
  for (const way of emptyWays) results.empty[way] = [];
  for (const way of playWays) results.play[way] = [];
  try {
    const [page] = await browser.pages();
    for (let run = 0; run < 3; ++run) {
      await page.goto('about:blank');
      await page.bringToFront();
      await sleep(kMenuSettleMs);
      for (const way of emptyWays) {
        results.empty[way].push((await measureKeys(browser, page, way, false)).steady);
      }
      for (const way of run % 2 ? [...playWays].reverse() : playWays) {
        await page.goto(url);
        await page.bringToFront();
        await startPlay(page);
        results.play[way].push((await measureKeys(browser, page, way, true)).steady);
      }
    }
  } finally {
    systemKeyboard.stdin.end();
    await browser.close();
    display.stop();
  }
  const kWayNames = {none: 'no keys', x11: 'keys from the X server',
                     devtools: 'keys through DevTools', page: 'keys dispatched by the page'};
  for (const way of emptyWays) {
    console.log(`a browser window on an X server, an empty page, ${kWayNames[way]}: ` +
                `${describeCpu(results.empty[way])}`);
  }
  for (const way of playWays) {
    console.log(`a browser window on an X server, in play at level 5 after the first ` +
                `${kWarmUpSeconds} s, ${kWayNames[way]}: ${describeCpu(results.play[way])}`);
  }
}

// performance.now() counts from the navigation's start.
const firstPresentMs = (page) => page.evaluate(() => window.molvexTest.firstPresentMs);

function describeTimes(times) {
  return `median ${median(times).toFixed(0)} ms ` +
         `(min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`;
}

// Nine reloads of a page showing the title, each timed to its first frame.
async function timeReloads(page) {
  const times = [];
  for (let run = 0; run < 9; ++run) {
    await page.reload();
    await waitForScreen(page, 'title');
    times.push(await firstPresentMs(page));
  }
  return times;
}

async function benchStart(browser, url) {
  const times = [];
  for (let run = 0; run < 9; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await waitForScreen(page, 'title');
    times.push(await firstPresentMs(page));
    await context.close();
  }
  console.log(`navigation to the first title frame: ${describeTimes(times)}`);

  // From the service worker's cache, on a server of its own that is then
  // gone, the page emulated offline as well.
  const own = await startServer();
  const page = await (await browser.createBrowserContext()).newPage();
  await page.goto(`${own.url}?test`);
  await waitForScreen(page, 'title');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  own.close();
  await page.setOfflineMode(true);
  const offline = await timeReloads(page);
  await page.browserContext().close();
  console.log(`from the offline cache: ${describeTimes(offline)}`);

  // A later visit with the network there: the worker answers, the page
  // itself from the network.
  const again = await (await browser.createBrowserContext()).newPage();
  await again.goto(url);
  await waitForScreen(again, 'title');
  await again.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const repeat = await timeReloads(again);
  await again.browserContext().close();
  console.log(`a later visit, online: ${describeTimes(repeat)}`);
}

async function benchLatency(browser, url) {
  const page = await openPage(browser, url);
  await sleep(400);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'menu');
  await sleep(500);
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener('keydown', (event) => window.keyTimes.push(event.timeStamp),
                            {capture: true});
  });
  // Each key's time to the present that follows it. In play a fall step
  // may present first now and then; at level 0 that is rare, and the
  // median does not see it.
  const measure = async (keys) => {
    const latencies = [];
    for (let i = 0; i < 40; ++i) {
      const presentsBefore = await page.evaluate(() => window.molvexTest.presents);
      await page.keyboard.press(keys[i % 2]);
      await page.waitForFunction((n) => window.molvexTest.presents > n, {polling: 5}, presentsBefore);
      // The picture drawn for the key is on the canvas at its last present.
      const [keyAt, presentAt] = await page.evaluate(
          () => [window.keyTimes[window.keyTimes.length - 1], window.molvexTest.lastPresentMs]);
      latencies.push(presentAt - keyAt);
      await sleep(250);
    }
    return latencies;
  };
  const latencies = await measure(['ArrowDown', 'ArrowUp']);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'level');
  for (let i = 0; i < 5; ++i) {
    await sleep(200);
    await page.keyboard.press('ArrowLeft');
  }
  await sleep(200);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'play');
  await sleep(500);
  const inPlay = await measure(['j', 'l']);
  const frame = await page.evaluate(() => new Promise((resolve) => {
    const stamps = [];
    const step = (time) => {
      stamps.push(time);
      if (stamps.length < 31) requestAnimationFrame(step);
      else resolve((stamps[30] - stamps[0]) / 30);
    };
    requestAnimationFrame(step);
  }));
  console.log(`key event to canvas update: median ${median(latencies).toFixed(1)} ms, ` +
              `p90 ${percentile(latencies, 90).toFixed(1)} ms at the menu; median ` +
              `${median(inPlay).toFixed(1)} ms, p90 ${percentile(inPlay, 90).toFixed(1)} ms ` +
              `moving a piece at level 0 (one animation frame: ${frame.toFixed(1)} ms)`);
  await page.browserContext().close();
}

function benchSize() {
  let plain = 0;
  let gzip = 0;
  const rows = [];
  for (const name of fs.readdirSync(pageDir).sort()) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    plain += bytes.length;
    gzip += packed;
    rows.push(`${name} ${bytes.length} (gzip ${packed})`);
  }
  console.log(`download: ${plain} bytes, gzip ${gzip} bytes: ${rows.join(', ')}`);
}

const what = process.argv[2] || 'all';
// The machine's load changes every figure here: it is said with them.
const loadBefore = os.loadavg()[0];
const server = await startServer();
const browser = await launchBrowser();
const url = `${server.url}?test`;
try {
  if (what === 'size' || what === 'all') benchSize();
  if (what === 'start' || what === 'all') await benchStart(browser, url);
  if (what === 'latency' || what === 'all') await benchLatency(browser, url);
  if (what === 'cpu' || what === 'all') await benchCpu(browser, url);
  if (what === 'keys' || what === 'all') await benchKeys(url);
} finally {
  await browser.close();
  server.close();
  console.log(`load average (1 min): ${loadBefore.toFixed(1)} before, ` +
              `${os.loadavg()[0].toFixed(1)} after, on ${os.cpus().length} cores`);
}
