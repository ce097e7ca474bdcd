// Plays the page in a headless Chromium as a person would: the title is compared with the
// desktop's, a name with umlauts is typed on a German layout, a level is picked, the hero walks,
// throws, swats and switches weapons, the game is ended with Escape, the results come, the high
// scores are kept in IndexedDB; after a reload the title shows the name again and the kept file
// is the game's. The first game is recorded (?record) and downloaded; a desktop replay is shown
// (?replay=URL). Prints the figures: bytes of the first visit, frames a second and the main
// thread's busy share in play. A hidden tab stops the game's clock. F12 follows the browser's
// full screen; Print held in play gives one download.
// Environment: SITE (the served address, ending in /), OUT (screenshots, downloads),
// REFERENCES (folder of desktop-title-*.rgb), REPLAY (a game recorded on the desktop, its name on
// the site),
// CHROMIUM (the browser).
'use strict';
const fs = require('fs');
const path = require('path');
const {
  sleep, fail, waitFor, launchChromium, openPage, watchToTheEnd, gameWidth, gameHeight, moveTo, clickAt, hold,
  countFramesShown,
} = require('../support/browser.js');

const site = process.env.SITE;
const out = process.env.OUT;
const playerName = 'Jörg Bär';
const storedName = 'JÖRG BÄR';  // the menu types capitals
const easyTable = 0;             // SCHLAPPSTUFE's
const schlappstufeButton = { x: 150, y: 97 };
const messages = [];  // the page's console, shown when the test fails
// German layout: the umlauts lie on the keys US layouts call ; ' and [.
const germanKeys = {
  'ö': { code: 'Semicolon', keyCode: 186 }, 'Ö': { code: 'Semicolon', keyCode: 186, shift: true },
  'ä': { code: 'Quote', keyCode: 222 }, 'Ä': { code: 'Quote', keyCode: 222, shift: true },
  'ü': { code: 'BracketLeft', keyCode: 219 }, 'Ü': { code: 'BracketLeft', keyCode: 219, shift: true },
};
async function typeGerman(page, client, text) {
  for (const character of text) {
    const umlaut = germanKeys[character];
    if (!umlaut) {
      await page.keyboard.type(character);
    } else {
      const modifiers = umlaut.shift ? 8 : 0;
      const key = { key: character, code: umlaut.code, windowsVirtualKeyCode: umlaut.keyCode, modifiers };
      if (umlaut.shift) await page.keyboard.down('Shift');
      await client.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key, text: character, unmodifiedText: character });
      await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
      if (umlaut.shift) await page.keyboard.up('Shift');
    }
    await sleep(80);
  }
}

// The canvas's pixels as 8-bit RGB, as the game drew them.
async function canvasRgb(page) {
  const rgba = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return Array.from(data);
  });
  const rgb = Buffer.alloc(gameWidth * gameHeight * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count++;
  return count;
}

// Waits for the title menu and compares it with the desktop's pictures of it: the canvas must
// become one of them exactly.
async function expectDesktopTitle(page) {
  const folder = process.env.REFERENCES;
  const references = fs.readdirSync(folder).filter((name) => /^desktop-title-.*\.rgb$/.test(name))
    .map((name) => fs.readFileSync(path.join(folder, name)));
  if (references.length === 0) fail('no desktop title pictures in ' + folder);
  let closest = Infinity;
  for (let attempt = 0; attempt < 120; attempt++) {
    const rgb = await canvasRgb(page);
    for (const reference of references) {
      const differing = differingPixels(rgb, reference);
      if (differing === 0) {
        fs.writeFileSync(path.join(out, 'web-title.rgb'), rgb);
        return;
      }
      closest = Math.min(closest, differing);
    }
    await sleep(150);
  }
  fail(`the page's title menu never matched the desktop's (closest: ${closest} pixels differ)`);
}

