// The page around the game: loading, the controls, the keys on the screen and
// the text field, the screen's text for screen readers, sound, the player's
// question file, and the end of a game.  The program calls it through
// Module.bcPage (hosts/web/page_host.cpp, app/page_main.cpp); the address
// takes ?mute, ?time-of-day=HH:MM:SS.CC and ?trace (trace lines on the
// console).
"use strict";
(() => {
const $ = (id) => document.getElementById(id);
const parameters = new URLSearchParams(location.search);
const canvas = $("screen");
const stored = (name, fallback) => {
  try { return localStorage.getItem(`bible-circuit.${name}`) ?? fallback; } catch { return fallback; }
};
const store = (name, value) => {
  try { localStorage.setItem(`bible-circuit.${name}`, value); } catch { /* private mode: not kept */ }
};

// ---- Starting, and failing to ----------------------------------------------

let failed = false;
function startFailed(sentence) {
  if (failed) return;
  failed = true;
  $("loading").hidden = true;
  $("failure").textContent = sentence;
  $("failure").hidden = false;
}

const two = (n) => String(n).padStart(2, "0");
function timeOfDayNow() {
  const now = new Date();
  return `${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}.${two(Math.floor(now.getMilliseconds() / 10))}`;
}
const programArguments = [];
if (parameters.has("trace")) programArguments.push("--trace");
programArguments.push("--time-of-day", parameters.get("time-of-day") || timeOfDayNow());

// Bytes of the program and its data loaded, against their sizes.
const loads = {};
function showProgress() {
  let loaded = 0, total = 0;
  for (const part of Object.values(loads)) { loaded += part.loaded; total += part.total; }
  if (total > 0) $("progress").value = Math.min(1, loaded / total);
}

function missingFile(name, why) {
  startFailed(`The game's file ${name} could not be loaded (${why}): serve the whole page folder ` +
              "(./play --web does) and load the page again.");
}

// The program, fetched with its progress shown and compiled as it streams in.
function instantiateWasm(imports, receive) {
  fetch("bible-circuit.wasm", {credentials: "same-origin"}).then((response) => {
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const total = Number(response.headers.get("Content-Length")) || 0;
    const [counted, compiled] = response.body.tee();
    loads.wasm = {loaded: 0, total};
    const reader = counted.getReader();
    const count = () => reader.read().then(({done, value}) => {
      if (done) return;
      loads.wasm.loaded += value.length;
      showProgress();
      count();
    });
    count();
    return WebAssembly.instantiateStreaming(new Response(compiled, {headers: {"Content-Type": "application/wasm"}}), imports);
  }, (error) => { throw new Error(error.message || "no answer from the server"); })
    .then((result) => receive(result.instance, result.module))
    .catch((error) => missingFile("bible-circuit.wasm", error.message));
  return {};
}

// ---- Held input, focus and the game's keys ---------------------------------

let hostRunning = false;
let gameOver = false;
const heldKeys = [];  // keys made while the program loads: [key, code, modifiers]
const line = $("line");
const kShift = 1, kCtrl = 2, kAlt = 4, kRepeat = 8;

function deliverKey(key, code, modifiers) {
  if (gameOver) return false;
  // Enter ends the line, wherever it comes from: the text field starts anew.
  if (key === "Enter") line.value = lineTyped = "";
  if (!hostRunning) {
    heldKeys.push([key, code, modifiers]);
    return true;
  }
  return withText([key, code], (keyText, codeText) => Module._bc_page_key_down(keyText, codeText, modifiers)) !== 0;
}

// Calls the program with texts in its memory for the time of the call.
const encoder = new TextEncoder();
function withText(texts, call) {
  const pointers = texts.map((text) => {
    const bytes = encoder.encode(text + "\0");
    const at = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, at);
    return at;
  });
  try {
    return call(...pointers);
  } finally {
    pointers.forEach((at) => Module._free(at));
  }
}

const gameHasFocus = () => [canvas, document.body, null].includes(document.activeElement) && !$("menu").open;

// Keys the browser keeps while the program loads: as the game leaves them.
function browsersWhileLoading(event) {
  return ["F5", "F6", "F10", "F11", "F12"].includes(event.key) || event.ctrlKey || event.altKey || event.metaKey;
}

window.addEventListener("keydown", (event) => {
  startSound();
  if (!gameHasFocus() || gameOver) return;
  if (!hostRunning && (browsersWhileLoading(event) || failed)) {
    if (event.key === "F6" && !failed) { event.preventDefault(); leaveGame(); }
    return;
  }
  const modifiers = (event.shiftKey ? kShift : 0) | (event.ctrlKey ? kCtrl : 0) | (event.altKey ? kAlt : 0) |
                    (event.repeat ? kRepeat : 0);
  if (deliverKey(event.key, event.code, modifiers)) event.preventDefault();
}, true);

function leaveGame() { $("menu-button").focus(); }

// The on-screen keys: each a button named as the README's key table names
// it, giving the browser's name of the key to the game as the keyboard does.
const kKeys = [
  ["1"], ["2"], ["3"], ["4"], ["5"], ["6"], ["7"], ["8"], ["9"], ["0"],
  ["A"], ["B"], ["C"], ["Esc", "Escape"], ["F1"],
  ["Space", " ", "wide", "roll"], ["Enter", "Enter", "wide"], ["Backspace", "Backspace", "", "⌫"],
];
const keypad = $("keys");
for (const [name, domKey = name, wide = "", extra = ""] of kKeys) {
  const button = document.createElement("button");
  button.type = "button";
  button.tabIndex = -1;
  button.setAttribute("aria-label", name);
  if (wide) button.className = wide;
  button.dataset.key = domKey;
  button.textContent = name === "Backspace" ? extra : name;
  if (name === "Space") button.insertAdjacentHTML("beforeend", "<small>roll</small>");
  button.title = name;
  // A key acts as it is pressed, as a real one does, and keeps the focus
  // where it is: the game keeps its keys.  A click of the keyboard or of a
  // screen reader (with no pointer press before it) acts too.
  button.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    startSound();
    deliverKey(domKey, "", 0);
  });
  button.addEventListener("click", (event) => {
    if (event.detail > 0) return;
    startSound();
    deliverKey(domKey, "", 0);
  });
  keypad.append(button);
}
const keyButtons = [...keypad.querySelectorAll("button")];
keyButtons[0].tabIndex = 0;
// One tab stop for the whole pad; the arrows move in it.
keypad.addEventListener("keydown", (event) => {
  const at = keyButtons.indexOf(document.activeElement);
  if (at < 0) return;
  const step = {ArrowRight: 1, ArrowDown: 5, ArrowLeft: -1, ArrowUp: -5, Home: -at, End: keyButtons.length - 1 - at}[event.key];
  if (step === undefined) return;
  event.preventDefault();
  const next = keyButtons[Math.max(0, Math.min(keyButtons.length - 1, at + step))];
  keyButtons.forEach((button) => { button.tabIndex = button === next ? 0 : -1; });
  next.focus();
});

