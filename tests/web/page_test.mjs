// The page in headless Chromium, on virtual time, against the native
// headless program, with real key events:
// - one key script played by both: the page's trace events must equal the
//   native run's, and at every "snap" of the script the page's picture must
//   equal the native snapshot, pixel for pixel;
// - the page's recording of that game, taken from the page's own control,
//   replayed by the native program: its trace must equal the page's line
//   for line, times included;
// - after a reload the page offers that recording as the last game's;
// - a game on a question file given to the page: its recording names the
//   file, the page offers the file beside it, and the native replay with
//   that file on drive C: has the page's trace (without it, another).
//
//   node page_test.mjs PAGE_DIR PROGRAM DATA_DIR SCRIPT TIME_OF_DAY [KEEP_DIR]
//
// With KEEP_DIR, the first game's recording and the page's trace of it are
// left there as page-game.keys and page-game.trace.  Chromium is
// $BC_CHROMIUM or "chromium" on the PATH.  Every other file the test writes
// (the native runs', the downloads, the browser's profile) is in a
// temporary folder of its own, removed at the end.
import {spawnSync} from "node:child_process";
import {copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync} from "node:fs";
import {join, resolve} from "node:path";

import {domKeyEvent} from "./dom_key_events.mjs";
import {kIdle, openPage, runPageTest} from "./page_browser.mjs";
import {readPng} from "./png_reader.mjs";

const [pageDir, program, dataDir, scriptPath, timeOfDay, keepDir] = process.argv.slice(2);
if (!timeOfDay) {
  console.error("usage: node page_test.mjs PAGE_DIR PROGRAM DATA_DIR SCRIPT TIME_OF_DAY [KEEP_DIR]");
  process.exit(2);
}

// The player's own question file of the third game: one the game ships, under the page's name for it.
const kQuestionFile = join(dataDir, "OLDTEST.TQZ");

const traceLinesOf = (text) => text.split("\n").filter((line) => /^\d+\.\d{3} /.test(line));
// Trace lines without their times: "roll 3".
const eventsOf = (lines) => lines.map((line) => line.slice(line.indexOf(" ") + 1));

// The first line where two lists differ, or "" when they are equal.
function compareLines(what, expected, actual) {
  const length = Math.max(expected.length, actual.length);
  for (let i = 0; i < length; ++i) {
    if (expected[i] !== actual[i]) {
      return `${what} ${i + 1} is "${actual[i] ?? "(none)"}" where the native run has "${expected[i] ?? "(none)"}"`;
    }
  }
  return "";
}

// A native headless run that ends with `expectedStatus` (any when null); its trace lines.
function runNative(work, name, argumentList, expectedStatus) {
  const trace = join(work, `${name}.trace`);
  const run = spawnSync(program, ["--headless", ...argumentList, "--trace", trace, "--data-dir", dataDir],
                        {encoding: "utf8"});
  if (expectedStatus !== null && run.status !== expectedStatus) {
    throw new Error(`the native run ${name} ended with ${run.status}, not ${expectedStatus}: ${run.stderr}`);
  }
  return traceLinesOf(readFileSync(trace, "utf8"));
}

function readScript() {
  const commands = [];
  for (const line of readFileSync(scriptPath, "utf8").split("\n")) {
    const trimmed = line.trim();
    if (trimmed === "" || trimmed.startsWith("#")) continue;
    const blank = line.indexOf(" ");
    commands.push({word: blank < 0 ? line : line.slice(0, blank), argument: blank < 0 ? "" : line.slice(blank + 1)});
  }
  return commands;
}

class PageGame {
  constructor(browser, tab, work) {
    Object.assign(this, {browser, work, ...tab});
    this.traceLines = [];
    this.downloads = 0;
    browser.on("Runtime.consoleAPICalled", (params, from) => {
      if (from === this.sessionId && params.args[0]) this.traceLines.push(String(params.args[0].value));
    });
  }

  // Virtual time runs in steps of 10 ms while the page loads, and stands
  // still from the game's first wait on, but where the game lets it pass.
  async load(url) {
    this.traceLines = [];
    await this.page("Page.navigate", {url});
    for (;;) {
      const expired = this.browser.once("Emulation.virtualTimeBudgetExpired");
      await this.page("Emulation.setVirtualTimePolicy", {policy: "pauseIfNetworkFetchesPending", budget: 10});
      await expired;
      if (await this.evaluate("!!(window.Module && (Module.bcSuspended || Module.bcEnded))")) break;
    }
  }

  async press(name) {
    for (const type of ["keyDown", "keyUp"]) await this.page("Input.dispatchKeyEvent", {type, ...domKeyEvent(name)});
    await this.evaluate(kIdle);
  }

