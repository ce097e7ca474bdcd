// The page served by a world table, in a headless Chromium: the table stands beside the canvas
// (never over the picture), the box "Ergebnisse in die Weltrangliste" is ticked and remembered,
// a game is played and ended with Escape, it is sent from the page's outbox, the table re-plays
// it and it appears in the list beside the canvas with the score the page's own high scores
// kept; its watch link plays it in the same page to the recorded result.
// Environment: SITE (the table's address, ending in /), OUT (screenshots), CHROMIUM.
'use strict';
const fs = require('fs');
const path = require('path');
const {
  sleep, fail, waitFor, launchChromium, openPage, watchToTheEnd, gameWidth, gameHeight, moveTo, clickAt, hold,
} = require('../support/browser.js');

const site = process.env.SITE;
const out = process.env.OUT;
const playerName = 'WELTWEB';
const schlappstufeButton = { x: 150, y: 97 };
const messages = [];

// The page's high scores in IndexedDB: the easy table's score for the name, or null.
const keptScore = (page, name) => page.evaluate((name) => new Promise((resolve) => {
  const request = indexedDB.open('feierabendjob', 1);
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains('files')) { db.close(); resolve(null); return; }
    const get = db.transaction('files').objectStore('files').get('HISCORE.DAT');
    get.onsuccess = () => {
      db.close();
      const bytes = get.result;
      if (!bytes) { resolve(null); return; }
      const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      for (let place = 0; place < 5; place++) {
        const offset = 8 + place * 24;
        const stored = String.fromCharCode(...bytes.subarray(offset + 4, offset + 24)).split('\0')[0];
        if (stored === name) { resolve(view.getInt32(offset, true)); return; }
      }
      resolve(null);
    };
  };
  request.onerror = () => resolve(null);
}), name);

const waitingInOutbox = (page) => page.evaluate(() => new Promise((resolve) => {
  const request = indexedDB.open('feierabendjob-outbox', 1);
  request.onsuccess = () => {
    const db = request.result;
    const count = db.transaction('games').objectStore('games').count();
    count.onsuccess = () => { db.close(); resolve(count.result); };
  };
  request.onerror = () => resolve(-1);
}));

// The title menu is there once its reveal has drawn every tile of the picture: before, the intro
// card and the reveal leave whole 64x48 tiles black.
const titleShown = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  for (let tileY = 0; tileY < canvas.height; tileY += 48) {
    for (let tileX = 0; tileX < canvas.width; tileX += 64) {
      let lit = false;
      for (let y = tileY; y < tileY + 48 && !lit; y += 2) {
        for (let x = tileX; x < tileX + 64 && !lit; x += 2) {
          const i = (y * canvas.width + x) * 4;
          lit = data[i] !== 0 || data[i + 1] !== 0 || data[i + 2] !== 0;
        }
      }
      if (!lit) return false;
    }
  }
  return true;
});

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function main() {
  const profile = path.join(out, 'profile');
  fs.rmSync(profile, { recursive: true, force: true });
  const browser = await launchChromium(profile);
  try {
    const page = await openPage(browser, 1280, 720, messages);

    // The table beside the canvas, the box not ticked until the player ticks it.
    await page.goto(site + 'index.html', { waitUntil: 'load' });
    await waitFor('the world table beside the canvas', () => page.$('#worldtable h3'), 20);
    if (await page.$eval('#worldtable-send', (box) => box.checked)) fail('the box was ticked before the player ticked it');
    await page.click('#worldtable-send');
    await page.reload({ waitUntil: 'load' });
    await waitFor('the world table after a reload', () => page.$('#worldtable h3'), 20);
    if (!(await page.$eval('#worldtable-send', (box) => box.checked))) fail('the ticked box was not remembered');

    // A game: the title, the name, the easy level, a walk, Escape.
    await waitFor('the title menu', () => titleShown(page), 90);
    await sleep(500);
    await page.keyboard.type(playerName, { delay: 80 });
    await moveTo(page, schlappstufeButton.x, schlappstufeButton.y);
    await sleep(500);
    await page.screenshot({ path: path.join(out, '01-title.png') });
    await clickAt(page, schlappstufeButton.x, schlappstufeButton.y);
    await sleep(8000);
    await hold(page, 'ArrowRight', 1500);
    await page.screenshot({ path: path.join(out, '02-play.png') });
    await hold(page, 'Escape', 300);
    const score = await waitFor('the game\'s score in the page\'s high scores',
      async () => { const kept = await keptScore(page, playerName); return kept === null ? false : { kept }; }, 20);

    // Sent, re-played by the table, listed beside the canvas.
    const entry = await waitFor('the game in the world table beside the canvas', () => page.evaluate((name) => {
      const rows = Array.from(document.querySelectorAll('#worldtable li'));
      const row = rows.find((r) => r.querySelector('.name').textContent === name);
      return row && { id: row.dataset.id, score: Number(row.querySelector('.score').textContent),
                      watch: row.querySelector('a').href };
    }, playerName), 90);
    if (entry.score !== score.kept) fail(`the table lists ${entry.score}, the page's high scores ${score.kept}`);
    if ((await waitingInOutbox(page)) !== 0) fail('the sent game is still in the page\'s outbox');
    const canvasBox = await (await page.$('#canvas')).boundingBox();
    const panelBox = await (await page.$('#worldtable')).boundingBox();
    if (overlaps(canvasBox, panelBox)) fail('the world table covers the picture: ' + JSON.stringify({ canvasBox, panelBox }));
    if (canvasBox.width < gameWidth || canvasBox.height < gameHeight) fail('the picture is smaller than 640x480');
    await sleep(1000);
    await page.screenshot({ path: path.join(out, '03-world-table-beside-the-canvas.png') });

    // The watch link shows the game in this page; at its end the replay compares its result with
    // the recording's (a difference ends the program with 1), then the results and a key end it
    // with 0.
    if (!entry.watch.startsWith(site + 'index.html?replay=')) fail('the watch link leaves the page: ' + entry.watch);
    await page.goto(entry.watch, { waitUntil: 'load' });
    await sleep(9000);
    await page.screenshot({ path: path.join(out, '04-watching.png') });
    await watchToTheEnd(page, 'the watched game', 40);
    const pageErrors = messages.filter((m) => m.startsWith('page error') && m !== 'page error: ExitStatus');
    if (pageErrors.length) fail(pageErrors.join('\n'));
    console.log(`listed beside the canvas: ${playerName} ${entry.score} (id ${entry.id}), watched to the same result`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(messages.filter((m) => m.trim()).map((m) => 'page: ' + m).join('\n'));
  console.error(error.message);
  process.exit(1);
});