// F12 puts the page's stage into the browser's full screen and takes it out again; after the
// browser left full screen by itself (the player's Escape) or refused it, the next F12 asks for
// it again.
async function expectFullScreenToggles(page) {
  const inFullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  const inWindow = async () => !(await inFullScreen());
  await page.keyboard.press('F12');
  await waitFor('full screen after F12', inFullScreen, 5);
  await page.keyboard.press('F12');
  await waitFor('the window after F12 again', inWindow, 5);

  await page.keyboard.press('F12');
  await waitFor('full screen after F12', inFullScreen, 5);
  await page.evaluate(() => document.exitFullscreen());  // what the browser does on Escape
  await waitFor('the window after the browser left full screen', inWindow, 5);
  await page.keyboard.press('F12');
  await waitFor('full screen after F12 once the browser had left it', inFullScreen, 5);
  await page.keyboard.press('F12');
  await waitFor('the window after F12 again', inWindow, 5);

  await page.evaluate(() => {
    const stage = document.getElementById('stage');
    stage.requestFullscreen = () => {
      delete stage.requestFullscreen;
      return Promise.reject(new TypeError('Permissions check failed'));
    };
  });
  await page.keyboard.press('F12');
  await sleep(500);
  if (await inFullScreen()) fail('full screen came although the browser refused it');
  await page.keyboard.press('F12');
  await waitFor('full screen after F12 once the browser had refused it', inFullScreen, 5);
  await page.keyboard.press('F12');
  await waitFor('the window after F12 again', inWindow, 5);
}

// Print held in play saves the picture every frame; the page offers one download for the press.
// The offers are counted where the page makes them (a browser lets only the first of many
// downloads through unasked), and the one download is there.
async function expectHeldPrintGivesOneDownload(page, downloads) {
  const offeredBefore = await page.evaluate(() => window.downloadsOffered.length);
  await hold(page, 'PrintScreen', 1500);
  await sleep(2500);
  const offered = await page.evaluate((from) => window.downloadsOffered.slice(from), offeredBefore);
  if (offered.length !== 1 || offered[0] !== 'screenshot.bmp') {
    fail(`Print held for 1.5 s offered ${offered.length} downloads: ${offered.join(', ')}`);
  }
  const file = path.join(downloads, 'screenshot.bmp');
  await waitFor('screenshot.bmp as a download', () => fs.existsSync(file), 10);
  fs.unlinkSync(file);
}

// Print (on the results screen) offers screenshot.bmp as a download: the
// picture on the canvas, as the Print key saves it on the desktop (24-bit BMP, bottom row first).
async function expectScreenshotDownload(page, downloads) {
  const file = path.join(downloads, 'screenshot.bmp');
  await page.keyboard.press('PrintScreen');
  const bmp = await waitFor('screenshot.bmp as a download',
    () => fs.existsSync(file) && fs.statSync(file).size === 54 + gameWidth * gameHeight * 3 && fs.readFileSync(file), 10);
  const shown = await canvasRgb(page);
  const rowBytes = gameWidth * 3;
  let differing = 0;
  for (let y = 0; y < gameHeight; y++) {
    const row = 54 + (gameHeight - 1 - y) * rowBytes;
    for (let x = 0; x < gameWidth; x++) {
      const b = row + x * 3, c = y * rowBytes + x * 3;
      if (bmp[b + 2] !== shown[c] || bmp[b + 1] !== shown[c + 1] || bmp[b] !== shown[c + 2]) differing++;
    }
  }
  // The headings of the results shake from frame to frame (a few hundred pixels each); a wrong
  // picture, format or colour would differ nearly everywhere.
  if (differing > gameWidth * gameHeight / 20) fail(`screenshot.bmp is not the picture on the page (${differing} pixels differ)`);
}

