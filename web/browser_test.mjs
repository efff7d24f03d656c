// The game's page in headless Chromium: it loads and draws, a customer is served from the counter to the
// payout with the mouse, and after a reload the save is still there. The page steps fixed frames
// (?manual-frames), so the run is the same however fast the software renderer draws.
//
// Run: node --test web/browser_test.mjs (after scripts/build-web). PANCAKE_WEB_BUILD names another build
// folder, CHROMIUM another browser, PANCAKE_WEB_SHOTS a folder for a screenshot of every stage.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { servePage } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.PANCAKE_WEB_BUILD ?? join(here, '..', 'build', 'web');
const shotsDir = process.env.PANCAKE_WEB_SHOTS;
const query = '?manual-frames&seed=3';

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {}
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium (scripts/install-deps web) or set CHROMIUM');
}

let server;
let browser;
let profile;
let page;
const log = [];

before(async () => {
  server = await servePage(buildDir, 0);
  profile = mkdtempSync(join(tmpdir(), 'pancake-chromium-'));
  const args = [
    '--headless',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root inside its sandbox; our users are not root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  browser = await puppeteer.launch({
    executablePath: findChromium(),
    args,
    defaultViewport: { width: 540, height: 960 },
  });
  page = await browser.newPage();
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) {
    rmSync(profile, { recursive: true, force: true });
  }
});

// Opens the page and waits for its first frame; the milliseconds from navigation to it.
async function openPage() {
  await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
  await page.waitForFunction(() => window.pancakeReadyMs !== undefined || window.pancakeError !== undefined, {
    timeout: 60000,
  });
  const [ready, error] = await page.evaluate(() => [window.pancakeReadyMs, window.pancakeError]);
  assert.ok(!error, `the page did not start: ${error}`);
  return ready;
}

const step = (frames) => page.evaluate((n) => Module._pancake_step(n), frames);

async function uiElements() {
  const dump = await page.evaluate(() => Module.UTF8ToString(Module._pancake_ui_dump()));
  return dump
    .split('\n')
    .filter((line) => line.length > 0)
    .map((line) => JSON.parse(line));
}

// The element of that name (or path ending) that a player can press now.
async function pressable(name) {
  return (await uiElements()).find((e) => (e.name === name || e.path.endsWith(name)) && e.active && e.interactable);
}

async function text(name) {
  return (await uiElements()).find((e) => e.name === name && e.active)?.text;
}

// Steps up to frames frames, a few at a time, until the element can be pressed.
async function stepUntilPressable(name, frames) {
  for (let run = 0; run < frames; run += 10) {
    const element = await pressable(name);
    if (element) {
      return element;
    }
    await step(10);
  }
  assert.fail(`${name} did not come within ${frames} frames`);
}

// Page coordinates of a point given as fractions of the canvas from its top-left corner.
async function pagePoint(x, y) {
  const r = await page.$eval('#canvas', (c) => {
    const b = c.getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return [r.left + x * r.width, r.top + y * r.height];
}

const centreOf = (element) =>
  pagePoint(element.rect[0] + element.rect[2] / 2, element.rect[1] + element.rect[3] / 2);

async function tap([x, y]) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await step(2);
  await page.mouse.up();
  await step(2);
}

// Holds the mouse down at the first point, moves through the others a few frames apart, lets go.
async function drag(points, framesPerPoint) {
  await page.mouse.move(...points[0]);
  await page.mouse.down();
  await step(20);
  for (const point of points) {
    await page.mouse.move(...point);
    await step(framesPerPoint);
  }
  await page.mouse.up();
  await step(20);
}

async function shot(name) {
  if (shotsDir) {
    mkdirSync(shotsDir, { recursive: true });
    await page.screenshot({ path: join(shotsDir, `${name}.png`) });
  }
}

async function zigzag(fromX, toX, y, count) {
  const points = [];
  for (let i = 0; i < count; ++i) {
    points.push(await pagePoint(i % 2 ? toX : fromX, y + (i % 2 ? 0.02 : -0.02)));
  }
  return points;
}

test('the page loads, draws its first frame and reports its size', async () => {
  const readyMs = await openPage();
  // A drawn scene has a great many colours; a blank or failed canvas has one or two.
  const colours = await page.evaluate(() => {
    Module._pancake_step(1);
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    context.drawImage(source, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      seen.add(((pixels[i] >> 3) << 10) | ((pixels[i + 1] >> 3) << 5) | (pixels[i + 2] >> 3));
    }
    return seen.size;
  });
  assert.ok(colours > 200, `the first frame has only ${colours} colours`);
  await shot('1-first-frame');

  const files = ['index.html', 'page.js', 'pancake-web.js', 'pancake-web.wasm', 'pancake-web.data'];
  const bytes = files.reduce((sum, f) => sum + statSync(join(buildDir, f)).size, 0);
  const gzipped = files.reduce((sum, f) => sum + gzipSync(readFileSync(join(buildDir, f))).length, 0);
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`page: ${mb(bytes)} MB (${mb(gzipped)} MB gzipped), first frame ${Math.round(readyMs)} ms after opening`);
});

