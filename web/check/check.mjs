// tools/web --check: opens Snowfight's page in the machine's headless Chromium, plays the demo with
// the mouse and a finger and the game at a saved level (or by itself), reloads to see the progress
// kept, goes offline for a moment, measures the frame rate during a level-9 match and writes
// screenshots; then the phone pass (phone.mjs). Fails on any console error, a page error, lost
// progress or a blank picture, and on the phone pass's own faults.
//   node check.mjs --root DIR [--screenshot FILE] [--browser PATH] [--pass all|desktop|phone]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { colourSpread, decodePng } from './png.mjs';
import { phoneCheck } from './phone.mjs';
import { serve } from './serve.mjs';

const options = { root: '', screenshot: '', browser: '', pass: 'all' };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || process.argv[i + 1] === undefined) fail(`unknown or incomplete option ${process.argv[i]}`);
  options[name] = process.argv[i + 1];
}
if (!options.root) fail('--root DIR is needed');
if (!['all', 'desktop', 'phone'].includes(options.pass)) fail(`--pass is all, desktop or phone, not ${options.pass}`);
const browserPath = options.browser || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
  .toString().trim();

function fail(message) {
  console.error(`web check: FAILED: ${message}`);
  process.exit(1);
}
function say(message) {
  console.log(`web check: ${message}`);
}

// Times the program's frames from outside: the page's Module object gets hooks that the browser
// main loop calls around each frame (the first one's time, counted from the navigation, too).
const timeFrames = () => {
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
};

const PHONE = { width: 450, height: 800 };   // 9:16
const TABLET = { width: 600, height: 800 };  // 3:4
const MINUTE = 60_000;

const { server, url } = await serve(options.root);
const profile = mkdtempSync(join(tmpdir(), 'snowfight-web-check-'));
const started = Date.now();
const browserArgs = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
  // WebGL on the CPU (SwiftShader) for our own page on 127.0.0.1; Chromium asks to be told so.
  '--enable-unsafe-swiftshader',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
];

// The phone pass's figures, one line each, and whether they pass.
const phonePass = async () => {
  say('the phone: 390x844 at 3x, touch only, the CPU slowed 4x');
  const figures = await phoneCheck({ url, browserPath, timeFrames, say, fail, args: browserArgs,
    screenshot: options.screenshot ? options.screenshot.replace(/(\.png)?$/, '-phone.png') : '' });
  const offline = figures.offline === 'ok' ? 'ok' : 'failed';
  console.log(`phone fps ${figures.fps.toFixed(1)}`);
  console.log(`phone frame-share ${figures.frameShare.toFixed(2)}`);
  console.log(`phone audio ${figures.audio === 'running' ? 'running' : 'suspended'}`);
  console.log(`phone offline ${offline}`);
  console.log(`phone installable ${figures.installable}`);
  console.log(`phone console ${figures.warnings.length} warnings`);
  console.log(`phone first-frame ${figures.firstFrame.toFixed(2)} s (offline ${
    figures.offlineFirstFrame === undefined ? '-' : figures.offlineFirstFrame.toFixed(2)} s)`);
  const faults = [];
  if (figures.audio !== 'running') faults.push(`the sound is ${figures.audio} after the first tap`);
  if (offline !== 'ok') faults.push(`offline: ${figures.offline}`);
  if (figures.installable !== 'yes') faults.push(`not installable: ${figures.installable}`);
  for (const warning of figures.warnings) faults.push(`console ${warning}`);
  if (faults.length) fail(`phone: ${faults.join('\n  ')}`);
};