// A hidden tab stops the game's clock: the HUD's clock (the game's minutes) shows the same time
// over six seconds hidden, and runs on once the page is seen again. (Headless Chromium does not
// hide a tab itself; the page is told so as a browser tells it.)
const hudClock = { x: 540, y: 445, width: 60, height: 25 };
async function hudClockPixels(page) {
  const rgb = await canvasRgb(page);
  const rows = [];
  for (let y = hudClock.y; y < hudClock.y + hudClock.height; y++) {
    rows.push(rgb.subarray((y * gameWidth + hudClock.x) * 3, (y * gameWidth + hudClock.x + hudClock.width) * 3));
  }
  return Buffer.concat(rows);
}
async function expectHiddenTabStopsTheClock(page) {
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  // The clock shows a new minute every quarter of a second: it is read once it is hidden.
  await setHidden(true);
  await sleep(500);
  const before = await hudClockPixels(page);
  await sleep(6000);
  const hidden = await hudClockPixels(page);
  await setHidden(false);
  if (!before.equals(hidden)) fail('the game\'s clock ran on while the tab was hidden');
  await sleep(3000);
  if (before.equals(await hudClockPixels(page))) fail('the game\'s clock stands still in a visible tab');
}


const storedScores = (page) => page.evaluate(() => new Promise((resolve) => {
  const request = indexedDB.open('feierabendjob', 1);
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains('files')) { db.close(); resolve(null); return; }
    const get = db.transaction('files').objectStore('files').get('HISCORE.DAT');
    get.onsuccess = () => { db.close(); resolve(get.result ? Array.from(get.result) : null); };
  };
  request.onerror = () => resolve(null);
}));

// The table entries of HISCORE.DAT (three tables of five: score, then a 20-byte name).
function tableEntries(bytes) {
  const data = Buffer.from(bytes);
  if (data.length !== 388 || data.toString('latin1', 0, 4) !== 'SAHI') fail('HISCORE.DAT is not a score file');
  const entries = [];
  for (let table = 0; table < 3; table++) {
    for (let place = 0; place < 5; place++) {
      const offset = 8 + table * 120 + place * 24;
      const name = data.toString('latin1', offset + 4, offset + 24).split('\0')[0];
      entries.push({ table, score: data.readInt32LE(offset), name });
    }
  }
  return entries;
}

async function busyShare(client, ms) {
  const metric = async () => {
    const { metrics } = await client.send('Performance.getMetrics');
    const value = (name) => metrics.find((m) => m.name === name).value;
    return { task: value('TaskDuration'), time: value('Timestamp') };
  };
  const before = await metric();
  await sleep(ms);
  const after = await metric();
  return (after.task - before.task) / (after.time - before.time);
}

