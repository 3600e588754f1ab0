// The web page's figures beside their targets: its transfer size (gzipped),
// the time from navigation to the first prompt and the CPU at an idle prompt
// in headless Chromium, and a whole headless game under node against native.
//
//   node bench/bench_page.mjs PAGE_DIR NODE_PROGRAM NATIVE_PROGRAM DATA_DIR SCRIPT TIME_OF_DAY
import {spawnSync} from "node:child_process";
import {mkdtempSync, mkdirSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {gzipSync} from "node:zlib";

import {kIdle, openPage, servePage, startBrowser} from "../tests/web/page_browser.mjs";

const [pageDir, nodeProgram, nativeProgram, dataDir, script, timeOfDay] = process.argv.slice(2);
const rows = [];
const row = (figure, value, unit, target, ok) => rows.push([figure, `${value.toFixed(2)} ${unit}`, target, ok ? "ok" : "MISSED"]);

const files = ["index.html", "game_keys.js", "bible-circuit.js", "bible-circuit.wasm", "bible-circuit.data"];
const sizes = files.map((name) => gzipSync(readFileSync(join(pageDir, name)), {level: 9}).length / 1024);
const total = sizes.reduce((a, b) => a + b, 0);
row(`page transfer, gzipped (${files.map((f, i) => `${f.replace("bible-circuit.", "")} ${sizes[i].toFixed(0)}`).join(", ")} KB)`,
    total, "KB", "< 250 KB", total < 250);

const work = mkdtempSync(join(tmpdir(), "bc-page-bench-"));
let server;
let browser;
try {
  server = await servePage(pageDir);
  browser = startBrowser(work);
  const url = `http://127.0.0.1:${server.address().port}/?mute&time-of-day=${timeOfDay}`;
  const starts = [];
  for (let i = 0; i < 5; ++i) {
    const tab = await openPage(browser);
    const loaded = browser.once("Page.loadEventFired");
    await tab.page("Page.navigate", {url});
    await loaded;
    await tab.evaluate(kIdle);
    // performance.now() counts from the navigation's start.
    starts.push(await tab.evaluate("performance.now()") / 1000);
    await browser.send("Target.closeTarget", {targetId: tab.targetId});
  }
  starts.sort((a, b) => a - b);
  row("navigation to the first prompt, median of 5", starts[2], "s", "< 0.5 s", starts[2] < 0.5);

  // One tab waits at the first prompt, its cursor blinking: the CPU time of
  // its renderer process, all its threads.
  const tab = await openPage(browser);
  const loaded = browser.once("Page.loadEventFired");
  await tab.page("Page.navigate", {url});
  await loaded;
  await tab.evaluate(kIdle);
  await tab.page("Performance.enable");
  const cpu = async () => (await tab.page("Performance.getMetrics")).metrics.find((m) => m.name === "ProcessTime").value;
  const before = await cpu();
  const from = performance.now();
  await new Promise((done) => setTimeout(done, 10_000));
  const share = ((await cpu()) - before) / ((performance.now() - from) / 1000) * 100;
  row("CPU of the page at the idle first prompt, over 10 s", share, "% of a core", "< 1 %", share < 1);
} finally {
  await browser?.close();
  server?.close();
}

const timeGame = (command, argumentList) => {
  const snaps = join(work, "snaps");
  mkdirSync(snaps, {recursive: true});
  const from = performance.now();
  const run = spawnSync(command, [...argumentList, "--headless", "--script", script, "--time-of-day", timeOfDay,
                                  "--snap-dir", snaps, "--data-dir", dataDir]);
  if (run.status !== 0) throw new Error(`${command} ended with ${run.status}: ${run.stderr}`);
  return (performance.now() - from) / 1000;
};
const native = timeGame(nativeProgram, []);
const underNode = timeGame("node", [nodeProgram]);
rmSync(work, {recursive: true, force: true});
row(`whole headless game under node (${underNode.toFixed(2)} s) / native (${native.toFixed(2)} s)`,
    underNode / native, "x", "reported", true);

const width = Math.max(...rows.map((r) => r[0].length));
for (const [figure, value, target, verdict] of rows) {
  console.log(`${figure.padEnd(width)}  ${value.padStart(16)}  ${target.padStart(10)}  ${verdict}`);
}