let context;
try {
  if (options.pass === 'phone') {
    await phonePass();
    say(`passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    process.exit(0);
  }
  context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    viewport: PHONE,
    hasTouch: true,
    args: browserArgs,
  });
  const page = context.pages()[0] || (await context.newPage());
  await page.addInitScript(timeFrames);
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

  // Runs `action`, then waits until a copy of the saves has been made since and none is pending.
  const keptAfter = async (action = async () => {}) => {
    const before = await page.evaluate(() => window.Module.persistedCopies || 0);
    await action();
    await page.waitForFunction((n) => (window.Module.persistedCopies || 0) > n && window.Module.dataKept(),
                               before, { timeout: MINUTE });
  };

  // The engine demo: a click with the mouse and a tap with a finger on its counting button, each
  // saved, then a reload that must read both back.
  const demoCheck = async () => {
    say('the engine demo: a click with the mouse, a tap with a finger, then a reload');
    let from = await open(['--demo']);
    const before = Number((await waitForLine(/Demo: (\d+) clicks saved/, from))[1]);
    await page.waitForTimeout(1000);
    const box = await page.locator('canvas').boundingBox();
    // The demo's button: bottom centre of the 1080x1920 layout, 180 px up, scaled to fit.
    const scale = Math.min(box.width / 1080, box.height / 1920);
    const x = box.x + box.width / 2, y = box.y + box.height - 200 * scale;
    await page.mouse.move(x, y);
    await keptAfter(async () => {
      await page.mouse.down();
      await page.waitForTimeout(150);
      await page.mouse.up();
    });
    const touch = await context.newCDPSession(page);
    await keptAfter(async () => {
      await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await page.waitForTimeout(150);
      await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    });
    from = lines.length;
    await page.reload();
    const after = Number((await waitForLine(/Demo: (\d+) clicks saved/, from))[1]);
    if (after !== before + 2) fail(`after a click, a tap and a reload the demo read ${after} clicks, not ${before + 2}`);
    say(`progress kept: ${before} clicks before, ${after} after the click, the tap and the reload`);
  };

  // The game logs one line per level it builds: "Level 3 built: ...".
  const levelLine = /\bLevel (\d+) built/;

  // Connectivity is the browser's own online state: offline for a moment, the monitor must say so.
  const offlineCheck = async () => {
    const from = lines.length;
    await context.setOffline(true);
    await waitForLine(/Net: the browser is offline/, from, 30_000);
    await context.setOffline(false);
    say('offline for a moment: the connectivity monitor said so');
  };

  // The saved level, as --level sets it, must be the level the game builds after a reload.
  const levelCheck = async () => {
    say('the game: started at level 3, then a reload');
    let from = await open(['--level', '3']);
    const set = Number((await waitForLine(levelLine, from))[1]);
    if (set !== 3) fail(`--level 3 built level ${set}`);
    await offlineCheck();
    await page.waitForFunction(() => (window.Module.persistedCopies || 0) >= 1 && window.Module.dataKept(), null,
                               { timeout: MINUTE });
    from = await open([]);
    const after = Number((await waitForLine(levelLine, from))[1]);
    if (after !== set) fail(`after the reload the game built level ${after}, not the saved level ${set}`);
    say(`progress kept: level ${set} before the reload and after it`);
    // A tap with a finger starts the match, so the frames measured next are the game's own.
    await page.waitForTimeout(2000);
    const box = await page.locator('canvas').boundingBox();
    const touch = await context.newCDPSession(page);
    const point = { x: box.x + box.width / 2, y: box.y + box.height * 0.75 };
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForTimeout(150);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    say('a tap with a finger started the match');
  };

  // Two levels played by the program itself, then a reload that must go on after them.
  const autoplayCheck = async () => {
    say('the game: autoplay over two levels, then a reload');
    let from = await open(['--autoplay', '--levels', '2']);
    const first = Number((await waitForLine(levelLine, from, 5 * MINUTE))[1]);
    await offlineCheck();
    // The run ends after its levels: the frames stop, and the store's last changes are copied.
    const end = Date.now() + 10 * MINUTE;
    for (let last = -1; ; ) {
      await page.waitForTimeout(1000);
      check();
      const frames = await page.evaluate(() => window.snowfightTiming.frames);
      if (frames === last) break;
      if (Date.now() > end) fail('the autoplay run did not end within 10 minutes');
      last = frames;
    }
    await page.waitForFunction(() => (window.Module.persistedCopies || 0) >= 1 && window.Module.dataKept(), null,
                               { timeout: MINUTE });
    from = await open([]);
    const after = Number((await waitForLine(levelLine, from, MINUTE))[1]);
    if (!(after > first)) fail(`after the reload the game built level ${after}, not one after level ${first}`);
    say(`progress kept: level ${first} before the reload, level ${after} after it`);
  };

  // A level-9 match (six bots, three fighters, obstacles and a hole) played by the program itself:
  // the frame rate and the screenshots are taken while it runs.
  const matchCheck = async () => {
    const from = await open(['--level', '9', '--autoplay']);
    const level = Number((await waitForLine(levelLine, from))[1]);
    if (level !== 9) fail(`--level 9 built level ${level}`);
    await page.waitForTimeout(3000);  // the player taps to start; the bots run out
    say('the game: a level-9 match, played by the program itself');
  };

  // The program tells its flags: the game takes --level, and --autoplay once it plays by itself.
  const from = await open(['--help']);
  await waitForLine(/--demo/, from);
  const help = lines.slice(from).join('\n');
  await demoCheck();
  if (help.includes('--autoplay')) {
    await autoplayCheck();
    await matchCheck();
  }
  else if (help.includes('--level')) await levelCheck();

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
  await context.close();
  context = null;
  if (options.pass === 'all') await phonePass();
  say(`passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
} finally {
  if (context) await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
