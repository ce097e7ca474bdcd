// The world table beside the canvas. When the page was served by a world table (its own site
// answers api/tables), the page shows the table's lists to the right of the picture, each entry
// with a link that watches the game in this page (?replay=), and a box "Ergebnisse in die
// Weltrangliste". While the box is ticked (remembered in localStorage) every game finished in
// the page goes into an outbox in IndexedDB and is sent from there; a game leaves the outbox
// only when the table answered 2xx, so a game that could not be sent is sent at the next visit.
// The game hands over each finished game's recording through Module.worldTableGame.
(function () {
'use strict';

var tablesPath = 'api/tables', gamesPath = 'api/games';
var boxKey = 'feierabendjob.weltrangliste';
var outboxBase = 'feierabendjob-outbox', outboxStore = 'games';
var panelWidth = 300;  // CSS pixels beside the canvas
// A sent game is re-played by the table before it is listed: its state is asked this often.
var stateChecks = 60, stateCheckMs = 1000;

var address = new URLSearchParams(location.search);
var panel = null, box = null, status = null, lists = null;
var served = false;

function say(text) { if (status) status.textContent = text; }

// --- The outbox in IndexedDB: one record per game, under a key of its own. ------------------
function outboxRequest(mode, act) {
  return new Promise(function (resolve, reject) {
    var open = indexedDB.open(outboxBase, 1);
    open.onupgradeneeded = function () { open.result.createObjectStore(outboxStore, { autoIncrement: true }); };
    open.onerror = function () { reject(open.error); };
    open.onsuccess = function () {
      var db = open.result;
      var transaction = db.transaction(outboxStore, mode);
      var request = act(transaction.objectStore(outboxStore));
      transaction.oncomplete = function () { db.close(); resolve(request.result); };
      transaction.onerror = transaction.onabort = function () { db.close(); reject(transaction.error); };
    };
  });
}
function keepInOutbox(bytes) { return outboxRequest('readwrite', function (store) { return store.add(bytes); }); }
function waitingKeys() { return outboxRequest('readonly', function (store) { return store.getAllKeys(); }); }
function waitingGame(key) { return outboxRequest('readonly', function (store) { return store.get(key); }); }
function takeOut(key) { return outboxRequest('readwrite', function (store) { return store.delete(key); }); }

// --- Sending ----------------------------------------------------------------------------------
// The answers of a table that read the game and will never take it (bytes it does not take for a
// recording, a copy of another player's game): every 4xx but "too slow" and "too many", which say
// "later".
function refusedForGood(status) { return status >= 400 && status <= 499 && status !== 408 && status !== 429; }

function postGame(bytes) {
  return fetch(gamesPath, { method: 'POST', headers: { 'Content-Type': 'application/octet-stream' }, body: bytes })
    .then(function (response) {
      return response.text().then(function (text) {
        if (!response.ok) {
          var error = new Error(response.status + ' ' + text);
          error.refusedForGood = refusedForGood(response.status);
          throw error;
        }
        return JSON.parse(text);
      });
    });
}

function watchLink(id) {
  var recording = new URL(gamesPath + '/' + encodeURIComponent(id) + '/recording', location.href).pathname;
  return location.pathname + '?replay=' + encodeURIComponent(recording);
}

// Asks for the game's state until the table has re-played it, then shows the lists anew.
function followGame(id, checksLeft) {
  return fetch(gamesPath + '/' + encodeURIComponent(id)).then(function (response) { return response.json(); })
    .then(function (game) {
      if (game.state === 'queued' && checksLeft > 0) {
        return new Promise(function (resolve) { setTimeout(resolve, stateCheckMs); })
          .then(function () { return followGame(id, checksLeft - 1); });
      }
      if (game.state === 'verified') say('Gewertet: ' + game.score + ' Punkte, ' + game.floors + ' Stockwerke.');
      else if (game.state === 'refused') say('Nicht gewertet: ' + game.reason);
      return showTables();
    });
}

// Sends every game waiting in the outbox, the oldest first, one after the other; one that is not
// taken stays for the next visit (unless the table refused it for good), and the others go on.
var sending = Promise.resolve();
function sendOne(key) {
  return waitingGame(key).then(function (bytes) { return postGame(bytes); }).then(function (answer) {
    console.log('Weltrangliste: ' + new URL(gamesPath + '/' + answer.id, location.href).href);
    say('Gesendet, die Weltrangliste prüft das Spiel …');
    return takeOut(key).then(function () { return followGame(answer.id, stateChecks); });
  }).catch(function (error) {
    if (!error.refusedForGood) {
      say('Nicht gesendet (' + error.message + '); das Spiel wartet bis zum nächsten Besuch.');
      return;
    }
    say('Von der Weltrangliste abgelehnt (' + error.message + ').');
    return takeOut(key);
  });
}
function sendWaiting() {
  sending = sending.then(function () { return waitingKeys(); }).then(function (keys) {
    return keys.reduce(function (before, key) {
      return before.then(function () { return sendOne(key); });
    }, Promise.resolve());
  }).catch(function (error) { say('Der Ausgang der Weltrangliste ist nicht lesbar: ' + error); });
  return sending;
}

// The game's end: a finished game's recording, sent when the player ticked the box.
function finishedGame(bytes) {
  if (!served || !box.checked) return;
  sending = sending.then(function () { return keepInOutbox(bytes); })
    .catch(function (error) { say('Das Spiel konnte nicht für die Weltrangliste behalten werden: ' + error); });
  sendWaiting();
}

// --- The panel ---------------------------------------------------------------------------------
function element(tag, text, className) {
  var made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  if (className) made.className = className;
  return made;
}

function showTables() {
  return fetch(tablesPath).then(function (response) { return response.json(); }).then(function (tables) {
    lists.textContent = '';
    tables.levels.forEach(function (level) {
      lists.appendChild(element('h3', level.title));
      if (level.entries.length === 0) lists.appendChild(element('p', 'Noch niemand.', 'empty'));
      var list = element('ol');
      level.entries.forEach(function (entry) {
        var row = element('li');
        row.dataset.id = entry.id;
        row.appendChild(element('span', entry.name, 'name'));
        row.appendChild(element('span', String(entry.score), 'score'));
        var watch = element('a', 'ansehen');
        watch.href = watchLink(entry.id);
        watch.title = entry.floors + ' Stockwerke, ' + entry.date;
        row.appendChild(watch);
        list.appendChild(row);
      });
      lists.appendChild(list);
    });
  });
}

function addStyle() {
  var style = element('style',
    'body.worldtable #stage { right: ' + panelWidth + 'px; }\n' +
    '#worldtable { position: fixed; top: 0; right: 0; bottom: 0; width: ' + (panelWidth - 24) + 'px;' +
    ' padding: 8px 12px; overflow-y: auto; background: #111; color: #ccc; font: 13px/1.35 sans-serif; }\n' +
    '#worldtable h2 { font-size: 15px; margin: 4px 0 8px; color: #fc6; }\n' +
    '#worldtable h3 { font-size: 13px; margin: 12px 0 4px; color: #9cf; }\n' +
    '#worldtable ol { margin: 0; padding-left: 26px; }\n' +
    '#worldtable li span.name { display: inline-block; width: 110px; overflow: hidden; white-space: nowrap;' +
    ' vertical-align: bottom; }\n' +
    '#worldtable li span.score { display: inline-block; width: 70px; text-align: right; margin-right: 10px; }\n' +
    '#worldtable a { color: #fc6; }\n' +
    '#worldtable p.empty { margin: 0; color: #777; }\n' +
    '#worldtable .status { color: #aaa; min-height: 1.4em; }\n');
  document.head.appendChild(style);
}

function buildPanel() {
  addStyle();
  panel = element('aside');
  panel.id = 'worldtable';
  panel.appendChild(element('h2', 'Weltrangliste'));
  var label = element('label');
  box = element('input');
  box.type = 'checkbox';
  box.id = 'worldtable-send';
  box.checked = localStorage.getItem(boxKey) === 'yes';
  box.addEventListener('change', function () {
    localStorage.setItem(boxKey, box.checked ? 'yes' : 'no');
    document.getElementById('canvas').focus();  // the game's keys go on to the game
    if (box.checked) sendWaiting();
  });
  label.appendChild(box);
  label.appendChild(document.createTextNode(' Ergebnisse in die Weltrangliste'));
  panel.appendChild(label);
  status = element('p', '', 'status');
  panel.appendChild(status);
  lists = element('div');
  panel.appendChild(lists);
  document.body.appendChild(panel);
  document.body.classList.add('worldtable');
  window.dispatchEvent(new Event('resize'));  // the canvas fits the narrower stage
}

// Before the game starts: a page served by a world table shows it and, unless it shows a
// recorded game, has the game hand over every finished game.
function lookForTable() {
  addRunDependency('world table');
  fetch(tablesPath).then(function (response) {
    if (!response.ok) return null;
    return response.json();
  }).then(function (tables) {
    if (!tables || !Array.isArray(tables.levels)) return;
    served = true;
    buildPanel();
    if (!address.has('replay')) Module.arguments.push('--world-table', new URL('.', location.href).href);
    showTables();
    if (box.checked) sendWaiting();
  }).catch(function () {}).then(function () { removeRunDependency('world table'); });
}

Module.worldTableGame = finishedGame;
Module.preRun.push(lookForTable);
})();
