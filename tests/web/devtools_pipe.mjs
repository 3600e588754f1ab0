// A browser driven over the DevTools protocol through --remote-debugging-pipe
// (messages as JSON ended by a NUL byte, written on its fd 3, read on its
// fd 4): no WebSocket and no packages needed.
import {spawn} from "node:child_process";

export class DevToolsPipe {
  constructor(browser) {
    this.browser = browser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map();
    this.received = "";
    this.exited = new Promise((resolve) => browser.on("exit", (code, signal) => resolve({code, signal})));
    browser.stdio[4].setEncoding("utf8");
    browser.stdio[4].on("data", (chunk) => this.receive(chunk));
    this.exited.then(({code, signal}) => {
      for (const {reject} of this.pending.values()) reject(new Error(`the browser ended (${code ?? signal})`));
      this.pending.clear();
    });
  }

  // home: the folder the browser takes for the user's (its crash reports,
  // caches and settings go there).
  static start(executable, argumentList, home) {
    const env = {...process.env, HOME: home, XDG_CONFIG_HOME: `${home}/.config`, XDG_CACHE_HOME: `${home}/.cache`};
    const browser = spawn(executable, [...argumentList, "--remote-debugging-pipe"],
                          {stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], env});
    let errors = "";
    browser.stdio[2].setEncoding("utf8");
    browser.stdio[2].on("data", (chunk) => { errors = (errors + chunk).slice(-4000); });
    const pipe = new DevToolsPipe(browser);
    pipe.errors = () => errors;
    return pipe;
  }

  receive(chunk) {
    this.received += chunk;
    let end;
    while ((end = this.received.indexOf("\0")) >= 0) {
      const message = JSON.parse(this.received.slice(0, end));
      this.received = this.received.slice(end + 1);
      if (message.id !== undefined) {
        const call = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
        else call.resolve(message.result);
      } else {
        for (const listener of this.listeners.get(message.method) ?? []) listener(message.params, message.sessionId);
      }
    }
  }

  // Sends a command (to a page's session when given one) and resolves with its result.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.browser.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  off(method, listener) {
    this.listeners.set(method, (this.listeners.get(method) ?? []).filter((l) => l !== listener));
  }

  // The next event of this kind.
  once(method) {
    return new Promise((resolve) => {
      const listener = (params) => {
        this.off(method, listener);
        resolve(params);
      };
      this.on(method, listener);
    });
  }

  async close() {
    try {
      await this.send("Browser.close");
    } catch {
      // It may have ended already.
    }
    await this.exited;
  }
}
