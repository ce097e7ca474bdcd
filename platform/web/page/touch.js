// The page on a touch screen: buttons that send the game the keys a keyboard sends (held while
// touched, several fingers at once), the name typed with the phone's own keyboard, and sound
// that starts with the first touch. A tap on the picture is the game's own click: SDL turns the
// canvas's touches into mouse presses at that point. The controls appear on touch screens only
// (a coarse pointer, or the first touch); a page with a mouse stays as it is.
(function () {
'use strict';

var gameWidth = 640, gameHeight = 480;
var canvas = document.getElementById('canvas');
// The controls live in the stage, so that they stay when it is in the browser's full screen.
var stage = document.getElementById('stage');

// --- Keys as a keyboard sends them ------------------------------------------------------------
// The game's SDL reads the legacy key numbers, which a made event cannot set through its
// constructor; they are laid over it.
function keyEvent(type, key) {
  var typed = type === 'keypress';
  var event = new KeyboardEvent(type, { key: key.key, code: key.code, bubbles: true, cancelable: true });
  Object.defineProperties(event, {
    keyCode: { value: typed ? key.charCode : key.keyCode },
    which: { value: typed ? key.charCode : key.keyCode },
    charCode: { value: typed ? key.charCode : 0 },
  });
  canvas.dispatchEvent(event);
}
function pressKey(key) {
  keyEvent('keydown', key);
  if (key.charCode) keyEvent('keypress', key);
}
function releaseKey(key) { keyEvent('keyup', key); }
function tapKey(key) {
  pressKey(key);
  releaseKey(key);
}

var keys = {
  left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  weapon: { key: ' ', code: 'Space', keyCode: 32, charCode: 32 },
  sound: { key: 'F11', code: 'F11', keyCode: 122 },
  fullScreen: { key: 'F12', code: 'F12', keyCode: 123 },
  end: { key: 'Escape', code: 'Escape', keyCode: 27 },
  backspace: { key: 'Backspace', code: 'Backspace', keyCode: 8 },
};

// The key a typed character lies on: letters and digits on their own, the umlauts and ß where
// a German keyboard has them, other letters on their base letter (as a phone's keyboard offers
// é on the E), punctuation where a US keyboard has it. Null for a character with no key.
var germanLetters = { 'Ö': 'Semicolon:186', 'Ä': 'Quote:222', 'Ü': 'BracketLeft:219', 'ß': 'Minus:189' };
var punctuation = '`1234567890-=[]\\;\',./', shifted = '~!@#$%^&*()_+{}|:"<>?';
var punctuationKeys = ['Backquote:192', 'Digit1:49', 'Digit2:50', 'Digit3:51', 'Digit4:52', 'Digit5:53',
  'Digit6:54', 'Digit7:55', 'Digit8:56', 'Digit9:57', 'Digit0:48', 'Minus:189', 'Equal:187',
  'BracketLeft:219', 'BracketRight:221', 'Backslash:220', 'Semicolon:186', 'Quote:222', 'Comma:188',
  'Period:190', 'Slash:191'];
function keyOf(place, character) {
  var parts = place.split(':');
  return { key: character, code: parts[0], keyCode: Number(parts[1]), charCode: character.charCodeAt(0) };
}
function characterKey(character) {
  var code = character.charCodeAt(0);
  if (character.length !== 1 || code < 32 || (code >= 127 && code < 160) || code > 255) return null;
  if (character === ' ') return keys.weapon;
  var upper = character.toUpperCase();
  if (germanLetters[upper] || germanLetters[character]) return keyOf(germanLetters[upper] || germanLetters[character], character);
  if (/^[0-9]$/.test(character)) return keyOf('Digit' + character + ':' + upper.charCodeAt(0), character);
  var base = upper.normalize('NFD').charAt(0);
  if (/^[A-Z]$/.test(base)) return keyOf('Key' + base + ':' + base.charCodeAt(0), character);
  var place = punctuation.indexOf(character) >= 0 ? punctuation.indexOf(character) : shifted.indexOf(character);
  return place >= 0 ? keyOf(punctuationKeys[place], character) : null;
}

// --- Sound: browsers start it only after a touch has ended -----------------------------------
function startSound() {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
}
window.addEventListener('touchend', startSound, true);
window.addEventListener('click', startSound, true);

// --- The page is a game, not a document ------------------------------------------------------
document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
document.addEventListener('selectstart', function (event) {
  if (event.target !== nameField) event.preventDefault();
});

// --- The buttons ----------------------------------------------------------------------------
var icons = {
  left: '<path class="solid" d="M16 4 6 12l10 8z"/>',
  right: '<path class="solid" d="m8 4 10 8-10 8z"/>',
  weapon: '<path d="M4 8h14l-4-4M20 16H6l4 4"/>',
  fullScreen: '<path d="M4 9V4h5M20 9V4h-5M4 15v5h5M20 15v5h-5"/>',
  sound: '<path class="solid" d="M3 9h4l5-4v14l-5-4H3z"/><path d="M16 8.5a5 5 0 0 1 0 7M18.5 6a8.5 8.5 0 0 1 0 12"/>',
  end: '<path d="m6 6 12 12M18 6 6 18"/>',
};

function makeButton(name, label) {
  var button = document.createElement('button');
  button.type = 'button';
  button.setAttribute('aria-label', label);
  button.innerHTML = '<svg viewBox="0 0 24 24" aria-hidden="true">' + icons[name] + '</svg>';
  return button;
}

// A key held as long as any finger is on its button.
function holdingButton(name, label) {
  var button = makeButton(name, label);
  var fingers = new Set();
  button.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    if (fingers.size === 0) pressKey(keys[name]);
    fingers.add(event.pointerId);
    button.classList.add('held');
  });
  var lift = function (event) {
    if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
    releaseKey(keys[name]);
    button.classList.remove('held');
  };
  ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
    button.addEventListener(type, lift);
  });
  return button;
}

