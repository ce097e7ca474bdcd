// The page as an app: the service worker (sw.js) keeps every file of the game, so that it
// starts and plays with no network. A new version of the site brings a new worker, which takes
// over once it holds every new file; a page that has not begun a game yet reloads at once to be
// wholly the new version, one in play goes on with the files it has and the next visit is new.
(function () {
'use strict';
if (!('serviceWorker' in navigator)) return;

var gameBegun = false;
document.addEventListener('nameentry', function (event) { if (!event.detail) gameBegun = true; });

var hadWorker = !!navigator.serviceWorker.controller;
navigator.serviceWorker.addEventListener('controllerchange', function () {
  if (!hadWorker) {
    hadWorker = true;
    return;
  }
  if (!gameBegun) location.reload();
});

navigator.serviceWorker.register('sw.js').catch(function (error) {
  console.warn('Das Spiel bleibt ohne Netz nicht spielbar: ' + error);
});
})();
