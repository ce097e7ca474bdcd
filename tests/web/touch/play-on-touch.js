// Plays the page in a headless Chromium emulating a phone held sideways and a tablet held
// upright, by touch alone (no mouse or key event reaches the page): a name with an umlaut is
// typed through the page's field as a phone's keyboard types (text, and a deletion), the middle
// level is chosen by a tap, the hero walks right on the button while another finger taps the
// visitors, the weapon is switched on its button, full screen and sound go on and off on theirs,
// and the game is ended to its results. Each game is recorded (?record) for the desktop to check.
// Then the page as an app: Chromium's installability check, the manifest's icons, a second visit
// (its bytes are reported), a reload and a whole game with the server gone, requests below /api/
// always live, and a new version of the site taken whole on the next visit.
// Environment: SITE_FOLDER (the site as built, served here and changed for the new version),
// OUT (screenshots, downloads, figures), CHROMIUM, CMAKE and OFFLINE_SCRIPT (to make the new
// version's service worker), PORT (0 for any).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const crypto = require('crypto');
const { execFileSync } = require('child_process');
const { sleep, fail, waitFor, launchChromium, pagePoint } = require('../support/browser.js');

const folder = process.env.SITE_FOLDER;
const out = process.env.OUT;
const normalLevel = { x: 120, y: 62 };    // NORMALPROZESS on the title
const easyLevel = { x: 120, y: 97 };      // SCHLAPPSTUFE
const normalTable = 1;
const visitors = [{ x: 420, y: 280 }, { x: 330, y: 300 }, { x: 500, y: 260 }];
const messages = [];
const devices = [
  { name: 'phone', width: 915, height: 412, deviceScaleFactor: 2.625, isLandscape: true,
    typed: ['Jörgx', null, ' Bärenwald'], stored: 'JÖRG BÄREN' },
  { name: 'tablet', width: 820, height: 1180, deviceScaleFactor: 2, isLandscape: false,
    typed: ['ülla'], stored: 'ÜLLA', ownContext: true },
];

// --- The server: the site's folder on 127.0.0.1, counting what it sends ----------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
// Bytes sent are counted on the sockets, headers and all.
const server = { closedBytes: 0, apiRequests: 0, sockets: new Set() };
function bytesSent() {
  let bytes = server.closedBytes;
  for (const socket of server.sockets) bytes += socket.bytesWritten;
  return bytes;
}
function serve(request, response) {
  const url = new URL(request.url, 'http://127.0.0.1');
  if (url.pathname.startsWith('/api/')) {
    server.apiRequests++;
    const body = JSON.stringify({ request: server.apiRequests });
    response.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
    response.end(body);
    return;
  }
  const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
  const file = path.join(folder, name);
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404);
    response.end();
    return;
  }
  // Every file is asked for anew each time; an unchanged one is answered "not modified".
  const body = fs.readFileSync(file);
  const tag = '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 16) + '"';
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' });
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                            'Content-Length': body.length, 'Cache-Control': 'no-cache', ETag: tag });
  response.end(body);
}
function startServer(port) {
  return new Promise((resolve) => {
    server.http = http.createServer(serve);
    server.http.on('connection', (socket) => {
      server.sockets.add(socket);
      socket.on('close', () => {
        server.closedBytes += socket.bytesWritten;
        server.sockets.delete(socket);
      });
    });
    server.http.listen(port, '127.0.0.1', () => resolve(server.http.address().port));
  });
}
function stopServer() {
  return new Promise((resolve) => {
    server.http.close(resolve);
    for (const socket of server.sockets) socket.destroy();
  });
}