async function main() {
  const profile = path.join(out, 'profile');
  const downloads = path.join(out, 'downloads');
  fs.rmSync(profile, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  const browser = await launchChromium(profile);
  const figures = {};
  try {
    const page = await openPage(browser, 1400, 1000, messages);
    // Every download the page offers is a click on a link with a file name.
    await countFramesShown(page);
    await page.evaluateOnNewDocument(() => {
      window.downloadsOffered = [];
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function (...args) {
        if (this.download) window.downloadsOffered.push(this.download);
        return click.apply(this, args);
      };
    });
    const client = await page.target().createCDPSession();
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await client.send('Performance.enable');
    await client.send('Network.enable');
    let firstVisitBytes = 0;
    client.on('Network.loadingFinished', (event) => { firstVisitBytes += event.encodedDataLength; });

    // First visit: the title as on the desktop, then the name typed with umlauts.
    await page.goto(site + '?record', { waitUntil: 'load' });
    await expectDesktopTitle(page);
    figures.firstVisitBytes = firstVisitBytes;
    await page.screenshot({ path: path.join(out, '01-title.png') });
    await expectFullScreenToggles(page);
    await typeGerman(page, client, playerName);
    await moveTo(page, schlappstufeButton.x, schlappstufeButton.y);
    await sleep(500);
    await page.screenshot({ path: path.join(out, '02-name-and-level.png') });

    // A game: pick the level, wait for the site, walk, throw, switch, swat.
    await clickAt(page, schlappstufeButton.x, schlappstufeButton.y);
    await sleep(8000);
    await page.screenshot({ path: path.join(out, '03-game-start.png') });
    const framesBefore = await page.evaluate(() => window.framesShown);
    const started = Date.now();
    const share = busyShare(client, 3000);
    await hold(page, 'ArrowRight', 1000);
    await clickAt(page, 420, 280);
    await sleep(400);
    await clickAt(page, 500, 300, 'right');
    await sleep(300);
    await clickAt(page, 330, 300);
    await hold(page, 'ArrowLeft', 600);
    figures.mainThreadBusy = await share;
    figures.framesPerSecond = (await page.evaluate(() => window.framesShown) - framesBefore) * 1000 / (Date.now() - started);
    await page.keyboard.press('Space');
    await sleep(1500);
    await page.screenshot({ path: path.join(out, '04-play.png') });
    await expectHeldPrintGivesOneDownload(page, downloads);
    await expectHiddenTabStopsTheClock(page);

    // Escape ends the game; the results save the tables, the recording is offered.
    await hold(page, 'Escape', 300);
    await sleep(3000);
    await page.screenshot({ path: path.join(out, '05-results.png') });
    await expectScreenshotDownload(page, downloads);
    const stored = await waitFor('the high scores in IndexedDB', () => storedScores(page), 10);
    const entry = tableEntries(stored).find((e) => e.table === easyTable && e.name === storedName);
    if (!entry) fail('the easy table in IndexedDB lacks ' + storedName + ': ' + JSON.stringify(tableEntries(stored)));
    figures.score = entry.score;
    await waitFor('the recorded game as a download',
      () => fs.existsSync(path.join(downloads, 'feierabendjob.rep')), 10);
    await page.keyboard.press('Space');
    await sleep(2000);

    // A reload: the name is back in the title and the game read the kept tables.
    await page.goto(site, { waitUntil: 'load' });
    await sleep(12000);
    await page.screenshot({ path: path.join(out, '06-title-after-reload.png') });
    const readBack = await page.evaluate(() => Array.from(FS.readFile('/play/HISCORE.DAT')));
    if (!tableEntries(readBack).some((e) => e.table === easyTable && e.name === storedName && e.score === entry.score)) {
      fail('after the reload the game\'s HISCORE.DAT lacks the score');
    }
    // A short game to see the tables on the results screen.
    await clickAt(page, schlappstufeButton.x, schlappstufeButton.y);
    await sleep(8000);
    await hold(page, 'Escape', 300);
    await sleep(3000);
    await page.screenshot({ path: path.join(out, '07-table-after-reload.png') });

    // A game recorded on the desktop, replayed in the page: at its end the replay compares its
    // result with the recording (a difference is reported and ends the program with 1), then the
    // results come and a key ends the program with 0.
    await page.goto(site + '?replay=' + encodeURIComponent(process.env.REPLAY), { waitUntil: 'load' });
    await sleep(9000);
    await page.screenshot({ path: path.join(out, '08-desktop-replay.png') });
    await watchToTheEnd(page, 'the desktop game replayed in the page', 30);

    // A program that ends throws ExitStatus to leave its stack: the end of the replayed game.
    const pageErrors = messages.filter((m) => m.startsWith('page error') && m !== 'page error: ExitStatus');
    if (pageErrors.length) fail(pageErrors.join('\n'));
  } finally {
    await browser.close();
  }
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2));
  console.log(`first visit: ${figures.firstVisitBytes} bytes; in play: ${figures.framesPerSecond.toFixed(1)} frames a second, ` +
              `main thread busy ${(figures.mainThreadBusy * 100).toFixed(0)}%; score kept: ${figures.score}`);
}

main().catch((error) => {
  console.error(messages.filter((m) => m.trim()).map((m) => 'page: ' + m).join('\n'));
  console.error(error.message);
  process.exit(1);
});
