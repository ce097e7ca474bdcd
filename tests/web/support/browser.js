// What the page's tests in headless Chromium share: the browser started as this machine allows
// it (as root without Chromium's sandbox, and without the background connections a closed
// network refuses), sound left to the first gesture as a visitor's browser does, and a wait
// that gives up after its time.
const puppeteer = require('puppeteer-core');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function fail(message) { throw new Error(message); }

// The game's picture, in its own pixels.
const gameWidth = 640, gameHeight = 480;

// Page coordinates of the middle of a game pixel: the canvas may be scaled.
async function pagePoint(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + (x + 0.5) * box.width / gameWidth, y: box.y + (y + 0.5) * box.height / gameHeight };
}
async function moveTo(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.mouse.move(point.x, point.y, { steps: 4 });
}
async function clickAt(page, x, y, button = 'left') {
  await moveTo(page, x, y);
  await page.mouse.down({ button });
  await sleep(60);
  await page.mouse.up({ button });
}
async function hold(page, key, ms) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

// From the next page loaded on, window.framesShown counts the pictures the game shows: each is
// one putImageData of its canvas.
function countFramesShown(page) {
  return page.evaluateOnNewDocument(() => {
    window.framesShown = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.framesShown++;
      return put.apply(this, args);
    };
  });
}

// The first true value test() gives, asked every 100 ms for at most the given seconds.
async function waitFor(what, test, seconds) {
  for (let i = 0; i < seconds * 10; i++) {
    const value = await test();
    if (value) return value;
    await sleep(100);
  }
  fail('timed out waiting for ' + what);
}

// Debian's Chromium (CHROMIUM) in the profile folder given.
function launchChromium(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=user-gesture-required'],
  });
}

// A new tab of the size given whose console lines and uncaught errors go into messages.
async function openPage(browser, width, height, messages) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.on('console', (message) => messages.push(message.text()));
  page.on('pageerror', (error) => messages.push('page error: ' + error.message));
  return page;
}

// Lets a recorded game shown in the page (?replay=) run to its end, pressing Space to leave its
// results, at most the given number of times a second apart; fails, naming what was watched,
// unless the page says the program ended.
async function watchToTheEnd(page, what, presses) {
  const note = () => page.$eval('#note', (element) => element.textContent);
  for (let i = 0; i < presses && !(await note()); i++) {
    await page.keyboard.press('Space');
    await sleep(1000);
  }
  if (!(await note()).startsWith('Feierabend!')) fail(what + ': ' + (await note()));
}

module.exports = {
  sleep, fail, waitFor, launchChromium, openPage, watchToTheEnd, gameWidth, gameHeight, pagePoint, moveTo, clickAt,
  hold, countFramesShown,
};