  async type(text) {
    for (const character of text) await this.press(character);
  }

  async wait(seconds) {
    const expired = this.browser.once("Emulation.virtualTimeBudgetExpired");
    await this.page("Emulation.setVirtualTimePolicy", {policy: "advance", budget: seconds * 1000});
    await expired;
    await this.evaluate(kIdle);
  }

  // The picture as the page shows it: width, height, then 0xRRGGBB pixels.
  picture() {
    return this.evaluate(`(() => {
      const at = Module._bc_page_snapshot() >> 2;
      return Array.from(HEAPU32.subarray(at, at + 2 + HEAPU32[at] * HEAPU32[at + 1]));
    })()`);
  }

  ended() {
    return this.evaluate(`new Promise((resolve) => Module.bcEnded ? resolve() : (Module.onGameEnd = resolve))`);
  }

  // Whether the page offers the link of that id.
  offers(id) {
    return this.evaluate(`!document.getElementById(${JSON.stringify(id)}).hidden`);
  }

  // Saves what the page's link of that id offers; returns the saved file's path.
  async save(id) {
    const folder = join(this.work, `download-${++this.downloads}`);
    mkdirSync(folder);
    await this.browser.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: folder, eventsEnabled: true});
    const begun = this.browser.once("Browser.downloadWillBegin");
    const states = new Map();  // the downloads' latest states, by guid
    let looked = () => {};
    const listener = ({guid, state}) => {
      states.set(guid, state);
      looked();
    };
    this.browser.on("Browser.downloadProgress", listener);
    // A click, as a person makes it: the browser lets a page save a file
    // without asking only at a person's gesture.  The links are in the
    // page's menu.
    await this.evaluate("document.getElementById('menu').open || document.getElementById('menu').showModal()");
    const {x, y} = await this.evaluate(`(() => {
      document.getElementById(${JSON.stringify(id)}).scrollIntoView({block: "center"});
      const box = document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();
      return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    })()`);
    for (const type of ["mousePressed", "mouseReleased"]) {
      await this.page("Input.dispatchMouseEvent", {type, x, y, button: "left", clickCount: 1});
    }
    const {guid, suggestedFilename} = await begun;
    await new Promise((resolve) => {
      looked = () => states.has(guid) && states.get(guid) !== "inProgress" && resolve();
      looked();
    });
    this.browser.off("Browser.downloadProgress", listener);
    await this.evaluate("document.getElementById('menu').close(); document.getElementById('screen').focus()");
    if (states.get(guid) !== "completed") throw new Error(`the download of ${id} ended ${states.get(guid)}`);
    return join(folder, suggestedFilename);
  }
}

// The script's game in the page, its pictures compared at every snap.
async function playScript(game, nativeSnaps, results) {
  for (const {word, argument} of readScript()) {
    if (word === "key") {
      await game.press(argument);
    } else if (word === "type") {
      await game.type(argument);
    } else if (word === "wait") {
      await game.wait(Number(argument));
    } else if (word === "snap") {
      const shown = await game.picture();
      const expected = readPng(join(nativeSnaps, `${argument}.png`));
      const [width, height] = shown;
      let difference = "";
      if (width !== expected.width || height !== expected.height) {
        difference = `${width}x${height} where the native snapshot is ${expected.width}x${expected.height}`;
      } else {
        const at = expected.pixels.findIndex((pixel, i) => pixel !== shown[2 + i]);
        if (at >= 0) difference = `pixel (${at % width}, ${Math.floor(at / width)}) differs`;
      }
      results.push({what: `the picture at snap ${argument}`, failure: difference});
    } else {
      throw new Error(`the page test cannot play the script line "${word} ${argument}"`);
    }
  }
  await game.ended();
}

// The script's game: the same events as the native run of the script, and
// a recording whose native replay has the page's trace, times included.
async function scriptGame(game, url, work, results) {
  const nativeSnaps = join(work, "native-snaps");
  mkdirSync(nativeSnaps);
  const native = runNative(work, "script", ["--script", scriptPath, "--time-of-day", timeOfDay, "--snap-dir", nativeSnaps], 0);
  await game.load(url);
  results.push({what: "no keys offered before the game's first key",
                failure: (await game.offers("keys-this-game")) ? "the page offers them" : ""});
  await playScript(game, nativeSnaps, results);
  const pageTrace = game.traceLines;
  results.unshift({what: `the trace's ${native.length} events`,
                   failure: compareLines("event", eventsOf(native), eventsOf(pageTrace))});

  const recording = await game.save("keys-this-game");
  const replayed = runNative(work, "replay", ["--script", recording], 0);
  results.push({what: `the native replay of the page's recording: its ${pageTrace.length} trace lines, times included`,
                failure: compareLines("line", replayed, pageTrace)});
  if (keepDir) {
    copyFileSync(recording, join(keepDir, "page-game.keys"));
    writeFileSync(join(keepDir, "page-game.trace"), pageTrace.join("\n") + "\n");
  }
  return readFileSync(recording, "utf8");
}

