// The page on touchscreens, in headless Chromium with touch emulated: a
// whole game played by taps alone on a 390x844 phone, to a win (the
// on-screen keys, the text field for the names; no key event reaches the
// page), whose trace, times included, must equal the native headless replay
// of the page's recording of it; at every question the screen reader's
// region must hold that question and its three answers after their
// letters, and the letter it gives the right answer must be judged right.
// Then the layout of a phone in portrait and landscape and of a tablet: the
// keys at least 44x44 CSS px, never over the picture, below it in portrait
// and beside it in landscape, and a small bar.
//
//   node page_touch_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY
import {writeFileSync} from "node:fs";
import {join} from "node:path";

import {compareEvents, eventsOf, openGame, questionRecords, runNative} from "./page_game.mjs";
import {runPageTest} from "./page_browser.mjs";

const [pageDir, program, dataDir, timeOfDay] = process.argv.slice(2);
if (!timeOfDay) {
  console.error("usage: node page_touch_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY");
  process.exit(2);
}
const collapse = (text) => text.replace(/\s+/g, " ").trim();

// At a question the region holds its text, and its three answers each
// after a letter: the letter of the right answer, or what is missing.
function rightLetter(rows, record) {
  const spoken = rows.map(collapse);
  if (!spoken.includes(collapse(record.question))) return {failure: `no row says "${record.question}"`};
  const letters = {};
  for (const row of spoken) {
    const answer = /^([ABC]) (.*)$/.exec(row);
    if (answer) letters[collapse(answer[2])] = answer[1];
  }
  for (const text of [record.right, ...record.wrong]) {
    if (!letters[collapse(text)]) return {failure: `no row gives the answer "${text}" after its letter`};
  }
  return {letter: letters[collapse(record.right)]};
}

// Plays one player to a win: every roll forward, every answer the one the
// region gives the right answer's letter.
async function playToAWin(tab, records, results) {
  let seen = 0;
  const newEvents = () => {
    const events = eventsOf(tab.traceLines());
    const fresh = events.slice(seen);
    seen = events.length;
    return fresh;
  };
  const tapKey = async (name) => {
    await tab.tap(`#keys button[aria-label="${name}"]`);
  };
  // The device's keyboard types into the focused text field.
  const typeLine = async (text) => {
    await tab.evaluate("document.getElementById('line').focus()");
    await tab.page("Input.insertText", {text});
    await tab.idle();
    await tapKey("Enter");
  };
  await tapKey("Enter");
  await tab.passTime(1);
  await typeLine("Ann");
  await tab.passTime(2);
  await tapKey("3");
  await typeLine("Ben");
  await tab.passTime(2);
  await tapKey("7");
  await tab.passTime(1);
  newEvents();
  for (let question = 1; question <= 150; ++question) {
    await tapKey("Space");
    await tab.passTime(2);
    let events = newEvents();
    if (events.some((event) => event.startsWith("roll "))) {
      await tapKey("1");
      await tab.passTime(2);
      events = newEvents();
    }
    let asked = events.map((event) => /^question (\d+)/.exec(event)).find(Boolean);
    // The final question's intro waits for a key of its own.
    for (let tries = 0; !asked && tries < 2; ++tries) {
      await tapKey("Space");
      await tab.passTime(2);
      asked = newEvents().map((event) => /^question (\d+)/.exec(event)).find(Boolean);
    }
    if (!asked) throw new Error(`no question came after turn ${question}'s keys`);
    const found = rightLetter(await tab.spokenRows(), records[Number(asked[1])]);
    results.push({what: `the screen reader's region at question ${question} (record ${asked[1]})`,
                  failure: found.failure ?? ""});
    if (found.failure) return;
    await tapKey(found.letter);
    const judged = newEvents().find((event) => event.startsWith("answer "));
    if (judged !== "answer right") {
      results.push({what: `the letter of question ${question}`, failure: `${found.letter} gave "${judged}"`});
      return;
    }
    await tab.passTime(4);
    if ((await tab.spokenRows()).some((row) => row.includes("W I N N E R"))) {
      await tapKey("Space");
      await tab.passTime(2);
      await tapKey("Enter");
      await tab.gameEnded();
      return;
    }
  }
  throw new Error("no win after 150 questions answered right");
}

