// The page around the game: starts it after the player's first touch, click or key, with the
// sound unlocked in that very gesture, shows its loading, turns the touch controls into the keys
// the game reads, follows what the player is doing in the game, sets the game aside while a phone
// is held upright, and takes a new build when safe.
"use strict";
var canvas = document.getElementById("canvas");
// A long press on the picture opens no menu under the player's thumb.
canvas.addEventListener("contextmenu", function(event) { event.preventDefault(); });
var overlay = document.getElementById("overlay");
var message = document.getElementById("message");
var bar = document.getElementById("bar");
var fill = document.getElementById("fill");
var loaded = false;   // every file of this build is in: a new build may take over
var started = false;  // the player has started the game: a new build no longer takes over unasked
var activity = null;  // what the player does, as the game last told: "menu", "playing", "paused", ...

// A message that stops the page stands alone: no keys or controls for a game that is not there.
function stop(text) {
  message.textContent = text;
  bar.hidden = true;
  overlay.hidden = false;
  document.documentElement.classList.add("stopped");
}

function missing() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    return "Vostrik needs WebAssembly, which this browser does not offer or has turned off.";
  }
  var probe = document.createElement("canvas");
  if (!(probe.getContext("webgl") || probe.getContext("experimental-webgl"))) {
    return "Vostrik needs WebGL, which this browser does not offer or has turned off.";
  }
  return null;
}

// Browsers let sound start only inside the player's own gesture: a key, a mouse button, or the end
// of a touch (its start does not count, and WebKit wants the audio context made or resumed within
// the gesture, not later). So the page makes the context and resumes it right in the gesture,
// before the game runs or its sound has arrived, and the game's sound takes the context it finds
// at Module.SDL2.audioContext. One found suspended later (by a call on the phone, say) is resumed
// on the next such gesture.
var kGestures = ["keydown", "mousedown", "touchend", "click"];
function unlock_sound() {
  var sdl = Module.SDL2 = Module.SDL2 || {};
  if (!sdl.audioContext) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    sdl.audioContext = new Context();
  }
  // iOS says "interrupted" after a call.
  var state = sdl.audioContext.state;
  if (state === "suspended" || state === "interrupted") sdl.audioContext.resume().catch(function() {});
}
kGestures.forEach(function(type) { addEventListener(type, unlock_sound, true); });

// The game starts on the first such gesture once everything has arrived. The end of a touch, not
// its start, is taken: a finger resting on the page starts nothing.
function offer_start() {
  bar.hidden = true;
  message.textContent = document.documentElement.classList.contains("touch")
    ? "tap to start" : "click or press a key to start";
  function start(event) {
    event.preventDefault();
    if (upright()) return;  // the player sees only the request to turn the phone
    window.removeEventListener("keydown", start);
    window.removeEventListener("mousedown", start);
    window.removeEventListener("touchend", start);
    overlay.hidden = true;
    document.documentElement.classList.add("started");
    started = true;
    canvas.focus();
    after_sound(function() { Module.callMain([]); });
  }
  window.addEventListener("keydown", start);
  window.addEventListener("mousedown", start);
  window.addEventListener("touchend", start, { passive: false });
}

// The sound, the music and the samples, comes after the start prompt, which shows sooner without
// their bytes ahead of it: no browser plays a sound before the player's first tap anyway. The game
// tries each file once and keeps a failure, so it starts only once every one is in; a tap before
// then waits, and the page says so. The sound's own loader (sound.js) reports its bytes and run
// dependencies here, and throws when the host fails it.
var sound = { arrived: false, failed: null, then: [] };
function fetch_sound(arrived) {
  sound.then.push(arrived);
  // The bar counts the sound's bytes alone.
  Module.dataFileDownloads = {};
  Module.expectedDataFileDownloads = 0;
  fill.style.width = "0%";
  Module.monitorRunDependencies = function(left) {
    if (left > 0 || sound.arrived) return;
    sound.arrived = true;
    sound.then.splice(0).forEach(function(then) { then(); });
  };
  function failed(what) {
    sound.failed = "Could not load the sound (" + what + "). Reload the page to try again.";
    stop(sound.failed);
  }
  addEventListener("error", function(event) {
    if (!sound.arrived && /\/sound\.js$/.test(event.filename)) failed(event.message);
  });
  var script = document.createElement("script");
  script.src = "sound.js";
  script.onerror = function() { failed("sound.js"); };
  document.body.appendChild(script);
}
function after_sound(go) {
  if (sound.arrived) return go();
  if (sound.failed) return stop(sound.failed);
  message.textContent = "Loading the sound";
  bar.hidden = false;
  overlay.hidden = false;
  sound.then.push(function() {
    overlay.hidden = true;
    go();
  });
}

