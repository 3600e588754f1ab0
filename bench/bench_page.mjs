// The web page's figures beside their targets: its transfer size (gzipped,
// every file of the page), the time from navigation to the first prompt and
// the CPU at an idle prompt, muted and with sound on, in headless Chromium;
// how late the first sound after the audio output's suspension is heard;
// and a whole headless game under node against native.
//
//   node bench/bench_page.mjs PAGE_DIR NODE_PROGRAM NATIVE_PROGRAM DATA_DIR SCRIPT TIME_OF_DAY
import {spawnSync} from "node:child_process";
import {mkdtempSync, mkdirSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {gzipSync} from "node:zlib";

import {readdirSync} from "node:fs";

import {kIdle, openPage, servePage, startBrowser} from "../tests/web/page_browser.mjs";
import {domKeyEvent} from "../tests/web/dom_key_events.mjs";

const [pageDir, nodeProgram, nativeProgram, dataDir, script, timeOfDay] = process.argv.slice(2);
const rows = [];
const row = (figure, value, unit, target, ok) => rows.push([figure, `${value.toFixed(2)} ${unit}`, target, ok ? "ok" : "MISSED"]);

const files = readdirSync(pageDir).sort();
const sizes = files.map((name) => gzipSync(readFileSync(join(pageDir, name)), {level: 9}).length / 1024);
const total = sizes.reduce((a, b) => a + b, 0);
row(`page transfer, gzipped (${files.map((f, i) => `${f.replace("bible-circuit.", "")} ${sizes[i].toFixed(1)}`).join(", ")} KB)`,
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
  // its renderer process, all its threads, muted and with sound on, from 6 s
  // after the prompt came (the page's start and its service worker's
  // caching are over by then).  With sound on a click starts the audio
  // output, which is suspended after a few seconds of silence.
  const idleShare = async (query, withSound) => {
    const tab = await openPage(browser);
    const loaded = browser.once("Page.loadEventFired");
    await tab.page("Page.navigate", {url: `http://127.0.0.1:${server.address().port}/?time-of-day=${timeOfDay}${query}`});
    await loaded;
    await tab.evaluate(kIdle);
    if (withSound) {
      for (const type of ["mousePressed", "mouseReleased"]) {
        await tab.page("Input.dispatchMouseEvent", {type, x: 100, y: 100, button: "left", clickCount: 1});
      }
    }
    await new Promise((done) => setTimeout(done, 6000));
    await tab.page("Performance.enable");
    const cpu = async () => (await tab.page("Performance.getMetrics")).metrics.find((m) => m.name === "ProcessTime").value;
    const before = await cpu();
    const from = performance.now();
    await new Promise((done) => setTimeout(done, 10_000));
    const share = ((await cpu()) - before) / ((performance.now() - from) / 1000) * 100;
    return {tab, share};
  };
  const muted = await idleShare("&mute", false);
  row("CPU of the page at the idle first prompt, muted, over 10 s", muted.share, "% of a core", "< 1 %", muted.share < 1);
  await browser.send("Target.closeTarget", {targetId: muted.tab.targetId});
  const sounding = await idleShare("", true);
  const state = await sounding.tab.evaluate("document.getElementById('hint').hidden");
  row(`CPU of the page at the idle first prompt, sound on${state ? "" : " (sound never started)"}, over 10 s`,
      sounding.share, "% of a core", "< 1 %", sounding.share < 1);

  // A bell (Up in a line entry) wakes the suspended output, a second one
  // half a second later finds it running: how long after the game's moment
  // each is heard.  Every sound is played the fixed latency of 60 ms after
  // its moment, and the output's own latency comes on top of that.
  const bell = async () => {
    for (const type of ["keyDown", "keyUp"]) await sounding.tab.page("Input.dispatchKeyEvent", {type, ...domKeyEvent("Up")});
  };
  const afterResume = [];
  const running = [];
  const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
  for (let i = 0; i < 5; ++i) {
    await bell();
    await sleep(500);
    await bell();
    await sleep(5000);
    afterResume.push(...(await sounding.tab.evaluate("Module.bcPage.stats.resumeLateness.splice(0)")));
    running.push(...(await sounding.tab.evaluate("Module.bcPage.stats.runningLateness.splice(0)")));
  }
  const median = (list) => list.length ? list.sort((a, b) => a - b)[Math.floor(list.length / 2)] : NaN;
  const runningMedian = median(running);
  row(`a sound while the output runs, heard after its moment (${running.length} bells, median)`,
      runningMedian, "ms", "reported", running.length > 0);
  const resumeMedian = median(afterResume);
  row(`first sound after the output's suspension, heard after its moment (${afterResume.length} resumes, median)`,
      resumeMedian, "ms", "reported", afterResume.length > 0);
  // The output's wake must fit in the fixed latency, so that the first sound
  // is on its tick like every other.
  row("first sound after the output's suspension, later than one while it runs", resumeMedian - runningMedian, "ms",
      "< 60 ms", resumeMedian - runningMedian < 60);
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
