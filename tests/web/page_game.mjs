// A game of a key script played in the page in headless Chromium on virtual
// time, for the page's tests: its trace lines, what the page says on the
// console, and the native headless run of the same script to hold it
// against.
import {spawnSync} from "node:child_process";
import {mkdirSync, readFileSync} from "node:fs";
import {join} from "node:path";

import {domKeyEvent} from "./dom_key_events.mjs";
import {kIdle, openPage} from "./page_browser.mjs";

// Trace lines without their times: "roll 3".
export const eventsOf = (lines) =>
  lines.filter((line) => /^\d+\.\d{3} /.test(line)).map((line) => line.slice(line.indexOf(" ") + 1));

export function readScript(text) {
  const commands = [];
  for (const line of text.split("\n")) {
    const trimmed = line.trim();
    if (trimmed === "" || trimmed.startsWith("#")) continue;
    const blank = line.indexOf(" ");
    commands.push({word: blank < 0 ? line : line.slice(0, blank), argument: blank < 0 ? "" : line.slice(blank + 1)});
  }
  return commands;
}

// The native headless run of a script: its trace lines.  A script that ends
// while the game waits for a key is one that stops the game midway.
export function runNative(program, dataDir, scriptPath, timeOfDay, work, {midway = false} = {}) {
  const trace = join(work, "native.trace");
  const snaps = join(work, "native-snaps");
  mkdirSync(snaps, {recursive: true});
  const run = spawnSync(program, ["--headless", "--script", scriptPath, "--time-of-day", timeOfDay, "--trace", trace,
                                  "--snap-dir", snaps, "--data-dir", dataDir], {encoding: "utf8"});
  if (run.status !== (midway ? 3 : 0)) throw new Error(`the native run ended with ${run.status}: ${run.stderr}`);
  return readFileSync(trace, "utf8").split("\n");
}

// The records of a question file as the game reads them, by the native
// program's question check: [{question, right, wrong: [a, b]}], from 1.
export function questionRecords(program, dataDir, path) {
  const run = spawnSync(program, ["--check-questions", path, "--data-dir", dataDir], {encoding: "utf8"});
  const records = [undefined];
  const lines = run.stdout.split("\n");
  for (let i = 0; i < lines.length; ++i) {
    const heading = /^\d+\. (.*)   \(line \d+\)$/.exec(lines[i]);
    if (!heading) continue;
    const field = (at) => lines[at].replace(/^ {3}(right|wrong): /, "");
    records.push({question: heading[1], right: field(i + 1), wrong: [field(i + 2), field(i + 3)]});
  }
  return records;
}