// After a reload: the game before offered as the last game, not as this one.
async function reloadedGame(game, url, before, results) {
  await game.load(url);
  let failure = "";
  if (await game.offers("keys-this-game")) failure = "the page offers keys of this game before its first key";
  else if (!(await game.offers("keys-last-game"))) failure = "the page offers no keys of the last game";
  else if (readFileSync(await game.save("keys-last-game"), "utf8") !== before) failure = "they are another game's";
  results.push({what: "after a reload, the keys of the game before", failure});
}

// A game on the player's own question file (the page is already loaded):
// the first prompt takes it and its count, two players, then the board.
async function ownQuestionsGame(game, work, results) {
  // The page reads the file in a task of its own, once it is chosen.
  await game.evaluate(`void (window.bcQuestionsGiven = new Promise((resolve) => {
    const given = gameKeys.questionFileGiven;
    gameKeys.questionFileGiven = (...file) => resolve(given(...file));
  }))`);
  const {root} = await game.page("DOM.getDocument");
  const {nodeId} = await game.page("DOM.querySelector", {nodeId: root.nodeId, selector: "#question-file"});
  await game.page("DOM.setFileInputFiles", {nodeId, files: [resolve(kQuestionFile)]});
  await game.evaluate("bcQuestionsGiven");
  // The page shows what became of the file in its menu; the game takes the keys again.
  await game.evaluate("document.getElementById('menu').close(); document.getElementById('screen').focus()");
  for (const entry of ["C:\\MY.TQZ", "50"]) {
    await game.type(entry);
    await game.press("Enter");
    await game.wait(1);
  }
  for (const [name, figure] of [["Ann", "3"], ["Ben", "7"]]) {
    await game.type(name);
    await game.press("Enter");
    await game.wait(1);
    await game.press(figure);
    await game.wait(1);
  }
  await game.wait(2);
  const pageTrace = game.traceLines;

  const recording = await game.save("keys-this-game");
  const firstLine = readFileSync(recording, "utf8").split("\n")[0];
  results.push({what: "the recording's comment names the question file",
                failure: firstLine.includes("C:\\MY.TQZ") ? "" : `its first line is "${firstLine}"`});
  let failure = "";
  if (!(await game.offers("questions-this-game"))) {
    failure = "the page offers no question file";
  } else {
    const saved = await game.save("questions-this-game");
    if (!saved.endsWith("/MY.TQZ")) failure = `it is saved as ${saved}`;
    else if (!readFileSync(saved).equals(readFileSync(kQuestionFile))) failure = "its bytes are not the given file's";
    else {
      // The replay runs out of keys at the board's key wait: its last line is "exit 3".
      const replayed = runNative(work, "own-questions", ["--script", recording, "--drive-c", join(saved, "..")], 3);
      failure = compareLines("line", replayed.slice(0, -1), pageTrace);
      const without = runNative(work, "without-questions", ["--script", recording, "--drive-c", work], null);
      if (!failure && compareLines("line", without.slice(0, -1), pageTrace) === "") {
        failure = "the replay without the question file has the same trace";
      }
    }
  }
  results.push({what: "the question file offered beside the recording, which replays with it", failure});
}

// A page that stops coming to its waits would leave the test waiting: it
// fails instead, long after any machine would have played the games.
const kLongestSeconds = 300;

await runPageTest("bc-page-", "the page's games", async ({browser, serve, work, results}) => {
  if (keepDir && !existsSync(keepDir)) throw new Error(`there is no folder ${keepDir}`);
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/?trace&mute&time-of-day=${timeOfDay}`;
  const game = new PageGame(browser, await openPage(browser), work);
  const games = async () => {
    const recording = await scriptGame(game, url, work, results);
    await reloadedGame(game, url, recording, results);
    await ownQuestionsGame(game, work, results);
  };
  let watchdog;
  try {
    await Promise.race([games(), new Promise((_, reject) => {
      watchdog = setTimeout(() => reject(new Error(`the games did not end within ${kLongestSeconds} s`)),
                            kLongestSeconds * 1000);
    })]);
  } finally {
    clearTimeout(watchdog);
  }
});
