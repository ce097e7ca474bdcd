// The page's side of the game: the canvas scaled by whole numbers, the game's files (the archive
// fetched beside the page, the high scores kept in IndexedDB), full screen, downloads, a hidden
// tab, and the address's options:
//   ?record        the first game is recorded and offered as a download (feierabendjob.rep)
//   ?replay=URL    the recorded game at URL is shown, then its results
(function () {
'use strict';

var gameWidth = 640, gameHeight = 480;
var gameFolder = '/play';
var scoreFile = 'HISCORE.DAT';
var recordFile = 'game.rep', recordDownload = 'feierabendjob.rep';
var replayFile = 'replay.rep';

var canvas = document.getElementById('canvas');
var stage = document.getElementById('stage');
var note = document.getElementById('note');
var address = new URLSearchParams(location.search);

function say(text) { note.textContent = text; }

// The largest whole multiple of 640x480 in device pixels that fits, so that every game pixel is
// the same square of screen pixels at any zoom. A phone held upright has room for 1.7 times the
// picture across, where a whole multiple would leave two fifths of the width empty: on a touch
// screen a whole multiple that leaves more than a quarter of the room gives way to the largest
// picture that fits (its pixels then differ by one of the screen's tiny pixels).
var touchScreen = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
var wholeMultipleAtLeast = 0.75;
function fitCanvas() {
  var ratio = window.devicePixelRatio || 1;
  var fits = Math.min(stage.clientWidth * ratio / gameWidth, stage.clientHeight * ratio / gameHeight);
  var scale = Math.max(1, Math.floor(fits));
  if (touchScreen && scale < fits * wholeMultipleAtLeast) scale = fits;
  canvas.style.width = (gameWidth * scale / ratio) + 'px';
  canvas.style.height = (gameHeight * scale / ratio) + 'px';
}
window.addEventListener('resize', fitCanvas);
document.addEventListener('fullscreenchange', fitCanvas);
fitCanvas();

// --- The high scores in IndexedDB: one record holding the whole file, written in one put. ----
var storeName = 'files';
function openStore() {
  return new Promise(function (resolve, reject) {
    var request = indexedDB.open('feierabendjob', 1);
    request.onupgradeneeded = function () { request.result.createObjectStore(storeName); };
    request.onsuccess = function () { resolve(request.result); };
    request.onerror = function () { reject(request.error); };
  });
}
function storeRequest(mode, act) {
  return openStore().then(function (db) {
    return new Promise(function (resolve, reject) {
      var transaction = db.transaction(storeName, mode);
      var request = act(transaction.objectStore(storeName));
      transaction.oncomplete = function () { db.close(); resolve(request.result); };
      transaction.onerror = transaction.onabort = function () { db.close(); reject(transaction.error); };
    });
  });
}
function readStoredFile(name) {
  return storeRequest('readonly', function (store) { return store.get(name); });
}
function storeFile(name, bytes) {
  return storeRequest('readwrite', function (store) { return store.put(bytes, name); });
}

// --- Files the game writes ------------------------------------------------------------------
// Print held in play saves the picture every frame: a file is offered once its saves have
// paused this long, so each press gives one download, of the last picture.
var savesPauseMs = 400;
var offersWaiting = {};
function offerWhenSaved(path) {
  clearTimeout(offersWaiting[path]);
  offersWaiting[path] = setTimeout(function () {
    delete offersWaiting[path];
    offerDownload(path);
  }, savesPauseMs);
}

function offerDownload(path, downloadName) {
  var bytes = FS.readFile(path);
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = downloadName || path.split('/').pop();
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
}

// The game saves its high scores and a recorded game to a temporary file and renames it when
// complete: the rename is the moment the new file is whole, so that is when it is kept.
var savesInFlight = Promise.resolve();
function watchCompletedFiles() {
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    var whole = to.charAt(0) === '/' ? to : FS.cwd() + '/' + to;  // the C library passes them as given
    if (whole === gameFolder + '/' + scoreFile) {
      var bytes = FS.readFile(whole);
      savesInFlight = savesInFlight.then(function () { return storeFile(scoreFile, bytes); })
        .catch(function (error) { say('Die Bestenliste konnte nicht gespeichert werden: ' + error); });
    } else if (whole === gameFolder + '/' + recordFile) {
      offerDownload(whole, recordDownload);
    }
  };
}

// --- Fetching what the game reads -----------------------------------------------------------
function fetchBytes(url) {
  return fetch(url).then(function (response) {
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then(function (buffer) { return new Uint8Array(buffer); });
}
var archive = fetchBytes('zandor.dat');
var replayUrl = address.get('replay');
var replay = replayUrl ? fetchBytes(replayUrl) : null;
var storedScores = readStoredFile(scoreFile).catch(function () { return undefined; });

function gameArguments() {
  if (replay) return ['--replay', replayFile];
  if (address.has('record')) return ['--record', recordFile];
  return [];
}

// Each file the game reads is in its folder before it starts.
function prepareFiles() {
  FS.mkdir(gameFolder);
  FS.chdir(gameFolder);
  watchCompletedFiles();
  var waits = [
    archive.then(function (bytes) { FS.writeFile('zandor.dat', bytes); }),
    storedScores.then(function (bytes) { if (bytes) FS.writeFile(scoreFile, bytes); }),
  ];
  if (replay) waits.push(replay.then(function (bytes) { FS.writeFile(replayFile, bytes); }));
  addRunDependency('game files');
  Promise.all(waits).then(function () {
    say('');
    removeRunDependency('game files');
  }, function (error) { say('Das Spiel konnte nicht geladen werden: ' + error.message); });
}

// --- A hidden tab ---------------------------------------------------------------------------
// The game's clock counts only the time the page is seen (the door asks Module.hiddenTime), so
// a tab in the background does not run the working day away; its sound pauses with it.
var hiddenSince = null, hiddenTotal = 0;
function hiddenTime() {
  return hiddenTotal + (hiddenSince === null ? 0 : performance.now() - hiddenSince);
}
function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
document.addEventListener('visibilitychange', function () {
  var audio = audioContext();
  if (document.hidden) {
    if (hiddenSince === null) hiddenSince = performance.now();
    if (audio) audio.suspend();
  } else {
    if (hiddenSince !== null) hiddenTotal += performance.now() - hiddenSince;
    hiddenSince = null;
    if (audio) audio.resume();
  }
});
if (document.hidden) hiddenSince = performance.now();

// --- Full screen: the page's stage, scaled like the window --------------------------------
// The browser may refuse it or the player leave it with Escape: the game asks the page what is
// shown (a request on its way counts) before it switches, so that the next F12 always acts.
var fullScreenRequested = false;
function fullScreenShown() { return !!document.fullscreenElement || fullScreenRequested; }
function setFullScreen(on) {
  if (on === fullScreenShown()) return;
  if (!on) {
    document.exitFullscreen().catch(function () {});
  } else if (stage.requestFullscreen) {
    fullScreenRequested = true;
    stage.requestFullscreen().catch(function () {}).then(function () { fullScreenRequested = false; });
  }
}

// The module's settings: the one name this page puts into the window's scope.
window.Module = {
  canvas: canvas,
  arguments: gameArguments(),
  preRun: [prepareFiles],
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  hiddenTime: hiddenTime,
  setFullScreen: setFullScreen,
  fullScreenShown: fullScreenShown,
  offerDownload: function (name) { offerWhenSaved(gameFolder + '/' + name); },
  showMessage: function (text) { say(text); },
  onExit: function (code) {
    say(code === 0 ? 'Feierabend! Neu laden, um weiterzuspielen.' : 'Das Spiel endete mit Code ' + code + '.');
  },
  onAbort: function (what) { say('Das Spiel ist abgebrochen: ' + what); },
};
})();