test('a customer is served from the counter to the payout with the mouse', async () => {
  assert.equal(await text('Coinstext'), '0');
  await step(60);
  await shot('2-counter');
  await tap(await centreOf(await stepUntilPressable('CookBtn', 120)));

  // The kitchen: the batter goes in with the mouse held over the pan; enough of it brings the Cook button.
  await step(60);
  await drag(await zigzag(0.45, 0.55, 0.5, 19), 10);
  await shot('3-poured');
  await tap(await centreOf(await stepUntilPressable('CookingCanvas/CookButton', 120)));

  // The flip meter swings once the pancake has browned; any tap flips it (in the green or not).
  await step(120);
  await shot('4-flip-meter');
  await tap(await pagePoint(0.5, 0.5));

  // The pan carries the pancake to the plate; the hint goes with OK, and once the camera has settled the
  // ordered strawberry bottle is pressed where it stands and poured over the pancake.
  await tap(await centreOf(await stepUntilPressable('SyrupCanvas/SyrupReturnPanel/HintCard/HintOkButton', 400)));
  await step(150);
  await drag([await pagePoint(0.29, 0.44), ...(await zigzag(0.42, 0.58, 0.55, 20))], 8);
  await shot('5-syrup');
  await tap(await centreOf(await stepUntilPressable('SyrupNextButton', 120)));

  // The ordered strawberry shaker, shaken over the pancake.
  await tap(await centreOf(await stepUntilPressable('SweetsCanvas/SweetsReturnPanel/HintCard/HintOkButton', 300)));
  await step(60);
  await drag([await pagePoint(0.12, 0.5), ...(await zigzag(0.44, 0.56, 0.5, 24))], 6);
  await shot('6-topping');
  await tap(await centreOf(await stepUntilPressable('SweetsNextButton', 120)));

  // Back at the counter the plate is judged, and the payout is offered.
  const collect = await stepUntilPressable('CollectButton', 900);
  await step(30);
  await shot('7-payout');
  const payout = Number(await text('EarnedCoinsValue'));
  assert.ok(payout > 0, `the payout screen shows ${payout}`);
  await tap(await centreOf(collect));
  await step(60);
  await shot('8-collected');
  assert.equal(await text('Coinstext'), String(payout));
});

test('after a reload the save on IndexedDB brings the balance back', async () => {
  const balance = await text('Coinstext');
  // The page copies the data folder to IndexedDB after each write; let the last copy finish.
  await page.waitForFunction(() => !Module.pancakeSyncing, { timeout: 10000 });
  log.length = 0;
  await openPage();
  await step(10);
  assert.equal(await text('Coinstext'), balance);
  assert.ok(!log.some((line) => line.includes("File doen't exit")), 'the reloaded page did not find its save');
  await shot('9-reloaded');
});