// The text field: what is typed in it is typed into the game's line, and
// its Enter ends the line.
let lineTyped = "";
function typeLine() {
  const now = line.value;
  let same = 0;
  while (same < now.length && same < lineTyped.length && now[same] === lineTyped[same]) ++same;
  for (let i = same; i < lineTyped.length; ++i) deliverKey("Backspace", "", 0);
  for (const character of now.slice(same)) deliverKey(character, "", 0);
  lineTyped = now;
}
line.addEventListener("input", (event) => { if (!event.isComposing) typeLine(); });
line.addEventListener("compositionend", typeLine);
$("line-form").addEventListener("submit", (event) => {
  event.preventDefault();
  startSound();
  typeLine();
  deliverKey("Enter", "", 0);
});

function showKeys(shown) {
  document.body.classList.toggle("keys-shown", shown);
  $("keypad").hidden = !shown;
  $("keys-button").setAttribute("aria-pressed", String(shown));
  resized();
}
const touchscreen = matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
showKeys(stored("keys", touchscreen ? "shown" : "hidden") === "shown");
$("keys-button").addEventListener("click", () => {
  const shown = $("keypad").hidden;
  store("keys", shown ? "shown" : "hidden");
  showKeys(shown);
});

// ---- The screen's text, for screen readers ---------------------------------

