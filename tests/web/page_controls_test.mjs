// The page by keyboard alone and after a game's end, in headless Chromium
// with real key events: from page load F6 leaves the game for the page's
// controls, Tab walks them (each with a focus ring) and back to the game,
// the menu opens on the question file's picker; the line editor's Tab still
// writes blanks while the game has the focus; the zoom keys reach the
// browser; Alt+M turns the sound off and on.  After the end keys, clicks and
// resizes raise nothing, and Play again starts a second game.
//
//   node page_controls_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY
import {writeFileSync} from "node:fs";
import {join} from "node:path";

import {eventsOf, openGame, runNative} from "./page_game.mjs";
import {runPageTest} from "./page_browser.mjs";
import {readPng} from "./png_reader.mjs";

const [pageDir, program, dataDir, timeOfDay] = process.argv.slice(2);
if (!timeOfDay) {
  console.error("usage: node page_controls_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY");
  process.exit(2);
}

const focused = (tab) => tab.evaluate("document.activeElement?.id || document.activeElement?.tagName");
// Whether the page's handlers kept the last key from the browser.
const kWatchKeys = "addEventListener('keydown', (event) => { window.lastKeyKept = event.defaultPrevented; })";

async function keyboardAlone(tab, results) {
  await tab.evaluate(kWatchKeys);
  const check = (what, failure) => results.push({what, failure});
  check("the game has the focus at page load", (await focused(tab)) === "screen" ? "" : `the focus is on ${await focused(tab)}`);

  await tab.pressKey("F6");
  check("F6 moves to the page's first control", (await focused(tab)) === "menu-button" ? "" : `the focus is on ${await focused(tab)}`);
  const ring = await tab.evaluate("getComputedStyle(document.activeElement).outlineStyle");
  check("a control with the focus shows a ring", ring !== "none" ? "" : "its outline is none");
  const walk = [];
  for (let i = 0; i < 6 && walk[walk.length - 1] !== "screen"; ++i) {
    await tab.pressKey("Tab");
    walk.push(await focused(tab));
  }
  const expected = ["sound-button", "keys-button", "fullscreen-button", "screen"];
  check("Tab walks the controls and comes back to the game",
        walk.join(" ") === expected.join(" ") ? "" : `Tab went ${walk.join(", ")}`);

  await tab.pressKey("F6");
  await tab.pressKey("Enter");
  check("Enter on the menu opens it on the question file's picker",
        (await focused(tab)) === "question-file" ? "" : `the focus is on ${await focused(tab)}`);
  await tab.pressKey("Esc");
  check("Esc closes the menu and gives the focus back",
        (await focused(tab)) === "menu-button" && !(await tab.evaluate("document.getElementById('menu').open"))
          ? "" : `the focus is on ${await focused(tab)}`);
  await tab.pressKey("Tab");
  await tab.pressKey("Tab");
  await tab.pressKey("Tab");
  await tab.pressKey("Tab");
  check("the game has the focus again", (await focused(tab)) === "screen" ? "" : `the focus is on ${await focused(tab)}`);

  await tab.pressKey("Tab");
  await tab.idle();
  check("the line editor's Tab is the game's", (await tab.evaluate("window.lastKeyKept")) &&
        (await focused(tab)) === "screen" ? "" : `the browser took it, and the focus is on ${await focused(tab)}`);
  await tab.pressKey("x");
  await tab.idle();
}

// Alt+M and the zoom keys, last: the browser may take the focus for its
// zoom or its sound.
async function zoomKeys(tab, results) {
  await tab.evaluate(kWatchKeys);
  const check = (what, failure) => results.push({what, failure});
  const keysBefore = eventsOf(tab.traceLines()).length;
  for (const zoom of ["Ctrl+=", "Ctrl+-", "Ctrl+0"]) {
    await tab.pressKey(zoom);
    check(`${zoom} reaches the browser`, (await tab.evaluate("window.lastKeyKept")) ? "the page kept it" : "");
  }
  check("the zoom keys reach no game", eventsOf(tab.traceLines()).length === keysBefore ? "" : "the trace took a key");
  const muteState = () => tab.evaluate("document.getElementById('sound-button').getAttribute('aria-pressed')");
  const first = await muteState();
  await tab.evaluate("document.getElementById('screen').focus()");
  await tab.pressKey("Alt+M");
  const toggled = await muteState();
  await tab.evaluate("document.getElementById('screen').focus()");
  await tab.pressKey("Alt+M");
  const again = await muteState();
  check("Alt+M turns the sound off and on", toggled !== first && again === first ? "" : `the mute button went ${first}, ${toggled}, ${again}`);


}

