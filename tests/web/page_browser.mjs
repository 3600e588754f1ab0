// The page served on localhost and a headless Chromium to open it in, for
// the page's test and its benchmark.
import {mkdirSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {createServer} from "node:http";
import {tmpdir} from "node:os";
import {extname, join, resolve} from "node:path";

import {DevToolsPipe} from "./devtools_pipe.mjs";

const kContentTypes = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
                       ".png": "image/png", ".webmanifest": "application/manifest+json"};

// missing: names of files it answers 404 for; delays: milliseconds it waits
// before answering, by file name.
export function servePage(pageDir, {missing = [], delays = {}} = {}) {
  const root = resolve(pageDir);
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    const file = resolve(root, "." + (path === "/" ? "/index.html" : path));
    const name = file.slice(root.length + 1);
    if (delays[name]) await new Promise((done) => setTimeout(done, delays[name]));
    try {
      if (!file.startsWith(root + "/") || missing.includes(name)) throw new Error("not served");
      const body = readFileSync(file);
      response.writeHead(200, {"Content-Type": kContentTypes[extname(file)] ?? "application/octet-stream"});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

export function startBrowser(work) {
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", `--user-data-dir=${join(work, "profile")}`];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const home = join(work, "home");
  mkdirSync(home);
  return DevToolsPipe.start(process.env.BC_CHROMIUM || "chromium", flags, home);
}

// A new tab, its protocol session, and an evaluate() that awaits promises.
export async function openPage(browser) {
  const {targetId} = await browser.send("Target.createTarget", {url: "about:blank"});
  const {sessionId} = await browser.send("Target.attachToTarget", {targetId, flatten: true});
  const page = (method, params) => browser.send(method, params, sessionId);
  const evaluate = async (expression) => {
    const {result, exceptionDetails} = await page("Runtime.evaluate", {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  };
  await page("Runtime.enable");
  await page("Page.enable");
  return {targetId, sessionId, page, evaluate};
}

// Resolves when the game is suspended in a wait (or has ended).
export const kIdle = `new Promise((resolve) => {
  if (window.Module && (Module.bcSuspended || Module.bcEnded)) return resolve(true);
  Module.onIdle = () => { Module.onIdle = null; resolve(true); };
})`;

// Prints each result of a page test, then its count, and ends the process
// with status 1 when any failed.
export function reportResults(results) {
  for (const {what, failure} of results) console.log(failure ? `FAILED ${what}: ${failure}` : `ok ${what}`);
  const failed = results.filter((r) => r.failure).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed > 0 ? 1 : 0);
}

// Runs one page test in a work folder of its own, named from `prefix`, with
// a browser and the servers that `serve(pageDir, options)` starts.  `body`
// pushes its results; what it throws is a failed result named `what`.  Then
// everything is closed and removed, and the results are reported.
export async function runPageTest(prefix, what, body) {
  const work = mkdtempSync(join(tmpdir(), prefix));
  const results = [];
  const servers = [];
  let browser;
  try {
    browser = startBrowser(work);
    const serve = async (pageDir, options) => {
      const server = await servePage(pageDir, options);
      servers.push(server);
      return server;
    };
    await body({browser, serve, work, results});
  } catch (error) {
    results.push({what, failure: `${error.stack ?? error.message}${browser ? "\n" + browser.errors() : ""}`});
  } finally {
    await browser?.close();
    for (const server of servers) server.close();
    rmSync(work, {recursive: true, force: true});
  }
  reportResults(results);
}