// --- Fingers ----------------------------------------------------------------------------------
// The touch points on the screen; every change sends Chromium the whole set, as a touch screen
// reports it.
class Fingers {
  constructor(client) { this.client = client; this.down = new Map(); this.next = 1; }
  async send(type) {
    const touchPoints = [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 6, radiusY: 6, force: 1 }));
    await this.client.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async put(point) {
    const id = this.next++;
    this.down.set(id, point);
    await this.send('touchStart');
    return id;
  }
  async lift(id) {
    this.down.delete(id);
    await this.send(this.down.size ? 'touchMove' : 'touchEnd');
  }
  async tap(point, ms = 80) {
    const id = await this.put(point);
    await sleep(ms);
    await this.lift(id);
  }
}

async function buttonBox(page, label) {
  const button = await page.$(`button[aria-label="${label}"]`);
  if (!button) fail(`no button "${label}"`);
  const box = await button.boundingBox();
  if (!box) fail(`the button "${label}" is not shown`);
  return box;
}
const middle = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

// (False while the page reloads itself, as it does when a new version takes over.)
const atTitle = (page) => page.evaluate(() => {
  const field = document.getElementById('name-field');
  return !!field && getComputedStyle(field).display !== 'none';
}).catch(() => false);

// The table entries of HISCORE.DAT (three tables of five: score, then a 20-byte name).
function tableEntries(bytes) {
  const data = Buffer.from(bytes);
  const entries = [];
  for (let table = 0; table < 3; table++) {
    for (let place = 0; place < 5; place++) {
      const offset = 8 + table * 120 + place * 24;
      entries.push({ table, score: data.readInt32LE(offset), name: data.toString('latin1', offset + 4, offset + 24).split('\0')[0] });
    }
  }
  return entries;
}
const savedScores = (page) => page.evaluate(() => {
  try { return Array.from(FS.readFile('/play/HISCORE.DAT')); } catch (error) { return null; }
});

// The keys the game was sent, as the page's window saw them.
async function keyLog(page) { return page.evaluate(() => window.keysSent.splice(0)); }
function expectHeld(log, key, atLeastMs, what) {
  const downs = log.filter((k) => k.key === key && k.type === 'keydown');
  const ups = log.filter((k) => k.key === key && k.type === 'keyup');
  if (downs.length !== 1 || ups.length !== 1) fail(`${what}: ${key} went down ${downs.length} and up ${ups.length} times`);
  if (ups[0].at - downs[0].at < atLeastMs) fail(`${what}: ${key} was held only ${Math.round(ups[0].at - downs[0].at)} ms`);
}

// The controls are real buttons with German names, none of them over the picture where the
// screen leaves room beside it or below it.
async function expectControlsBesideThePicture(page, device) {
  const canvas = await (await page.$('#canvas')).boundingBox();
  for (const label of ['links gehen', 'rechts gehen', 'Waffe wechseln', 'Vollbild', 'Ton an/aus']) {
    const box = await buttonBox(page, label);
    const overlaps = box.x < canvas.x + canvas.width && box.x + box.width > canvas.x &&
                     box.y < canvas.y + canvas.height && box.y + box.height > canvas.y;
    if (overlaps) fail(`${device.name}: "${label}" lies over the picture`);
    if (box.x < 0 || box.y < 0 || box.x + box.width > device.width || box.y + box.height > device.height) {
      fail(`${device.name}: "${label}" lies off the screen`);
    }
  }
  const page_ = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('canvas'));
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('canvas').dispatchEvent(menu);
    return { touchAction: style.touchAction, select: style.userSelect, overscroll: getComputedStyle(document.body).overscrollBehaviorY,
             menuPrevented: menu.defaultPrevented, scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  if (page_.touchAction !== 'none' || page_.select !== 'none' || page_.overscroll !== 'none' || !page_.menuPrevented || page_.scrollable) {
    fail(`${device.name}: the page behaves as a document: ${JSON.stringify(page_)}`);
  }
}

async function typeName(page, client, fingers, device) {
  const field = await page.$('#name-field');
  await fingers.tap(middle(await field.boundingBox()));
  await waitFor('the name field to take the phone\'s keyboard', () => page.evaluate(() => document.activeElement.id === 'name-field'), 5);
  for (const text of device.typed) {
    if (text === null) await page.evaluate(() => document.execCommand('delete'));
    else await client.send('Input.insertText', { text });
    await sleep(150);
  }
}

