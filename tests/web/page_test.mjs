// The page in headless Chromium, on virtual time, against the native
// headless program: one key script played by both, the page with real key
// events.  The page's trace events must equal the native run's, and at
// every "snap" of the script the page's picture must equal the native
// snapshot, pixel for pixel.
//
//   node page_test.mjs PAGE_DIR PROGRAM DATA_DIR SCRIPT TIME_OF_DAY
//
// Chromium is $BC_CHROMIUM or "chromium" on the PATH.  Every file the test
// writes (the native run's, the browser's profile) is in a temporary folder
// of its own, removed at the end.
import {spawnSync} from "node:child_process";
import {mkdtempSync, mkdirSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import {domKeyEvent} from "./dom_key_events.mjs";
import {kIdle, openPage, servePage, startBrowser} from "./page_browser.mjs";
import {readPng} from "./png_reader.mjs";

const [pageDir, program, dataDir, scriptPath, timeOfDay] = process.argv.slice(2);
if (!timeOfDay) {
  console.error("usage: node page_test.mjs PAGE_DIR PROGRAM DATA_DIR SCRIPT TIME_OF_DAY");
  process.exit(2);
}

// Trace lines without their times: "roll 3".
const eventsOf = (lines) => lines.filter((line) => /^\d+\.\d{3} /.test(line)).map((line) => line.slice(line.indexOf(" ") + 1));

function runNative(work) {
  const snapDir = join(work, "native");
  mkdirSync(snapDir);
  const trace = join(work, "native.trace");
  const run = spawnSync(program, ["--headless", "--script", scriptPath, "--time-of-day", timeOfDay, "--trace", trace,
                                  "--snap-dir", snapDir, "--data-dir", dataDir], {encoding: "utf8"});
  if (run.status !== 0) throw new Error(`the native run ended with ${run.status}: ${run.stderr}`);
  return {snapDir, events: eventsOf(readFileSync(trace, "utf8").split("\n"))};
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

async function playInPage(browser, url, commands, nativeSnaps, results) {
  const {sessionId, page, evaluate} = await openPage(browser);
  const traceLines = [];
  browser.on("Runtime.consoleAPICalled", (params, from) => {
    if (from === sessionId && params.args[0]) traceLines.push(String(params.args[0].value));
  });
  // Virtual time runs in steps of 10 ms while the page loads, and stands
  // still from the game's first wait on, but where the script lets it pass.
  await page("Page.navigate", {url});
  for (;;) {
    const expired = browser.once("Emulation.virtualTimeBudgetExpired");
    await page("Emulation.setVirtualTimePolicy", {policy: "pauseIfNetworkFetchesPending", budget: 10});
    await expired;
    if (await evaluate("!!(window.Module && (Module.bcSuspended || Module.bcEnded))")) break;
  }

  for (const {word, argument} of commands) {
    if (word === "key" || word === "type") {
      for (const name of word === "key" ? [argument] : [...argument]) {
        for (const type of ["keyDown", "keyUp"]) await page("Input.dispatchKeyEvent", {type, ...domKeyEvent(name)});
        await evaluate(kIdle);
      }
    } else if (word === "wait") {
      const expired = browser.once("Emulation.virtualTimeBudgetExpired");
      await page("Emulation.setVirtualTimePolicy", {policy: "advance", budget: Number(argument) * 1000});
      await expired;
      await evaluate(kIdle);
    } else if (word === "snap") {
      const shown = await evaluate(`(() => {
        const at = Module._bc_page_snapshot() >> 2;
        return Array.from(HEAPU32.subarray(at, at + 2 + HEAPU32[at] * HEAPU32[at + 1]));
      })()`);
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
  await evaluate(`new Promise((resolve) => Module.bcEnded ? resolve() : (Module.onGameEnd = resolve))`);
  return eventsOf(traceLines);
}

function compareEvents(native, page) {
  const length = Math.max(native.length, page.length);
  for (let i = 0; i < length; ++i) {
    if (native[i] !== page[i]) {
      return `event ${i + 1} is "${page[i] ?? "(none)"}" where the native run has "${native[i] ?? "(none)"}"`;
    }
  }
  return "";
}

const work = mkdtempSync(join(tmpdir(), "bc-page-"));
const results = [];
let server;
let browser;
try {
  const native = runNative(work);
  server = await servePage(pageDir);
  browser = startBrowser(work);
  const url = `http://127.0.0.1:${server.address().port}/?trace&mute&time-of-day=${timeOfDay}`;
  const pageEvents = await playInPage(browser, url, readScript(), native.snapDir, results);
  results.unshift({what: `the trace's ${native.events.length} events`, failure: compareEvents(native.events, pageEvents)});
} catch (error) {
  results.push({what: "the page's game", failure: `${error.message}${browser ? "\n" + browser.errors() : ""}`});
} finally {
  await browser?.close();
  server?.close();
  rmSync(work, {recursive: true, force: true});
}
for (const {what, failure} of results) console.log(failure ? `FAILED ${what}: ${failure}` : `ok ${what}`);
const failed = results.filter((r) => r.failure).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