// A tab with the page loaded to the game's first wait.  `device`: {width,
// height, touch} emulates a phone or tablet.  The page's console lines and
// exceptions are collected.
export async function openGame(browser, url, device = undefined) {
  const tab = await openPage(browser);
  tab.console = [];
  tab.exceptions = [];
  browser.on("Runtime.consoleAPICalled", (params, from) => {
    if (from === tab.sessionId) tab.console.push({type: params.type, text: params.args.map((a) => a.value ?? a.description).join(" ")});
  });
  browser.on("Runtime.exceptionThrown", (params, from) => {
    if (from === tab.sessionId) tab.exceptions.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
  });
  if (device) {
    await tab.page("Emulation.setDeviceMetricsOverride",
                   {width: device.width, height: device.height, deviceScaleFactor: 2, mobile: !!device.touch});
    if (device.touch) await tab.page("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
  }
  // Virtual time runs in steps of 10 ms while the page loads, and stands
  // still from the game's first wait on, but where the script lets it pass.
  await tab.page("Page.navigate", {url});
  // A program that breaks before its first wait never gets there: 30 s of
  // the page's time is far beyond any start.
  for (let steps = 0; ; ++steps) {
    if (steps === 3000) {
      throw new Error(`the game has not reached its first wait 30 s after the page opened: ${
        [...tab.exceptions, ...tab.console.map((line) => line.text)].slice(-6).join("; ")}`);
    }
    const expired = browser.once("Emulation.virtualTimeBudgetExpired");
    await tab.page("Emulation.setVirtualTimePolicy", {policy: "pauseIfNetworkFetchesPending", budget: 10});
    await expired;
    if (await tab.evaluate("!!(window.Module && (Module.bcSuspended || Module.bcEnded))")) break;
  }
  tab.traceLines = () => tab.console.filter((line) => line.type === "log").map((line) => line.text);
  tab.idle = () => tab.evaluate(kIdle);
  tab.passTime = async (seconds) => {
    const expired = browser.once("Emulation.virtualTimeBudgetExpired");
    await tab.page("Emulation.setVirtualTimePolicy", {policy: "advance", budget: seconds * 1000});
    await expired;
    await tab.idle();
  };
  tab.pressKey = async (name) => {
    for (const type of ["keyDown", "keyUp"]) await tab.page("Input.dispatchKeyEvent", {type, ...domKeyEvent(name)});
  };
  // A tap at the middle of the element that `selector` finds; resolves when
  // the game has taken the key it gives.  Under virtual time a touch is
  // taken only at a frame, which comes only while time runs: time runs in
  // steps until the key is taken (a player's finger takes time too).
  tab.tap = async (selector) => {
    const box = await tab.evaluate(`(() => {
      const element = document.querySelector(${JSON.stringify(selector)});
      if (!element) return null;
      const box = element.getBoundingClientRect();
      return {x: box.x + box.width / 2, y: box.y + box.height / 2};
    })()`);
    if (!box) throw new Error(`the page has no ${selector} to tap`);
    const keysTaken = () => tab.traceLines().filter((line) => / key /.test(line)).length;
    const before = keysTaken();
    tab.page("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [box]});
    tab.page("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    for (let steps = 0; keysTaken() === before; ++steps) {
      if (steps === 2000) throw new Error(`a tap on ${selector} gave the game no key`);
      const expired = browser.once("Emulation.virtualTimeBudgetExpired");
      await tab.page("Emulation.setVirtualTimePolicy", {policy: "advance", budget: 20});
      await expired;
    }
    await tab.idle();
  };
  // The screen's text as the page gives it to screen readers.
  tab.spokenRows = () => tab.evaluate(
    "[...document.getElementById('screen-text').children].map((row) => row.textContent).filter((row) => row !== '')");
  // Lets time pass until the game has ended, for at most `seconds`.
  tab.gameEnded = async (seconds = 30) => {
    for (let left = seconds; !(await tab.evaluate("!!Module.bcEnded")); --left) {
      if (left === 0) throw new Error(`the game has not ended ${seconds} s after the script: ${tab.traceLines().slice(-6).join(", ")}`);
      await tab.passTime(1);
    }
  };
  return tab;
}

// Plays the script's commands in the tab: `key NAME` and `type TEXT` through
// `input` (an async function of the word and its argument), `wait` as
// virtual time.  After each command, `each(tab)` may look at the page.
export async function playScript(tab, commands, input, each = async () => {}) {
  for (const {word, argument} of commands) {
    if (word === "key" || word === "type") {
      await input(word, argument);
    } else if (word === "wait") {
      await tab.passTime(Number(argument));
    } else if (word !== "snap") {
      throw new Error(`the page's tests cannot play the script line "${word} ${argument}"`);
    }
    await each(tab);
  }
}

// Lines (events, or trace lines with their times) equal, one by one.
export function compareEvents(native, page) {
  const length = Math.max(native.length, page.length);
  for (let i = 0; i < length; ++i) {
    if (native[i] !== page[i]) {
      return `event ${i + 1} is "${page[i] ?? "(none)"}" where the native run has "${native[i] ?? "(none)"}"`;
    }
  }
  return "";
}