const screenText = $("screen-text");
let shownRows = [];
for (let i = 0; i < 25; ++i) screenText.append(document.createElement("p"));
function showText(text) {
  shownRows = text.split("\n").slice(0, 25);
  shownRows.forEach((row, i) => {
    const element = screenText.children[i];
    if (element.textContent !== row) element.textContent = row;
  });
}
// The first prompt is still asking while it is the last text shown.
const firstPromptAsks = () =>
  hostRunning && (shownRows.filter((row) => row !== "").pop() ?? "").startsWith("What question file do you want");

// ---- Sound -----------------------------------------------------------------

// Changes sound this long after the game's moment, so that each is on its tick.
const kLatency = 0.06;
// Seconds of silence after which the audio output is suspended.
const kSilenceBeforeSuspend = 4;
let muted = parameters.has("mute") || stored("mute", "false") === "true";
let volume = Number(stored("volume", "60"));
let audio = null;
let clockStart = 0;  // performance.now() at the game's clock's 0
const gameSeconds = () => (performance.now() - clockStart) / 1000;
// How late sounds are heard after their moments, in ms, for the benchmarks:
// the first after each wake of the output, and the last few started while
// it ran.
const stats = {resumes: 0, resumeLateness: [], runningLateness: []};
let silentSince = 0;
let sounding = [false, false];
let suspendTimer = 0;

function startSound() {
  if (muted || audio || !window.AudioContext) return;
  const context = new AudioContext({latencyHint: "interactive"});
  const master = context.createGain();
  master.gain.value = volume / 100;
  master.connect(context.destination);
  const voice = () => {
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = "square";
    gain.gain.value = 0;
    oscillator.connect(gain).connect(master);
    oscillator.start();
    return {oscillator, gain};
  };
  audio = {context, master, voices: [voice(), voice()], offset: context.currentTime - gameSeconds() + kLatency,
           asleep: false, waking: null};
  // Once started (by a gesture) the hint has done its work, even when the
  // output sleeps through a silence.
  context.resume().then(() => { $("hint").hidden = true; });
  planSuspend();
}

// Keeps in `list` how late a sound at the game's moment `at` is heard: the
// output's clock against the page's, once the output has played.
function noteLateness(at, list) {
  const context = audio.context;
  const heard = (tries) => {
    const {contextTime, performanceTime} = context.getOutputTimestamp();
    if (!performanceTime) {
      if (tries > 0) setTimeout(() => heard(tries - 1), 10);
      return;
    }
    const start = Math.max(at + audio.offset, contextTime);
    list.push(performanceTime + (start - contextTime) * 1000 - (clockStart + at * 1000));
    if (list.length > 20) list.shift();
  };
  heard(50);
}

// The output wakes for a sound: the clocks are matched again once it runs.
function wake(at) {
  const context = audio.context;
  if (!audio.asleep || audio.waking) return;
  audio.waking = context.resume().then(() => {
    audio.waking = null;
    audio.asleep = false;
    audio.offset = context.currentTime - gameSeconds() + kLatency;
    stats.resumes += 1;
    noteLateness(at, stats.resumeLateness);
  });
}