// The layout at a size: what is wrong, or "".
async function checkLayout(tab, orientation) {
  return tab.evaluate(`(() => {
    const box = (element) => element.getBoundingClientRect();
    const name = (element) => element.getAttribute("aria-label") || element.id;
    const screen = box(document.getElementById("screen"));
    const bar = box(document.getElementById("bar"));
    if (document.getElementById("keypad").hidden) return "the keys are hidden on a touchscreen";
    if (bar.height > 56) return "the bar is " + bar.height + " px high";
    const pad = box(document.getElementById("keypad"));
    for (const key of document.querySelectorAll("#keys button, #line, #controls button")) {
      const k = box(key);
      if (k.width < 44 || k.height < 44) return name(key) + " is " + k.width + "x" + k.height + " px";
      if (k.right > innerWidth + 0.5 || k.bottom > innerHeight + 0.5) return name(key) + " is off the screen";
      if (k.left < screen.right && k.right > screen.left && k.top < screen.bottom && k.bottom > screen.top) {
        return name(key) + " covers the picture";
      }
    }
    const shaped = Math.abs(screen.width * 3 - screen.height * 4) <= 8;
    if (${JSON.stringify(orientation)} === "portrait") {
      if (Math.abs(screen.width - innerWidth) > 1) return "the picture is " + screen.width + " px wide of " + innerWidth;
      if (!shaped) return "the picture's box is " + screen.width + "x" + screen.height + ", not 4:3";
      if (pad.top < screen.bottom - 0.5) return "the keys are not below the picture";
    } else {
      if (pad.left < screen.right - 0.5) return "the keys are not beside the picture";
      // As high as the page allows, or as wide as the keys leave it.
      if (Math.abs(screen.height - (innerHeight - bar.height)) > 1) return "the picture is not as high as the page allows";
      if (!shaped && Math.abs(screen.right - pad.left) > 1) return "the picture leaves room beside it unused";
    }
    return "";
  })()`);
}

await runPageTest("bc-page-touch-", "the page on a touchscreen", async ({browser, serve, work, results}) => {
  const records = questionRecords(program, dataDir, "c:\\trivia\\Bible.tqz");
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/?trace&mute&time-of-day=${timeOfDay}`;

  const phone = await openGame(browser, url, {width: 390, height: 844, touch: true});
  results.push({what: "the layout of a phone in portrait", failure: await checkLayout(phone, "portrait")});
  await phone.evaluate("window.keyEvents = 0; addEventListener('keydown', () => ++keyEvents, true)");
  await playToAWin(phone, records, results);
  const keyEvents = await phone.evaluate("keyEvents");
  results.push({what: "a game of taps alone", failure: keyEvents > 0 ? `${keyEvents} key events reached the page` : ""});
  // The page's recording of the game, as the page keeps it.
  const script = join(work, "taps.keys");
  writeFileSync(script, await phone.evaluate("localStorage.getItem('bible-circuit.this-game.keys')"));
  const timed = (lines) => lines.filter((line) => /^\d+\.\d{3} /.test(line));
  results.unshift({what: "the tapped game's trace, times included, against the native replay of its recording",
                   failure: compareEvents(timed(runNative(program, dataDir, script, timeOfDay, work)),
                                          timed(phone.traceLines()))});
  results.push({what: "the page's console in the tapped game",
                failure: [...phone.exceptions, ...phone.console.filter((l) => l.type === "error").map((l) => l.text)].join("; ")});

  for (const [what, device, orientation] of [["a phone in landscape", {width: 844, height: 390, touch: true}, "landscape"],
                                             ["a tablet in portrait", {width: 820, height: 1180, touch: true}, "portrait"],
                                             ["a tablet in landscape", {width: 1180, height: 820, touch: true}, "landscape"]]) {
    const tab = await openGame(browser, url, device);
    results.push({what: `the layout of ${what}`, failure: await checkLayout(tab, orientation)});
  }
});
