// The page's start in headless Chromium, in real time: keys made while the
// program loads are held for the game and a progress bar shows meanwhile;
// every failure to start (a missing file, a bad time of day in the address,
// the page opened as a file) says why in one sentence on the page; and
// after one visit the page reloads and reaches its first prompt with the
// server gone.
//
//   node page_start_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY
import {resolve} from "node:path";

import {domKeyEvent} from "./dom_key_events.mjs";
import {kIdle, openPage, runPageTest, servePage} from "./page_browser.mjs";

const [pageDir, , , timeOfDay] = process.argv.slice(2);
if (!timeOfDay) {
  console.error("usage: node page_start_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY");
  process.exit(2);
}

const address = (server, query = "") => `http://127.0.0.1:${server.address().port}/?trace&mute${query}`;
const within = (promise, ms, what) =>
  Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error(`${what} took over ${ms} ms`)), ms))]);

async function open(browser, url) {
  const tab = await openPage(browser);
  tab.trace = [];
  browser.on("Runtime.consoleAPICalled", (params, from) => {
    if (from === tab.sessionId && params.type === "log") tab.trace.push(String(params.args[0]?.value));
  });
  const loaded = browser.once("Page.domContentEventFired");
  await tab.page("Page.navigate", {url});
  await loaded;
  return tab;
}

// The sentence the page shows when it cannot start.
async function failure(tab) {
  for (let i = 0; i < 200; ++i) {
    const text = await tab.evaluate("!document.getElementById('failure').hidden && document.getElementById('failure').textContent");
    if (text) return text;
    await new Promise((done) => setTimeout(done, 25));
  }
  return "(none)";
}

await runPageTest("bc-page-start-", "the page's start", async ({browser, serve, results}) => {
  const check = (what, failure) => results.push({what, failure});
  const slow = await serve(pageDir, {delays: {"bible-circuit.wasm": 800}});
  const held = await open(browser, address(slow, `&time-of-day=${timeOfDay}`));
  const loading = await held.evaluate("!document.getElementById('loading').hidden && !!document.getElementById('progress')");
  for (const name of ["Enter", "A", "n", "n"]) {
    for (const type of ["keyDown", "keyUp"]) await held.page("Input.dispatchKeyEvent", {type, ...domKeyEvent(name)});
  }
  await within(held.evaluate(kIdle), 10000, "the start");
  await new Promise((done) => setTimeout(done, 100));
  const events = held.trace.map((line) => line.slice(line.indexOf(" ") + 1));
  const keys = events.filter((event) => event.startsWith("key ")).join(", ");
  const typed = await held.evaluate("document.getElementById('screen-text').textContent");
  check("a progress bar while the program loads", loading ? "" : "no progress bar showed");
  check("keys made while the program loads reach the game",
        keys === "key Enter, key A, key n, key n" && events.includes("screen graphics") && typed.includes("Ann")
          ? "" : `the game took ${events.join(", ")} and shows "${typed}"`);

  for (const [what, server, query, expected] of [
    ["a missing data file", await serve(pageDir, {missing: ["bible-circuit.data"]}), "",
     "The game's file bible-circuit.data could not be loaded"],
    ["a missing program", await serve(pageDir, {missing: ["bible-circuit.wasm"]}), "",
     "The game's file bible-circuit.wasm could not be loaded (HTTP 404)"],
    ["a bad time of day in the address", await serve(pageDir), "&time-of-day=25:00",
     "The address's time-of-day=25:00 is no time of day"],
  ]) {
    const said = await failure(await open(browser, address(server, query)));
    check(`the page on ${what}`, said.startsWith(expected) && said.split(". ").length === 1 ? "" : `it says "${said}"`);
  }
  const fromFile = await failure(await open(browser, `file://${resolve(pageDir)}/index.html`));
  check("the page opened as a file", fromFile.startsWith("This page cannot run from a file: serve its folder")
        ? "" : `it says "${fromFile}"`);

  // Offline: a first visit keeps the files; with the server gone a reload plays.
  const online = await servePage(pageDir);
  const tab = await open(browser, address(online, `&time-of-day=${timeOfDay}`));
  await within(tab.evaluate(kIdle), 10000, "the first visit");
  const cached = await within(tab.evaluate(`navigator.serviceWorker.ready.then(async () => {
    for (let i = 0; i < 100; ++i) {
      const names = await caches.keys();
      const cache = names.find((name) => name.startsWith("bible-circuit-"));
      if (cache && (await (await caches.open(cache)).keys()).length >= 11) return cache;
      await new Promise((done) => setTimeout(done, 50));
    }
    return "";
  })`), 10000, "keeping the page's files");
  check("the first visit keeps the page's files", cached ? "" : "no cache holds them");
  online.closeAllConnections();
  await new Promise((done) => online.close(done));
  const reloaded = browser.once("Page.domContentEventFired");
  await tab.page("Page.reload", {ignoreCache: false});
  await reloaded;
  await within(tab.evaluate(kIdle), 10000, "the reload offline");
  const prompt = await tab.evaluate("document.getElementById('screen-text').textContent");
  check("a reload with the server gone reaches the first prompt",
        prompt.includes("What question file do you want") ? "" : `the screen says "${prompt}"`);
});