function planSuspend() {
  clearTimeout(suspendTimer);
  if (!audio || sounding[0] || sounding[1]) return;
  const wait = (silentSince + kSilenceBeforeSuspend - gameSeconds()) * 1000;
  suspendTimer = setTimeout(() => {
    if (audio && !sounding[0] && !sounding[1] && !audio.waking && audio.context.state === "running") {
      audio.asleep = true;
      audio.context.suspend();
    }
  }, Math.max(0, wait));
}

function sound(which, at, hertz, level) {
  sounding[which] = hertz > 0;
  if (hertz <= 0) silentSince = Math.max(silentSince, at);
  if (!audio) return;
  if (hertz > 0 && !audio.asleep && !audio.waking) noteLateness(at, stats.runningLateness);
  wake(at);
  const schedule = () => {
    const {context, voices} = audio;
    const voice = voices[which];
    const when = Math.max(context.currentTime, at + audio.offset);
    if (hertz > 0) voice.oscillator.frequency.setValueAtTime(hertz, when);
    // A millisecond's ramp, so that starts and stops do not click.
    voice.gain.gain.setTargetAtTime(hertz > 0 ? level : 0, when, 0.001);
  };
  if (audio.waking) audio.waking.then(schedule); else schedule();
  planSuspend();
}

// remember: a player's choice, kept for the next visits and made with a
// gesture, at which the sound may start.
function setMuted(value, remember = true) {
  muted = value;
  if (remember) store("mute", String(muted));
  $("sound-button").setAttribute("aria-pressed", String(muted));
  $("sound-button").title = muted ? "Sound on (Alt+M)" : "Sound off (Alt+M)";
  if (muted) {
    $("hint").hidden = true;
    if (audio) { audio.context.close(); audio = null; }
  } else if (remember) {
    startSound();
  }
}
$("sound-button").addEventListener("click", () => setMuted(!muted));
$("volume").value = volume;
$("volume").addEventListener("input", () => {
  volume = Number($("volume").value);
  store("volume", String(volume));
  if (audio) audio.master.gain.value = volume / 100;
});
setMuted(muted, false);
if (!muted && !window.AudioContext) $("hint").textContent = "This browser plays no sound.";

// ---- Full screen, the menu, resizing ---------------------------------------

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen?.().catch(() => {});
}
$("fullscreen-button").addEventListener("click", toggleFullscreen);
document.addEventListener("fullscreenchange", () =>
  $("fullscreen-button").setAttribute("aria-pressed", String(!!document.fullscreenElement)));
$("menu-button").addEventListener("click", () => $("menu").showModal());

function resized() { if (hostRunning) Module._bc_page_resized(); }
window.addEventListener("resize", resized);
new ResizeObserver(resized).observe(canvas);
document.addEventListener("pointerdown", startSound);

// ---- The player's question file --------------------------------------------

let ready;
const runtimeReady = new Promise((resolve) => { ready = resolve; });
let fileName = "";

function paragraph(text, className = "") {
  const p = document.createElement("p");
  p.textContent = text;
  if (className) p.className = className;
  return p;
}

function whenToType() {
  if (firstPromptAsks() || (!hostRunning && !gameOver)) return "At the first prompt";
  if (hostRunning) return "This game has its questions already: your file is for the next one. When this game ends, choose Play again; then, at the first prompt,";
  return "Choose Play again; then, at the first prompt,";
}

function showIntake(name, result, fromLastVisit) {
  const status = $("question-status");
  status.replaceChildren();
  if (result.verdict === "refused") {
    status.append(paragraph(`${name} cannot be used: ${result.notes.join("; ")}.`, "refused"));
    if (fileName) status.append(paragraph(`Your file ${fileName} stays on drive C: as C:\\MY.TQZ.`));
    return;
  }
  fileName = name;
  const how = {used: "", converted: ` It was read as a list and converted: ${result.notes.join("; ")}.`,
               warnings: " The game can read it, but warns:"}[result.verdict];
  status.append(paragraph(`${fromLastVisit ? "Kept from your last visit: " : ""}${name} is on drive C: as C:\\MY.TQZ, ` +
                          `with ${result.questions} question${result.questions === 1 ? "" : "s"}.${how}`));
  if (result.verdict === "warnings") {
    const list = document.createElement("ul");
    for (const note of result.notes) list.append(Object.assign(document.createElement("li"), {textContent: note}));
    status.append(list);
  }
  const when = whenToType();
  status.append(paragraph(`${when} type C:\\MY.TQZ and press Enter, then type ${result.questions} at ` +
                          "\"How many questions are there?\" and press Enter."));
  $("remove-file").hidden = false;
}

