// The phone pass of tools/web --check: the page in headless Chromium as a phone (390x844 at 3x,
// touch, a phone's user agent) with the CPU slowed fourfold. Input is touch only, dispatched through
// the DevTools protocol as a person's; sound must run after the first tap and be heard; a level-9
// match is played by the program for 10 s and timed; the page must start offline with its saved
// progress, be installable, and log no warning or error. Prints one line per figure.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { colourSpread, decodePng } from './png.mjs';

const PHONE = { width: 390, height: 844 };
const PIXEL_RATIO = 3;
const THROTTLE = 4;
const NOTCH = { top: 47, bottom: 34, left: 0, right: 0 };
const USER_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/126.0.0.0 Mobile Safari/537.36';
const MINUTE = 60_000;

// Resolves with the figures; `fail` ends the check.
export async function phoneCheck({ url, browserPath, timeFrames, say, fail, args, screenshot }) {
  const profile = mkdtempSync(join(tmpdir(), 'snowfight-phone-check-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    viewport: PHONE,
    deviceScaleFactor: PIXEL_RATIO,
    isMobile: true,
    hasTouch: true,
    userAgent: USER_AGENT,
    // Sound waits for a person's gesture, as on a phone: no script may start it.
    args: [...args, '--autoplay-policy=user-gesture-required'],
  });
  const figures = {};
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(timeFrames);
    const lines = [];
    const warnings = [];
    const problems = [];
    let driverLines = 0;
    page.on('console', (message) => lines.push(message.text()));
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    const check = () => { if (problems.length) fail(`phone: ${problems.join('\n  ')}`); };
    const waitForLine = async (pattern, from, timeout = MINUTE) => {
      const end = Date.now() + timeout;
      for (;;) {
        check();
        for (let i = from; i < lines.length; ++i) {
          const match = lines[i].match(pattern);
          if (match) return match;
        }
        if (Date.now() > end) fail(`phone: no log line like ${pattern} within ${timeout / 1000} s`);
        await page.waitForTimeout(100);
      }
    };
    const session = await context.newCDPSession(page);
    // The page's own warnings and errors: its scripts' console lines, and what the browser says of
    // what the page does (deprecations, interventions, requests). The graphics driver's own remarks
    // (source "rendering": a software GL reading its frames back for a compositor without a GPU) are
    // the machine's, counted apart.
    await session.send('Runtime.enable');
    await session.send('Log.enable');
    session.on('Runtime.consoleAPICalled', ({ type, args: values }) => {
      if (type !== 'warning' && type !== 'error') return;
      warnings.push(`${type}: ${values.map((v) => v.value ?? v.description ?? '').join(' ')}`);
    });
    session.on('Log.entryAdded', ({ entry }) => {
      if (entry.level !== 'warning' && entry.level !== 'error') return;
      if (entry.source === 'rendering') ++driverLines;
      else warnings.push(`${entry.level} (${entry.source}): ${entry.text}`);
    });
    await session.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    // A notch and a home indicator, where this Chromium can show them: the HUD must keep clear.
    await session.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCH })
      .then(() => say(`phone: safe area ${NOTCH.top} px at the top, ${NOTCH.bottom} px at the bottom`),
            () => say('phone: this Chromium cannot show a safe area; none'));
    const open = async (query) => {
      const from = lines.length;
      await page.goto(`${url}${query}`);
      return from;
    };
    // A finger's tap, as the touch screen would send it.
    const tap = async (x, y) => {
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await page.waitForTimeout(80);
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    const levelLine = /\bLevel (\d+) built/;

    // A level-9 match, on a fresh install.
    let from = await open('?--level&9&--autoplay');
    const level = Number((await waitForLine(levelLine, from))[1]);
    if (level !== 9) fail(`phone: --level 9 built level ${level}`);
    await page.waitForFunction(() => window.snowfightTiming.frames > 0, null, { timeout: MINUTE });
    figures.firstFrame = (await page.evaluate(() => window.snowfightTiming.first)) / 1000;
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });

    // One tap, in the field's middle: the sound must start on it.
    const before = await page.evaluate(() => (window.Module.audioState ? window.Module.audioState() : 'none'));
    await tap(PHONE.width / 2, PHONE.height / 2);
    const heard = await page.waitForFunction(
      () => window.Module.audioState() === 'running' && (window.Module.audioHeard || 0) > 0, null,
      { timeout: 15_000 }).then(() => true, () => false);
    figures.audio = await page.evaluate(() => window.Module.audioState());
    figures.heard = await page.evaluate(() => window.Module.audioHeard || 0);
    say(`phone: sound ${before} before the tap, ${figures.audio} after it, ` +
        `${figures.heard} samples not silent${heard ? '' : ' (silent)'}`);
    if (!heard) figures.audio = figures.audio === 'running' ? 'running but silent' : figures.audio;

    // Ten seconds of the match, timed from outside.
    const start = await page.evaluate(() => ({ ...window.snowfightTiming, at: performance.now() }));
    await page.waitForTimeout(10_000);
    const end = await page.evaluate(() => ({ ...window.snowfightTiming, at: performance.now() }));
    const frames = end.frames - start.frames;
    figures.fps = (frames * 1000) / (end.at - start.at);
    figures.frameShare = frames ? (end.busy - start.busy) / frames : 0;
    say(`phone: ${frames} frames in ${((end.at - start.at) / 1000).toFixed(1)} s on a ` +
        `${canvas.width}x${canvas.height} canvas, the CPU slowed ${THROTTLE}x`);

    // The match on the phone's screen: more than a background.
    const png = await page.screenshot();
    const spread = colourSpread(decodePng(png));
    if (screenshot) writeFileSync(screenshot, png);
    say(`phone: screenshot ${spread.colours} colours, the commonest covers ${(100 * spread.commonest).toFixed(0)} %` +
        `${screenshot ? ` (${screenshot})` : ''}`);
    if (spread.colours < 16 || spread.commonest > 0.97) fail('phone: the picture is blank');

    // Installable as an app, as Chromium judges it.
    const installability = await session.send('Page.getInstallabilityErrors');
    const reasons = installability.installabilityErrors.map((e) => e.errorId);
    figures.installable = reasons.length ? `no: ${reasons.join(', ')}` : 'yes';

    // Offline: the page, the program and its data come from the service worker's cache, the saves
    // from IndexedDB.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => (window.Module.persistedCopies || 0) >= 1 && window.Module.dataKept(), null,
                               { timeout: MINUTE });
    let saved = level;
    for (const line of lines.slice(from)) {
      const match = line.match(levelLine);
      if (match) saved = Number(match[1]);
    }
    await context.setOffline(true);
    from = lines.length;
    let offline = 'ok';
    try {
      await page.goto(url);
      await session.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
      const after = Number((await waitForLine(levelLine, from, MINUTE))[1]);
      await page.waitForFunction(() => window.snowfightTiming.frames > 0, null, { timeout: MINUTE });
      figures.offlineFirstFrame = (await page.evaluate(() => window.snowfightTiming.first)) / 1000;
      if (after !== saved) offline = `failed (level ${after} after the reload, ${saved} saved)`;
    } catch (error) {
      offline = `failed (${error.message.split('\n')[0]})`;
    }
    figures.offline = offline;
    await context.setOffline(false);
    check();
    figures.warnings = warnings;
    if (driverLines) say(`phone: the graphics driver's own remarks, not the page's: ${driverLines}`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return figures;
}
