// tools/web --check: opens Snowfight's page in the machine's headless Chromium, plays it with the
// mouse and a finger, reloads it to see the saved progress kept, measures the frame rate and writes
// screenshots. Fails on any console error, a page error or a blank picture.
//   node check.mjs --root DIR [--screenshot FILE] [--browser PATH]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { colourSpread, decodePng } from './png.mjs';
import { serve } from './serve.mjs';

const options = { root: '', screenshot: '', browser: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || process.argv[i + 1] === undefined) fail(`unknown or incomplete option ${process.argv[i]}`);
  options[name] = process.argv[i + 1];
}
if (!options.root) fail('--root DIR is needed');
const browserPath = options.browser || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
  .toString().trim();

function fail(message) {
  console.error(`web check: FAILED: ${message}`);
  process.exit(1);
}
function say(message) {
  console.log(`web check: ${message}`);
}

const PHONE = { width: 450, height: 800 };   // 9:16
const TABLET = { width: 600, height: 800 };  // 3:4
const MINUTE = 60_000;

const { server, url } = await serve(options.root);
const profile = mkdtempSync(join(tmpdir(), 'snowfight-web-check-'));
const started = Date.now();
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    viewport: PHONE,
    hasTouch: true,
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      // WebGL on the CPU (SwiftShader) for our own page on 127.0.0.1; Chromium asks to be told so.
      '--enable-unsafe-swiftshader',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
    ],
  });
  const page = context.pages()[0] || (await context.newPage());
  // Times the program's frames from outside: the page's Module object gets hooks that the browser
  // main loop calls around each frame (the first one's time, counted from the navigation, too).
  await page.addInitScript(() => {
    const timing = (window.snowfightTiming = { frames: 0, busy: 0, first: 0, started: 0 });
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(module) {
        module.preMainLoop = () => { timing.started = performance.now(); };
        module.postMainLoop = () => {
          const now = performance.now();
          if (!timing.frames++) timing.first = now;
          timing.busy += now - timing.started;
        };
        Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
      },
    });
  });
  const lines = [];
  const problems = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  const check = () => { if (problems.length) fail(problems.join('\n  ')); };

  // Waits for a log line matching `pattern` among those logged from `from` on; returns its match.
  const waitForLine = async (pattern, from, timeout = MINUTE) => {
    const end = Date.now() + timeout;
    for (;;) {
      check();
      for (let i = from; i < lines.length; ++i) {
        const match = lines[i].match(pattern);
        if (match) return match;
      }
      if (Date.now() > end) fail(`no log line like ${pattern} within ${timeout / 1000} s`);
      await page.waitForTimeout(100);
    }
  };
  const open = async (args) => {
    const from = lines.length;
    await page.goto(`${url}?${args.join('&')}`);
    return from;
  };

  // The program tells its flags; the game's own check runs once they include autoplay.
  let from = await open(['--help']);
  await waitForLine(/--demo/, from);
  const game = lines.slice(from).some((line) => line.includes('--autoplay'));

  if (game) {
    say('the game: autoplay over two levels, offline for a moment, then a reload');
    from = await open(['--autoplay', '--levels', '2']);
    // The game logs one info line per level it builds, its number in it.
    const levelLine = /\blevel\s+(\d+)/i;
    const first = Number((await waitForLine(levelLine, from, 5 * MINUTE))[1]);
    // Connectivity is the browser's own online state.
    const offlineFrom = lines.length;
    await context.setOffline(true);
    await waitForLine(/NetworkManager: the browser is offline/, offlineFrom, 30_000);
    await context.setOffline(false);
    // The run ends after its levels: the frames stop, and the store's last checkpoint is copied.
    const end = Date.now() + 10 * MINUTE;
    for (let last = -1; ; ) {
      await page.waitForTimeout(1000);
      check();
      const frames = await page.evaluate(() => window.snowfightTiming.frames);
      if (frames === last) break;
      if (Date.now() > end) fail('the autoplay run did not end within 10 minutes');
      last = frames;
    }
    await page.waitForFunction(() => (window.Module.persistedCopies || 0) >= 1, null, { timeout: MINUTE });
    from = await open([]);
    const after = Number((await waitForLine(levelLine, from, MINUTE))[1]);
    if (!(after > first)) fail(`after the reload the game built level ${after}, not one after level ${first}`);
    say(`progress kept: level ${first} before the reload, level ${after} after it`);
  } else {
    say('the engine demo: a click with the mouse, a tap with a finger, then a reload');
    from = await open(['--demo']);
    const before = Number((await waitForLine(/Demo: (\d+) clicks saved/, from))[1]);
    await page.waitForTimeout(1000);
    const box = await page.locator('canvas').boundingBox();
    // The demo's button: bottom centre of the 1080x1920 layout, 180 px up, scaled to fit.
    const scale = Math.min(box.width / 1080, box.height / 1920);
    const x = box.x + box.width / 2, y = box.y + box.height - 200 * scale;
    const copies = () => page.evaluate(() => window.Module.persistedCopies || 0);
    let kept = await copies();
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.waitForTimeout(150);
    await page.mouse.up();
    await page.waitForFunction((n) => (window.Module.persistedCopies || 0) > n, kept, { timeout: MINUTE });
    kept = await copies();
    const touch = await context.newCDPSession(page);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await page.waitForTimeout(150);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForFunction((n) => (window.Module.persistedCopies || 0) > n, kept, { timeout: MINUTE });
    from = lines.length;
    await page.reload();
    const after = Number((await waitForLine(/Demo: (\d+) clicks saved/, from))[1]);
    if (after !== before + 2) fail(`after a click, a tap and a reload the demo read ${after} clicks, not ${before + 2}`);
    say(`progress kept: ${before} clicks before, ${after} after the click, the tap and the reload`);
  }

  // The frame rate over five seconds, and how much of each frame the program itself took.
  await page.waitForTimeout(1000);
  const first = await page.evaluate(() => window.snowfightTiming.first);
  const before = await page.evaluate(() => ({ ...window.snowfightTiming, at: performance.now() }));
  await page.waitForTimeout(5000);
  const after = await page.evaluate(() => ({ ...window.snowfightTiming, at: performance.now() }));
  const frames = after.frames - before.frames;
  const fps = (frames * 1000) / (after.at - before.at);
  const busy = frames ? (after.busy - before.busy) / frames : 0;
  say(`frames per second: ${fps.toFixed(1)}, the program's share of a frame ${busy.toFixed(2)} ms, the first ` +
      `frame ${(first / 1000).toFixed(2)} s after navigation (headless Chromium, software WebGL)`);

  // A picture at 9:16 and at 3:4: it must hold more than a background.
  const shots = [[PHONE, options.screenshot || ''], [TABLET, options.screenshot ? options.screenshot.replace(/(\.png)?$/, '-3x4.png') : '']];
  for (const [size, file] of shots) {
    await page.setViewportSize(size);
    await page.waitForTimeout(1000);
    const png = await page.screenshot();
    const spread = colourSpread(decodePng(png));
    if (file) writeFileSync(file, png);
    say(`screenshot ${size.width}x${size.height}: ${spread.colours} colours, the commonest covers ` +
        `${(100 * spread.commonest).toFixed(0)} %${file ? ` (${file})` : ''}`);
    if (spread.colours < 16 || spread.commonest > 0.97) fail(`the ${size.width}x${size.height} picture is blank`);
  }
  check();
  say(`passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
} finally {
  if (context) await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