var Module = {
  canvas: canvas,
  noInitialRun: true,
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
  // The loader reports "Downloading data... (done/total)" while the content arrives.
  setStatus: function(text) {
    var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (parts) fill.style.width = (100 * Number(parts[1]) / Number(parts[2])) + "%";
  },
  onRuntimeInitialized: function() {
    offer_start();
    fetch_sound(function() {
      loaded = true;
      keep_offline();
      offer_update();
    });
  },
  // The game tells the player's activity whenever it changes.
  onActivity: function(word) {
    activity = word;
    document.documentElement.dataset.activity = word;
    startButton.textContent = kStartLabels[word] || kStartLabels.menu;
    offer_update();
  },
  setAside: false,  // read by the game every frame
  onAbort: function(what) { stop("Vostrik stopped: " + what); }
};

canvas.addEventListener("webglcontextlost", function(event) {
  event.preventDefault();
  stop("The browser took the graphics away (WebGL context lost). Reload the page to play again.");
});

// The controls press and release the keys the game binds, as a keyboard would, so the game
// never knows a touch screen is there. One finger works each control; the stick steers in eight
// directions, as the arrow keys do, once the finger is beyond a quarter of its radius.
var kStickKeys = ["ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp"];
var kDeadZone = 0.25;  // of the stick's radius
// What the Start control does in each activity, as the game takes its Start key there.
var kStartLabels = { menu: "Start", playing: "Pause", paused: "Resume", waiting: "Play on", over: "Title" };
var startButton = document.getElementById("start");
startButton.textContent = kStartLabels.menu;
// A paused arena tells a touch player how to go on (the page's style shows it only then).
document.getElementById("hint").textContent = "Tap " + kStartLabels.paused + " to play on";
function key(type, code) {
  window.dispatchEvent(new KeyboardEvent(type, { code: code, key: code, bubbles: true }));
}
function button(element, code) {
  var finger = null;
  element.addEventListener("pointerdown", function(event) {
    event.preventDefault();
    if (finger !== null) return;
    finger = event.pointerId;
    element.setPointerCapture(finger);
    element.classList.add("down");
    key("keydown", code);
  });
  function lift(event) {
    if (event.pointerId !== finger) return;
    finger = null;
    element.classList.remove("down");
    key("keyup", code);
  }
  element.addEventListener("pointerup", lift);
  element.addEventListener("pointercancel", lift);
}
function stick(element, knob) {
  var finger = null;
  var held = [];
  function steer(wanted) {
    held.forEach(function(code) { if (wanted.indexOf(code) < 0) key("keyup", code); });
    wanted.forEach(function(code) { if (held.indexOf(code) < 0) key("keydown", code); });
    held = wanted;
  }
  function follow(event) {
    var box = element.getBoundingClientRect();
    var radius = box.width / 2;
    var dx = event.clientX - (box.left + radius), dy = event.clientY - (box.top + radius);
    var distance = Math.hypot(dx, dy);
    var reach = Math.min(distance, radius) / (distance || 1);
    knob.style.transform = "translate(" + dx * reach + "px, " + dy * reach + "px)";
    if (distance < kDeadZone * radius) return steer([]);
    // One of eight sectors of 45 degrees, counted clockwise from the right on the screen.
    var sector = (Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8;
    var wanted = [kStickKeys[(sector >> 1) % 4]];
    if (sector % 2) wanted.push(kStickKeys[((sector + 1) >> 1) % 4]);
    steer(wanted);
  }
  element.addEventListener("pointerdown", function(event) {
    event.preventDefault();
    if (finger !== null) return;
    finger = event.pointerId;
    element.setPointerCapture(finger);
    follow(event);
  });
  element.addEventListener("pointermove", function(event) {
    if (event.pointerId === finger) follow(event);
  });
  function lift(event) {
    if (event.pointerId !== finger) return;
    finger = null;
    knob.style.transform = "";
    steer([]);
  }
  element.addEventListener("pointerup", lift);
  element.addEventListener("pointercancel", lift);
}
stick(document.getElementById("stick"), document.getElementById("knob"));
button(document.getElementById("charge"), "Space");
button(startButton, "Enter");
// The keys' legend stands beside the picture only where the window leaves it room; the picture is
// the largest 16:9 box that fits.
var keys = document.getElementById("keys");
function place_keys() {
  var pictureWidth = Math.min(innerWidth, innerHeight * 16 / 9);
  var room = (innerWidth - pictureWidth) / 2;
  var shown = keys.style.display;
  keys.style.display = "grid";  // measured even while hidden
  var needed = keys.offsetWidth;
  keys.style.display = shown;
  document.documentElement.classList.toggle("side-room", room >= needed);
}
addEventListener("resize", place_keys);
place_keys();
document.addEventListener("fullscreenchange", function() {
  document.documentElement.classList.toggle("fullscreen", !!document.fullscreenElement);
});

// A touch screen held upright shows only the request to turn it (the page's style decides when):
// meanwhile the game is set aside, as for a hidden page, so it stands still and is silent, and a
// playing arena comes back paused.
var turn = document.getElementById("turn");
function upright() { return getComputedStyle(turn).display !== "none"; }
function set_aside() { Module.setAside = upright(); }
addEventListener("resize", set_aside);

// A touch screen shows itself by its touch points or by its first touch.
function touch_screen() {
  document.documentElement.classList.add("touch");
  set_aside();
}
if (navigator.maxTouchPoints > 0) touch_screen();
window.addEventListener("touchstart", touch_screen, { once: true, passive: true });
// Pinching and double taps zoom on some browsers that ignore the page's touch-action.
document.addEventListener("gesturestart", function(event) { event.preventDefault(); });
document.addEventListener("dblclick", function(event) { event.preventDefault(); });

// The page keeps itself for offline play (sw.js). A new build is fetched whole in the
// background and waits until this page has every file it needs from the old one, so no page
// ever runs an old script with a new wasm. Then one rule, whenever a new build is found: before
// the player has started, it takes over at once and the page reloads into it, as nothing is lost;
// once the game has started it never interrupts: it waits unseen while the player is in the
// arena, and on the title a small button offers it, taken only when the player presses it.
// Untaken, the next launch takes it before its start.
var update = null;    // the new build's worker, waiting
var renewed = false;  // the new build already serves this page: another page of the game took it
var chosen = false;   // the player pressed the button
var news = document.getElementById("news");
function offer_update() {
  if (renewed && (!started || chosen)) return location.reload();
  if (!update && !renewed) return;
  if (!started || chosen) {
    if (loaded && update) update.postMessage("take-over");
    return;
  }
  news.hidden = activity !== "menu";
}
news.addEventListener("click", function() {
  chosen = true;
  news.hidden = true;
  offer_update();
});
if ("serviceWorker" in navigator) {
  var kept = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener("controllerchange", function() {
    if (!kept) { kept = true; return; }  // the first visit's worker, with this very build
    renewed = true;
    offer_update();
  });
}
// A first visit registers its worker only once the game is in: the worker fetches every file
// again, and on a phone's link it would share the line with the first load. A returning
// player's page comes from the worker's cache, which asks the host for a new build at once.
function keep_offline() {
  if (!("serviceWorker" in navigator) || keep_offline.done) return;
  keep_offline.done = true;
  navigator.serviceWorker.register("sw.js").then(function(registration) {
    function wait_for(worker) {
      if (!worker) return;
      function installed() {
        if (worker.state === "installed" && navigator.serviceWorker.controller) {
          update = worker;
          offer_update();
        }
      }
      worker.addEventListener("statechange", installed);
      installed();
    }
    wait_for(registration.waiting);
    registration.addEventListener("updatefound", function() { wait_for(registration.installing); });
  }, function(error) { console.warn("Vostrik plays without keeping itself offline: " + error); });
}
if ("serviceWorker" in navigator && navigator.serviceWorker.controller) keep_offline();
set_aside();

var problem = missing();
if (problem) {
  stop(problem);
} else {
  canvas.focus();
  var script = document.createElement("script");
  script.src = "vostrik.js";
  script.onerror = function() { stop("Could not load vostrik.js."); };
  document.body.appendChild(script);
}
