// A question file of one's own, chosen on the page in headless Chromium: a
// binary file, an empty one and a list of the wrong shape are refused in
// the converter's words; a list with Unix line ends and a spreadsheet's
// export with quotes are converted; a file the game reads as it is is used
// so; each says what to type.  A refused file leaves the one before on
// drive C:, a chosen file survives a reload, the game then plays it, and a
// file chosen while a game runs is for the next one.
//
//   node page_files_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY
import {writeFileSync} from "node:fs";
import {join} from "node:path";

import {eventsOf, openGame} from "./page_game.mjs";
import {runPageTest} from "./page_browser.mjs";

const [pageDir, , , timeOfDay] = process.argv.slice(2);
if (!timeOfDay) {
  console.error("usage: node page_files_test.mjs PAGE_DIR PROGRAM DATA_DIR TIME_OF_DAY");
  process.exit(2);
}

const list = (end) => ["Who built the ark?,Noah,Moses,Abraham", "Who was swallowed by a great fish?,Jonah,Peter,Paul",
                       "Who slew Goliath?,David,Saul,Samson"].join(end) + end;
const kFiles = [
  {name: "program.bin", bytes: Buffer.from([0x7f, 0x45, 0x4c, 0x46, 2, 1, 1, 0, 0, 0, 0x2c, 0x0d, 0x0a, 0, 3]),
   says: ["program.bin cannot be used: line 1"]},
  {name: "empty.tqz", bytes: Buffer.alloc(0), says: ["empty.tqz cannot be used: the file is empty"]},
  {name: "short.txt", bytes: Buffer.from("Who?,Me,You\n"), says: ["short.txt cannot be used: line 1: 3 fields"]},
  {name: "unix.txt", bytes: Buffer.from(list("\n")),
   says: ["unix.txt is on drive C: as C:\\MY.TQZ, with 3 questions. It was read as a list and converted",
          "line ends are now CR LF", "At the first prompt type C:\\MY.TQZ and press Enter, then type 3"]},
  {name: "sheet.csv", bytes: Buffer.from('"Who built the ark?","Noah","Moses","Abraham"\n' +
                                         '"Who said ""Here am I""?","Isaiah","Amos","Hosea"\n'),
   says: ["sheet.csv is on drive C: as C:\\MY.TQZ, with 2 questions. It was read as a list and converted",
          "quotes stand only where a field needs them"]},
  {name: "refused-after.bin", bytes: Buffer.from([0, 1, 2, 3]),
   says: ["refused-after.bin cannot be used", "Your file sheet.csv stays on drive C: as C:\\MY.TQZ."]},
  {name: "mine.tqz", bytes: Buffer.from(list("\r\n")),
   says: ["mine.tqz is on drive C: as C:\\MY.TQZ, with 3 questions.",
          "At the first prompt type C:\\MY.TQZ and press Enter, then type 3"]},
];

async function choose(tab, path) {
  const {root} = await tab.page("DOM.getDocument");
  const {nodeId} = await tab.page("DOM.querySelector", {nodeId: root.nodeId, selector: "#question-file"});
  await tab.page("DOM.setFileInputFiles", {nodeId, files: [path]});
}

const status = (tab) => tab.evaluate("document.getElementById('question-status').textContent");

async function waitForStatus(tab, name) {
  for (let i = 0; i < 200; ++i) {
    const text = await status(tab);
    if (text.includes(name) && !text.startsWith("Checking")) return text;
    await new Promise((done) => setTimeout(done, 20));
  }
  return await status(tab);
}

await runPageTest("bc-page-files-", "the page's question files", async ({browser, serve, work, results}) => {
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/?trace&mute&time-of-day=${timeOfDay}`;
  const tab = await openGame(browser, url, {width: 1024, height: 768});
  await tab.page("DOM.enable");
  for (const file of kFiles) {
    const path = join(work, file.name);
    writeFileSync(path, file.bytes);
    await choose(tab, path);
    const said = await waitForStatus(tab, file.name);
    const missing = file.says.filter((text) => !said.includes(text));
    results.push({what: `the page on ${file.name}`, failure: missing.length ? `it says "${said}"` : ""});
  }
  const banks = await tab.evaluate("document.getElementById('banks').textContent");
  results.push({what: "the banks that come with the game",
                failure: ["Bible.tqz, 100 questions: press Enter.", "type C:\\TRIVIA\\OLDTEST.TQZ, then 100",
                          "type C:\\TRIVIA\\NEWTEST.TQZ, then 100"].every((text) => banks.includes(text)) ? "" : `the list says "${banks}"`});

  // After a reload the file is still there, and the game plays it.
  for (let i = 0; i < 200 && !(await status(tab)).includes("keeps it for your next visits"); ++i) await tab.passTime(0.02);
  const again = await openGame(browser, url, {width: 1024, height: 768});
  const kept = await waitForStatus(again, "mine.tqz");
  results.push({what: "a chosen file after a reload",
                failure: kept.startsWith("Kept from your last visit: mine.tqz is on drive C:") ? "" : `the page says "${kept}"`});
  await again.evaluate("document.getElementById('menu').close(); document.getElementById('screen').focus()");
  const key = async (name) => { await again.pressKey(name); await again.idle(); };
  for (const c of "C:\\MY.TQZ") await key(c);
  await key("Enter");
  await key("3");
  await key("Enter");
  await again.passTime(1);
  const events = eventsOf(again.traceLines());
  results.push({what: "the game on the kept file",
                failure: events.includes("screen graphics") && !again.console.some((l) => /bible-circuit:/.test(l.text))
                  ? "" : `the game went ${events.slice(-4).join(", ")}; ${again.console.map((l) => l.text).join("; ")}`});

  // A file chosen now is for the next game.
  await again.page("DOM.enable");
  await choose(again, join(work, "unix.txt"));
  const later = await waitForStatus(again, "unix.txt");
  results.push({what: "a file chosen while a game runs",
                failure: later.includes("your file is for the next one. When this game ends, choose Play again")
                  ? "" : `the page says "${later}"`});
});
