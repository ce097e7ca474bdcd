// What the page's tests in headless Chromium share: the browser started as this machine allows
// it (as root without Chromium's sandbox, and without the background connections a closed
// network refuses), sound left to the first gesture as a visitor's browser does, and a wait
// that gives up after its time.
const puppeteer = require('puppeteer-core');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function fail(message) { throw new Error(message); }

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

module.exports = { sleep, fail, waitFor, launchChromium };