// A key pressed once the touch has ended: full screen and sound may only start then.
function tappingButton(name, label) {
  var button = makeButton(name, label);
  button.addEventListener('click', function () { tapKey(keys[name]); });
  return button;
}

function group(id, buttons) {
  var element = document.createElement('div');
  element.id = id;
  element.className = 'touch-group';
  buttons.forEach(function (button) { element.appendChild(button); });
  // The browser's mouse events that follow a touch belong to the buttons, not to the game.
  ['mousedown', 'mouseup', 'mousemove'].forEach(function (type) {
    element.addEventListener(type, function (event) { event.stopPropagation(); });
  });
  stage.appendChild(element);
  return element;
}

var walkGroup, weaponGroup, windowGroup, endButton;
function makeControls() {
  walkGroup = group('touch-walk', [holdingButton('left', 'links gehen'), holdingButton('right', 'rechts gehen')]);
  weaponGroup = group('touch-weapon', [holdingButton('weapon', 'Waffe wechseln')]);
  endButton = holdingButton('end', 'Spiel beenden');
  windowGroup = group('touch-window', [tappingButton('fullScreen', 'Vollbild'),
                                       tappingButton('sound', 'Ton an/aus'), endButton]);
  windowGroup.classList.add('small');
  endButton.hidden = true;
}

// --- Where the buttons go --------------------------------------------------------------------
// Beside the picture or below it, wherever the screen leaves more room (beside it on a phone
// held sideways, below it held upright), over the picture's lower corners only when neither
// leaves room for a thumb.
var thumb = 64, largestButton = 88, smallest = 44, gap = 10;

function place(element, left, top, width, height) {
  element.style.left = left + 'px';
  element.style.top = top + 'px';
  element.style.width = width + 'px';
  element.style.height = height + 'px';
}

function clamp(value, low, high) { return Math.max(low, Math.min(high, value)); }

function layOut() {
  if (!walkGroup) return;
  var picture = canvas.getBoundingClientRect();
  var width = window.innerWidth, height = window.innerHeight;
  var beside = picture.left, below = height - picture.bottom;
  var button, small;
  walkGroup.style.alignContent = weaponGroup.style.alignContent = 'flex-end';
  if (beside >= thumb && beside >= below) {
    button = clamp(Math.floor((beside - 3 * gap) / 2), smallest, largestButton);
    if (button * 2 + 3 * gap > beside) button = clamp(beside - 2 * gap, smallest, largestButton);
    small = clamp(Math.floor((beside - 4 * gap) / 3), smallest, largestButton * 0.7);
    place(walkGroup, 0, 0, beside, height - gap);
    place(weaponGroup, picture.right, small + 2 * gap, width - picture.right, height - small - 3 * gap);
    place(windowGroup, picture.right, gap, width - picture.right, small);
  } else if (below >= thumb) {
    // The small buttons in a row under the picture, the walk buttons on the left half below
    // them, the weapon's on the right.
    small = clamp(Math.floor((below - 3 * gap) / 3), smallest, largestButton * 0.7);
    var top = picture.bottom + small + 2 * gap, room = height - top - gap;
    button = clamp(Math.min(Math.floor((width / 2 - 3 * gap) / 2), room - gap), smallest, largestButton);
    place(windowGroup, 0, picture.bottom + gap, width, small);
    place(walkGroup, 0, top, Math.floor(width / 2), room);
    place(weaponGroup, Math.floor(width * 0.6), top, width - Math.floor(width * 0.6), room);
    walkGroup.style.alignContent = weaponGroup.style.alignContent = 'center';
  } else {
    button = smallest;
    small = smallest;
    var corner = 2 * button + 3 * gap;
    place(walkGroup, picture.left, picture.bottom - button - 2 * gap, corner, button + 2 * gap);
    place(weaponGroup, picture.right - button - 2 * gap, picture.bottom - button - 2 * gap, button + 2 * gap, button + 2 * gap);
    place(windowGroup, picture.right - 3 * small - 4 * gap, picture.top + gap, 3 * small + 4 * gap, small);
  }
  document.body.style.setProperty('--button', button + 'px');
  document.body.style.setProperty('--small', small + 'px');
  document.body.style.setProperty('--gap', gap + 'px');
  placeNameField(picture);
}

