// How smoothly the page plays on a slow processor: a game in a headless Chromium, measured in
// play (the hero walking to and fro, so the site scrolls) for a few seconds at a time, first
// unthrottled, then with the CPU slowed 6 times as DevTools' low-end phone does
// (Emulation.setCPUThrottlingRate). Frames are the page's putImageData calls, the main thread's
// busy share is TaskDuration of Performance.getMetrics over the same time. Prints the figures and
// the median of the throttled runs; fails only when nothing could be measured, never on a goal
// missed (the goals: 60 frames a second at 6x with the main thread busy at most 70%, at most 12%
// unthrottled).
// Environment: SITE (the served address, ending in /), OUT (figures.json), CHROMIUM.
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep, fail, launchChromium, openPage, pagePoint, countFramesShown } = require('../support/browser.js');

const site = process.env.SITE;
const out = process.env.OUT;
const levelButton = { x: 150, y: 97 };
const throttledRate = 6;
const throttledRuns = 5;
const runMs = 3000;
const messages = [];

async function metrics(client) {
  const { metrics: list } = await client.send('Performance.getMetrics');
  const value = (name) => {
    const found = list.find((m) => m.name === name);
    if (!found) fail('Performance.getMetrics has no ' + name);
    return found.value;
  };
  return { task: value('TaskDuration'), time: value('Timestamp') };
}

// One run: the hero walks one way for the run's time while frames and busy time are counted.
async function measure(page, client, key) {
  const framesBefore = await page.evaluate(() => window.framesShown);
  const before = await metrics(client);
  const started = Date.now();
  await page.keyboard.down(key);
  await sleep(runMs);
  await page.keyboard.up(key);
  const after = await metrics(client);
  const frames = (await page.evaluate(() => window.framesShown)) - framesBefore;
  const seconds = (Date.now() - started) / 1000;
  if (!(frames > 0) || !(after.time > before.time)) fail(`nothing measured: ${frames} frames in ${seconds} s`);
  return { framesPerSecond: frames / seconds, busy: (after.task - before.task) / (after.time - before.time) };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const describe = (run) => `${run.framesPerSecond.toFixed(1)} frames a second, main thread busy ${(run.busy * 100).toFixed(0)}%`;

async function main() {
  const profile = path.join(out, 'profile');
  fs.rmSync(profile, { recursive: true, force: true });
  const browser = await launchChromium(profile);
  const figures = {};
  try {
    const page = await openPage(browser, 1400, 1000, messages);
    await countFramesShown(page);
    const client = await page.target().createCDPSession();
    await client.send('Performance.enable');

    await page.goto(site, { waitUntil: 'load' });
    for (let i = 0; i < 150 && !(await page.evaluate(() => window.framesShown)); i++) await sleep(100);
    await sleep(3000);  // the title's first pictures
    const button = await pagePoint(page, levelButton.x, levelButton.y);
    await page.mouse.click(button.x, button.y, { delay: 60 });
    await sleep(8000);  // the site revealed and the opening shown: play

    figures.unthrottled = await measure(page, client, 'ArrowRight');
    await client.send('Emulation.setCPUThrottlingRate', { rate: throttledRate });
    figures.throttled = [];
    for (let run = 0; run < throttledRuns; run++) {
      figures.throttled.push(await measure(page, client, run % 2 ? 'ArrowRight' : 'ArrowLeft'));
    }
    await client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    figures.throttledMedian = {
      framesPerSecond: median(figures.throttled.map((run) => run.framesPerSecond)),
      busy: median(figures.throttled.map((run) => run.busy)),
    };
    const pageErrors = messages.filter((m) => m.startsWith('page error'));
    if (pageErrors.length) fail(pageErrors.join('\n'));
  } finally {
    await browser.close();
  }
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2));
  console.log(`in play, unthrottled: ${describe(figures.unthrottled)}`);
  console.log(`in play, CPU ${throttledRate}x slower: ` + figures.throttled.map(describe).join('; '));
  console.log(`in play, CPU ${throttledRate}x slower, median of ${throttledRuns}: ${describe(figures.throttledMedian)}`);
}

main().catch((error) => {
  console.error(messages.filter((m) => m.trim()).map((m) => 'page: ' + m).join('\n'));
  console.error(error.message);
  process.exit(1);
});