// A tab emulating the device: its screen, pixel ratio and touch.
async function openPage(context, device) {
  const page = await context.newPage();
  page.on('console', (message) => messages.push(`${device.name}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`${device.name}: page error: ${error.message}`));
  await page.setViewport({ width: device.width, height: device.height, deviceScaleFactor: device.deviceScaleFactor,
                           isMobile: true, hasTouch: true, isLandscape: device.isLandscape });
  const client = await page.target().createCDPSession();
  return { page, client, fingers: new Fingers(client) };
}

async function playOnTouch(browser, device, port) {
  // The phone plays in the browser's own profile (an incognito one cannot install apps).
  const context = device.ownContext ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const { page, client, fingers } = await openPage(context, device);
  await page.evaluateOnNewDocument(() => {
    window.keysSent = [];
    for (const type of ['keydown', 'keyup']) {
      window.addEventListener(type, (e) => window.keysSent.push({ type, key: e.key, at: performance.now() }), true);
    }
  });
  const downloads = path.join(out, device.name, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
                                                      ...(device.ownContext ? { browserContextId: context.id } : {}) });
  const shot = (name) => page.screenshot({ path: path.join(out, `${device.name}-${name}.png`) });

  await page.goto(`http://127.0.0.1:${port}/?record`, { waitUntil: 'load' });
  await waitFor(`${device.name}: the title`, () => atTitle(page), 30);
  await sleep(1500);
  await expectControlsBesideThePicture(page, device);
  if (await page.$('button[aria-label="Spiel beenden"]:not([hidden])')) fail('the title offers to end a game');

  await typeName(page, client, fingers, device);
  await shot('1-title-typed');
  await fingers.tap(await pagePoint(page, normalLevel.x, normalLevel.y));
  await waitFor(`${device.name}: the game after the level's tap`, async () => !(await atTitle(page)), 5);
  if (await page.evaluate(() => document.activeElement.id === 'name-field')) fail('the phone\'s keyboard stays open in play');
  await sleep(8000);
  await keyLog(page);

  // Walk right for a second on the button while another finger taps the visitors.
  const walk = await fingers.put(middle(await buttonBox(page, 'rechts gehen')));
  for (const visitor of visitors) {
    await sleep(200);
    await fingers.tap(await pagePoint(page, visitor.x, visitor.y));
  }
  await sleep(300);
  await shot('2-walking');
  await fingers.lift(walk);
  await fingers.tap(middle(await buttonBox(page, 'Waffe wechseln')), 120);
  await sleep(300);
  await fingers.tap(await pagePoint(page, 330, 300));
  let log = await keyLog(page);
  expectHeld(log, 'ArrowRight', 900, `${device.name}: walking while tapping`);
  expectHeld(log, ' ', 80, `${device.name}: the weapon's button`);
  if (log.some((k) => k.key === 'ArrowLeft')) fail('walking right also sent Left');

  // Sound: started by the first touch; its button is F11 (off, then on again).
  if (!(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'))) {
    fail(`${device.name}: no sound after the first touches`);
  }
  for (let i = 0; i < 2; i++) {
    await fingers.tap(middle(await buttonBox(page, 'Ton an/aus')));
    await sleep(300);
  }
  log = await keyLog(page);
  if (log.filter((k) => k.key === 'F11' && k.type === 'keydown').length !== 2) fail('the sound button is not F11');
  // Full screen on its button, and back.
  const inFullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await fingers.tap(middle(await buttonBox(page, 'Vollbild')));
  await waitFor(`${device.name}: full screen from its button`, inFullScreen, 5);
  await sleep(500);
  await shot('3-full-screen');
  await fingers.tap(middle(await buttonBox(page, 'Vollbild')));
  await waitFor(`${device.name}: out of full screen`, async () => !(await inFullScreen()), 5);

  // The end button (held, as Escape is) brings the results; a tap there goes back to the title,
  // whose field then holds the name the game kept.
  await sleep(500);
  await fingers.tap(middle(await buttonBox(page, 'Spiel beenden')), 300);
  await sleep(3000);
  await shot('4-results');
  const entry = await waitFor(`${device.name}: the saved tables`, async () => {
    const bytes = await savedScores(page);
    return bytes && tableEntries(bytes).find((e) => e.table === normalTable && e.name === device.stored);
  }, 10);
  await waitFor(`${device.name}: the recorded game as a download`, () => fs.existsSync(path.join(downloads, 'feierabendjob.rep')), 10);
  await fingers.tap(await pagePoint(page, 320, 240));
  await waitFor(`${device.name}: the title after the results`, () => atTitle(page), 15);
  const shownName = await page.$eval('#name-field', (field) => field.value);
  if (shownName !== device.stored) fail(`${device.name}: the name field shows "${shownName}", the game keeps "${device.stored}"`);
  await shot('5-title-again');
  return { page, client, fingers, context, entry, downloads };
}

// --- The page as an app -----------------------------------------------------------------------
function pngSize(file) {
  const data = fs.readFileSync(file);
  if (data.toString('latin1', 1, 4) !== 'PNG') fail(file + ' is not a PNG');
  return `${data.readUInt32BE(16)}x${data.readUInt32BE(20)}`;
}
async function expectInstallable(client) {
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail('not installable: ' + JSON.stringify(installabilityErrors));
  const { errors: manifestErrors } = await client.send('Page.getAppManifest');
  if (manifestErrors.length) fail('the manifest: ' + JSON.stringify(manifestErrors));
  const manifest = JSON.parse(fs.readFileSync(path.join(folder, 'manifest.webmanifest'), 'utf8'));
  const sizes = manifest.icons.map((icon) => {
    const size = pngSize(path.join(folder, icon.src));
    if (size !== icon.sizes) fail(`${icon.src} is ${size}, the manifest says ${icon.sizes}`);
    return icon.sizes + (icon.purpose === 'maskable' ? ' maskable' : '');
  });
  for (const wanted of ['192x192', '512x512', '512x512 maskable']) {
    if (!sizes.includes(wanted)) fail('the manifest lacks an icon ' + wanted);
  }
}

// A whole game by touch: the easy level, the end button, a tap on the results; the tables are
// saved anew on the way.
const scoresSavedAt = (page) => page.evaluate(() => FS.stat('/play/HISCORE.DAT').mtime.getTime());
async function quickGame(page, fingers, name) {
  const before = await scoresSavedAt(page);
  await fingers.tap(await pagePoint(page, easyLevel.x, easyLevel.y));
  await waitFor('the game', async () => !(await atTitle(page)), 5);
  await sleep(7000);
  await page.screenshot({ path: path.join(out, `${name}-1-play.png`) });
  await fingers.tap(middle(await buttonBox(page, 'Spiel beenden')), 300);
  await sleep(3000);
  await page.screenshot({ path: path.join(out, `${name}-2-results.png`) });
  await waitFor(`the results' saved tables (saved at ${before} before)`, async () => (await scoresSavedAt(page)) !== before, 15);
  await fingers.tap(await pagePoint(page, 320, 240));
  await waitFor('the title after the results', () => atTitle(page), 15);
}

const cacheContents = (page) => page.evaluate(async () => {
  const contents = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    contents[name] = [];
    for (const request of await cache.keys()) {
      const body = new Uint8Array(await (await cache.match(request)).arrayBuffer());
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
      contents[name].push({ url: request.url, sha256: Array.from(digest).map((b) => b.toString(16).padStart(2, '0')).join('') });
    }
  }
  return contents;
});
const sha256 = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

async function main() {
  const port = await startServer(Number(process.env.PORT || 0));
  const site = `http://127.0.0.1:${port}/`;
  const browser = await launchChromium(path.join(out, 'profile'));
  const figures = {};
  try {
    let phone;
    for (const device of devices) {
      const played = await playOnTouch(browser, device, port);
      figures[device.name + 'Score'] = played.entry.score;
      if (device.name === 'phone') phone = played;
      else await played.context.close();
    }
    const { page, client } = phone;
    await page.bringToFront();  // a tab in the background gets a frame a second at most

    await expectInstallable(client);

    // Requests below /api/ always reach the server, and none is kept.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor('the service worker in charge', () => page.evaluate(() => !!navigator.serviceWorker.controller), 10);
    const apiBefore = server.apiRequests;
    await page.evaluate(async () => { for (let i = 0; i < 2; i++) await (await fetch('api/ping')).text(); });
    if (server.apiRequests - apiBefore !== 2) fail('a request below /api/ did not reach the server');

    // The second visit: what it transfers, then no server at all.
    const bytesBefore = bytesSent();
    await page.goto(site, { waitUntil: 'load' });
    await waitFor('the title on the second visit', () => atTitle(page), 30);
    await sleep(2000);
    figures.secondVisitBytes = bytesSent() - bytesBefore;
    const kept = await cacheContents(page);
    const keptUrls = Object.values(kept).flat().map((entry) => entry.url);
    if (keptUrls.some((url) => new URL(url).pathname.includes('/api/'))) fail('a request below /api/ was kept');
    await stopServer();
    await page.reload({ waitUntil: 'load' });
    await waitFor('the title with no server', () => atTitle(page), 30);
    await page.screenshot({ path: path.join(out, 'offline-0-title.png') });
    // The game played with no server, in a new tab of the phone's browser.
    const offline = await openPage(browser.defaultBrowserContext(), devices[0]);
    await offline.page.goto(site, { waitUntil: 'load' });
    await waitFor('the title with no server in a new tab', () => atTitle(offline.page), 30);
    await quickGame(offline.page, offline.fingers, 'offline');
    await offline.page.close();

    // A new version of the site: the next visit takes it whole, and the old files go.
    fs.appendFileSync(path.join(folder, 'touch.css'), '/* the next version */\n');
    execFileSync(process.env.CMAKE, [`-DSITE=${folder}`, `-DTEMPLATE=${process.env.SW_TEMPLATE}`, '-P', process.env.OFFLINE_SCRIPT]);
    await startServer(port);
    await page.goto(site, { waitUntil: 'load' });
    const version = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const version = '([0-9a-f]+)'/)[1];
    const caches = await waitFor('the new version alone in the cache', async () => {
      const contents = await cacheContents(page).catch(() => ({}));
      const names = Object.keys(contents);
      return names.length === 1 && names[0].endsWith(version) && contents;
    }, 30);
    for (const entry of Object.values(caches)[0]) {
      const name = new URL(entry.url).pathname.slice(1);
      if (entry.sha256 !== sha256(path.join(folder, name))) fail(`the new version's cache holds an old ${name}`);
    }
    await waitFor('the title of the new version', () => atTitle(page), 30);
    const css = await page.evaluate(async () => (await (await fetch('touch.css')).text()));
    if (!css.includes('the next version')) fail('the page does not use the new version');

    const pageErrors = messages.filter((m) => m.includes('page error') && !m.endsWith('page error: ExitStatus'));
    if (pageErrors.length) fail(pageErrors.join('\n'));
  } finally {
    await browser.close();
    if (server.http.listening) await stopServer();
  }
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2));
  console.log(`by touch: phone score ${figures.phoneScore}, tablet score ${figures.tabletScore}; ` +
              `second visit transferred ${figures.secondVisitBytes} bytes`);
}

main().catch((error) => {
  console.error(messages.filter((m) => m.trim()).map((m) => 'page: ' + m).join('\n'));
  console.error(error.stack || error.message);
  process.exit(1);
});