// After page.js has fitted the canvas to the new size.
function layOutSoon() { requestAnimationFrame(layOut); }
window.addEventListener('resize', layOutSoon);
document.addEventListener('fullscreenchange', layOutSoon);

// --- The name, typed with the phone's keyboard -------------------------------------------------
// The plate on the title picture where the game shows the name (in game pixels).
var namePlate = { x: 462, y: 192, width: 170, height: 40 };
var nameLength = 10;               // the game takes ten characters
var scoreFile = '/play/HISCORE.DAT';
var nameField = document.createElement('input');
nameField.id = 'name-field';
nameField.type = 'text';
nameField.maxLength = nameLength;
nameField.setAttribute('aria-label', 'Name eingeben');
['autocomplete', 'autocorrect', 'spellcheck'].forEach(function (name) { nameField.setAttribute(name, 'off'); });
// The keyboard types as a desktop's does, small letters unless Shift is used (the game makes
// capitals of them; a capital umlaut it stores as a desktop's Shift+umlaut).
nameField.setAttribute('autocapitalize', 'off');
nameField.setAttribute('enterkeyhint', 'done');
stage.appendChild(nameField);

function placeNameField(picture) {
  var scale = picture.width / gameWidth;
  place(nameField, picture.left + namePlate.x * scale, picture.top + namePlate.y * scale,
        namePlate.width * scale, namePlate.height * scale);
}

// The name the game has when its title appears: the one it keeps in its high-score file
// (after the tables and their checksum), or none when the file is missing or damaged.
function keptName() {
  var bytes;
  try { bytes = FS.readFile(scoreFile); } catch (error) { return ''; }
  var header = 8, tables = 360, nameBytes = 20;
  if (bytes.length !== header + tables + nameBytes || String.fromCharCode.apply(null, bytes.subarray(0, 4)) !== 'SAHI') return '';
  var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
  var sum = 0;
  for (var i = header; i < header + tables; i++) sum = (sum + view.getInt8(i)) | 0;
  if (sum !== view.getInt32(4, true)) return '';
  var name = '';
  for (var j = header + tables; j < bytes.length - 1 && bytes[j] !== 0; j++) name += String.fromCharCode(bytes[j]);
  return name;
}

// What the game has been sent so far; each change of the field is sent as the Backspaces and
// characters that turn the one into the other (an autocorrected word is taken back and typed anew).
var sentName = '';
function sendName() {
  var typed = Array.from(nameField.value).filter(characterKey).slice(0, nameLength);
  var sent = Array.from(sentName);
  var same = 0;
  while (same < sent.length && same < typed.length && sent[same] === typed[same]) same++;
  for (var i = same; i < sent.length; i++) tapKey(keys.backspace);
  typed.slice(same).forEach(function (character) { tapKey(characterKey(character)); });
  sentName = typed.join('');
}
nameField.addEventListener('input', function (event) {
  sendName();
  if (!event.isComposing && nameField.value !== sentName) nameField.value = sentName;
});
nameField.addEventListener('compositionend', sendName);
// Keys typed into the field are the field's: the game hears them through what the field sends.
['keydown', 'keypress', 'keyup'].forEach(function (type) {
  window.addEventListener(type, function (event) {
    if (event.target !== nameField) return;
    event.stopImmediatePropagation();
    if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) nameField.blur();
  }, true);
});

// The game tells when its title takes the name (display_web.cpp).
var atTitle = false;
Module.showNameEntry = function (open) {
  atTitle = open;
  if (open) {
    sentName = keptName();
    nameField.value = sentName;
    nameField.classList.add('open');
  } else {
    nameField.blur();
    nameField.classList.remove('open');
  }
  if (endButton) endButton.hidden = open;
  document.dispatchEvent(new CustomEvent('nameentry', { detail: open }));
};

// --- Touch screens only ----------------------------------------------------------------------
var touchScreen = window.matchMedia('(pointer: coarse)');
function useTouch() {
  if (walkGroup) return;
  makeControls();
  endButton.hidden = atTitle;
  document.body.classList.add('touch');
  layOut();
}
if (touchScreen.matches) useTouch();
touchScreen.addEventListener('change', function () { if (touchScreen.matches) useTouch(); });
window.addEventListener('touchstart', useTouch, { capture: true, passive: true });
})();