// The page's picture against the native snapshot of the same keys.
async function samePicture(tab, work, keysScript) {
  const script = join(work, "tab.script");
  writeFileSync(script, keysScript);
  runNative(program, dataDir, script, timeOfDay, work, {midway: true});
  const expected = readPng(join(work, "native-snaps", "line.png"));
  const shown = await tab.evaluate(`(() => {
    const at = Module._bc_page_snapshot() >> 2;
    return Array.from(HEAPU32.subarray(at, at + 2 + HEAPU32[at] * HEAPU32[at + 1]));
  })()`);
  if (shown[0] !== expected.width || shown[1] !== expected.height) return "the picture's size differs";
  const at = expected.pixels.findIndex((pixel, i) => pixel !== shown[2 + i]);
  return at < 0 ? "" : `pixel (${at % expected.width}, ${Math.floor(at / expected.width)}) differs`;
}

async function afterTheEnd(tab, browser, results) {
  const key = async (name) => { await tab.pressKey(name); await tab.idle(); };
  for (const name of ["Esc", "Enter"]) await key(name);
  for (const c of "Ann") await key(c);
  await key("Enter");
  await tab.passTime(2);
  await key("3");
  for (const c of "Ben") await key(c);
  await key("Enter");
  await tab.passTime(2);
  await key("7");
  await tab.passTime(1);
  await key("Esc");
  await tab.passTime(2);
  await key("x");
  await tab.gameEnded();
  const over = await tab.evaluate("!document.getElementById('game-over').hidden && document.getElementById('game-over-text').textContent");
  results.push({what: "the page says the game is over", failure: over === "The game is over." ? "" : `it says ${over}`});
  results.push({what: "Play again has the focus at the end", failure: (await focused(tab)) === "play-again" ? "" : `${await focused(tab)} has it`});

  const exceptionsBefore = tab.exceptions.length;
  await tab.evaluate("document.getElementById('screen').focus()");
  for (const name of ["a", "Enter", "F1", "Esc", "Tab", "Alt+X", "Ctrl+C"]) await tab.pressKey(name);
  for (const type of ["mousePressed", "mouseReleased"]) {
    await tab.page("Input.dispatchMouseEvent", {type, x: 200, y: 200, button: "left", clickCount: 1});
  }
  for (const [width, height] of [[500, 400], [1000, 700], [390, 844]]) {
    await tab.page("Emulation.setDeviceMetricsOverride", {width, height, deviceScaleFactor: 1, mobile: false});
    await tab.passTime(0.1);
  }
  await tab.evaluate("document.getElementById('keys').firstElementChild.click()");
  const raised = [...tab.exceptions.slice(exceptionsBefore), ...tab.console.filter((l) => l.type === "error").map((l) => l.text)];
  results.push({what: "keys, clicks and resizes after the end", failure: raised.join("; ")});

  const linesBefore = tab.traceLines().length;
  await tab.evaluate("document.getElementById('play-again').focus()");
  await tab.pressKey("Enter");
  await tab.idle();
  await tab.evaluate("document.getElementById('screen').focus()");
  await key("Enter");
  const second = tab.traceLines().slice(linesBefore).map((line) => line.slice(line.indexOf(" ") + 1));
  results.push({what: "Play again starts a second game at its first prompt",
                failure: second.join(",").startsWith("key Enter,screen graphics") ? "" : `after Play again the trace has ${second.join(", ")}`});
}

await runPageTest("bc-page-controls-", "the page by keyboard", async ({browser, serve, work, results}) => {
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/?trace&mute&time-of-day=${timeOfDay}`;
  const tab = await openGame(browser, url, {width: 1024, height: 768});
  await keyboardAlone(tab, results);
  results.push({what: "the line editor's Tab writes blanks up to the next tab column",
                failure: await samePicture(tab, work, "key Tab\ntype x\nsnap line\n")});
  await afterTheEnd(tab, browser, results);
  await zoomKeys(await openGame(browser, url, {width: 1024, height: 768}), results);
});