function takeQuestionFile(bytes) {
  const at = Module._malloc(Math.max(1, bytes.length));
  Module.HEAPU8.set(bytes, at);
  const answer = Module.UTF8ToString(Module._bc_page_take_question_file(at, bytes.length));
  Module._free(at);
  return JSON.parse(answer);
}

// The chosen file, kept across visits in IndexedDB.
function keptFiles(mode, work) {
  return new Promise((resolve) => {
    const opening = indexedDB.open("bible-circuit", 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore("files");
    opening.onerror = () => resolve(undefined);
    opening.onsuccess = () => {
      const database = opening.result;
      const transaction = database.transaction("files", mode);
      const request = work(transaction.objectStore("files"));
      transaction.oncomplete = () => { database.close(); resolve(request.result); };
      transaction.onerror = () => { database.close(); resolve(undefined); };
    };
  });
}

let chosen = 0;  // the files chosen so far: the last one is kept
let keeping = Promise.resolve();
async function useQuestionFile(file) {
  const number = ++chosen;
  $("question-status").replaceChildren(paragraph(`Checking ${file.name}…`));
  if (!$("menu").open) $("menu").showModal();
  const bytes = new Uint8Array(await file.arrayBuffer());
  await runtimeReady;
  const result = takeQuestionFile(bytes);
  showIntake(file.name, result, false);
  if (result.verdict !== "refused") {
    const checked = Module.FS.readFile("/c/MY.TQZ");
    gameKeys.questionFileGiven("C:\\MY.TQZ", "MY.TQZ", checked);
    keeping = keeping.then(() => keptFiles("readwrite", (files) => files.put({name: file.name, bytes, file: checked}, "question-file")));
    await keeping;
    if (number === chosen) {
      $("question-status").append(paragraph("The page keeps it for your next visits, until you choose another or remove it."));
    }
  }
}

// The kept file is on drive C: before the game starts; what the page says
// of it, once the program can check it.
let keptFile = null;
function restoreQuestionFile() {
  Module.addRunDependency("kept question file");
  keptFiles("readonly", (files) => files.get("question-file")).then((kept) => {
    if (kept?.file) {
      Module.FS.mkdirTree("/c");
      Module.FS.writeFile("/c/MY.TQZ", kept.file);
      keptFile = kept;
    }
    Module.removeRunDependency("kept question file");
  });
}
function tellOfKeptFile() {
  if (!keptFile) return;
  showIntake(keptFile.name, takeQuestionFile(keptFile.bytes), true);
  gameKeys.questionFileGiven("C:\\MY.TQZ", "MY.TQZ", keptFile.file);
}

$("question-file").addEventListener("change", (event) => {
  if (event.target.files.length > 0) useQuestionFile(event.target.files[0]);
  event.target.value = "";
});
$("remove-file").addEventListener("click", async () => {
  try { Module.FS.unlink("/c/MY.TQZ"); } catch { /* already gone */ }
  ++chosen;
  keeping = keeping.then(() => keptFiles("readwrite", (files) => files.delete("question-file")));
  await keeping;
  $("question-status").replaceChildren(paragraph(`${fileName} is no longer on drive C:.`));
  fileName = "";
  $("remove-file").hidden = true;
});
document.addEventListener("dragover", (event) => { event.preventDefault(); document.body.classList.add("dropping"); });
document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
document.addEventListener("drop", (event) => {
  event.preventDefault();
  document.body.classList.remove("dropping");
  if (event.dataTransfer.files.length > 0) useQuestionFile(event.dataTransfer.files[0]);
});

function listBanks() {
  const banks = JSON.parse(Module.UTF8ToString(Module._bc_page_question_banks()));
  $("banks").replaceChildren(...banks.map((bank) => Object.assign(document.createElement("li"), {
    textContent: bank.default ? `${bank.name}, ${bank.questions} questions: press Enter.`
                              : `${bank.name}, ${bank.questions} questions: type C:\\TRIVIA\\${bank.name}, then ${bank.questions}.`,
  })));
}

// ---- A game's start and end ------------------------------------------------

let nextGame = null;
function gameStarts(start) {
  clockStart = start;
  hostRunning = true;
  gameOver = false;
  Module.bcEnded = false;
  $("loading").hidden = true;
  $("game-over").hidden = true;
  document.body.classList.add("playing");
  if (audio) audio.offset = audio.context.currentTime - gameSeconds() + kLatency;
  // Keys made while loading reach the game at its first wait.
  setTimeout(() => { for (const held of heldKeys.splice(0)) deliverKey(...held); resized(); });
}

function gameEnded(status) {
  hostRunning = false;
  gameOver = true;
  Module.bcEnded = true;
  sounding = [false, false];
  planSuspend();
  $("game-over-text").textContent = status === 1 ? "The game has ended with an error report." : "The game is over.";
  $("game-over").hidden = false;
  $("play-again").focus();
  if (Module.onGameEnd) Module.onGameEnd(status);
}

$("play-again").addEventListener("click", () => {
  if (!nextGame) return;
  const now = new Date();
  const resolve = nextGame;
  nextGame = null;
  gameKeys.newGame();
  $("game-over").hidden = true;
  canvas.focus();
  resolve(((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 + Math.floor(now.getMilliseconds() / 10));
});

// ---- The program -----------------------------------------------------------

window.Module = {
  canvas,
  arguments: programArguments,
  instantiateWasm,
  setStatus(text) {
    const match = /\((\d+)\/(\d+)\)/.exec(text);
    if (match) { loads.data = {loaded: Number(match[1]), total: Number(match[2])}; showProgress(); }
  },
  preRun: [restoreQuestionFile],
  onRuntimeInitialized() {
    ready();
    listBanks();
    tellOfKeptFile();
  },
  onAbort() { startFailed("The game stopped on an error of its own: load the page again."); },
  bcPage: {
    startFailed, gameStarts, gameEnded, showText, sound, toggleFullscreen, leaveGame, withText,
    toggleMute: () => setMuted(!muted),
    nextGame: () => new Promise((resolve) => { nextGame = resolve; }),
    stats,
  },
};

window.addEventListener("error", (event) => {
  if (hostRunning) return;
  const message = String(event.message);
  if (message.includes("bible-circuit.data")) missingFile("bible-circuit.data", message.replace(/^.*Error: /, ""));
});

if (location.protocol === "file:") {
  startFailed("This page cannot run from a file: serve its folder (./play --web does) and open it at http://localhost:8000/.");
} else if (typeof WebAssembly !== "object" || !window.fetch) {
  startFailed("This browser cannot run the game: open it in a browser of today.");
} else {
  // The program, once the page's other scripts have run.
  document.addEventListener("DOMContentLoaded", () => {
    const program = document.createElement("script");
    program.src = "bible-circuit.js";
    program.onerror = () => missingFile("bible-circuit.js", "not found");
    document.body.append(program);
  });
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("service-worker.js", {updateViaCache: "none"}).catch(() => {});
  }
}
// The game has the focus from the start, for a keyboard; a touchscreen's
// player taps what they want.
if (!touchscreen) canvas.focus();
})();
