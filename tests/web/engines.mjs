// The three browser engines a player meets, each behind one small adapter of the same shape:
// Chromium (Debian's chromium, headless, through playwright-core), Gecko (Debian's firefox-esr
// through its own WebDriver BiDi) and WebKit (WebKitGTK's MiniBrowser through WebKitWebDriver's
// plain W3C WebDriver). Firefox and WebKit draw WebGL only with a display, so they need one
// (DISPLAY, as xvfb-run gives); headless Firefox offers no WebGL on software GL.
//   const browser = await open("firefox", { width: 1280, height: 720 });
//   browser.engine                              what the browser says it is: "Firefox 153.9.0 (Gecko, ...)"
//   await browser.errors()                      the console errors and uncaught exceptions seen so far
//   await browser.goto(url); await browser.reload();
//   await browser.evaluate((arg) => ..., arg)   a function run in the page, its JSON result back
//   await browser.key("Return", holdMs)         a key pressed, held holdMs, released
//   await browser.screenshot()                  the viewport as PNG bytes
//   await browser.close()
//   await until(browser, (arg) => ..., ms, arg)   asks until the answer is truthy or ms have passed
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import WebSocket from "ws";
import { open_page, sleep } from "./browser.mjs";

export const kEngines = ["chromium", "firefox", "webkit"];

// Keys by the names of KeyboardEvent.code, as WebDriver's actions send them. "\uE006" is the main
// Return key; WebDriver's "Enter", "\uE007", is the keypad's, which the game does not bind.
const kWebDriverKeys = { Return: "\uE006", Space: " ", ArrowLeft: "\uE012", ArrowUp: "\uE013",
                         ArrowRight: "\uE014", ArrowDown: "\uE015", KeyF: "f" };
const kPlaywrightKeys = { Return: "Enter", Space: "Space", KeyF: "f" };

// What is run in the page: the function's source called with its argument, the result handed
// back as JSON, so every driver returns plain values alike.
const script = (fn, arg) => `(async () => JSON.stringify(await (${fn})(${JSON.stringify(arg)}) ?? null))()`;

// Asks the page until the answer is truthy or ms have passed; the last answer either way.
export async function until(browser, what, ms, arg) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await browser.evaluate(what, arg).catch(() => null);
    if (got || Date.now() > end) return got;
    await sleep(200);
  }
}
export async function open(engine, viewport) {
  if (engine === "chromium") return open_chromium(viewport);
  if (engine === "firefox") return open_firefox(viewport);
  if (engine === "webkit") return open_webkit(viewport);
  throw new Error(`no engine "${engine}" (${kEngines.join(", ")})`);
}

async function open_chromium(viewport) {
  const { context, page, errors } = await open_page({ viewport });
  const cdp = await context.newCDPSession(page);
  const { product } = await cdp.send("Browser.getVersion");
  await cdp.detach();
  return {
    engine: `${product.replace(/^(Headless)?Chrome\//, "Chromium ")} (Blink)`,
    errors: async () => errors,
    goto: (url) => page.goto(url).then(() => {}),
    reload: () => page.reload().then(() => {}),
    evaluate: async (fn, arg) => JSON.parse(await page.evaluate(script(fn, arg))),
    key: async (name, hold = 0) => {
      const key = kPlaywrightKeys[name] ?? name;
      await page.keyboard.down(key);
      await sleep(hold);
      await page.keyboard.up(key);
    },
    screenshot: () => page.screenshot(),
    close: () => context.close().catch(() => {}),
  };
}

// A WebDriver BiDi connection: commands answered by id, events handed to listeners.
function bidi(socket) {
  let last = 0;
  const waiting = new Map(), listeners = [];
  socket.on("message", (data) => {
    const message = JSON.parse(data);
    if (message.id !== undefined && waiting.has(message.id)) {
      const { done, fail, method } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.type === "error") fail(new Error(`${method}: ${message.error}: ${message.message}`));
      else done(message.result);
    } else if (message.type === "event") {
      for (const listen of listeners) listen(message);
    }
  });
  return {
    send: (method, params = {}) => new Promise((done, fail) => {
      waiting.set(++last, { done, fail, method });
      socket.send(JSON.stringify({ id: last, method, params }));
    }),
    on: (listen) => listeners.push(listen),
  };
}

// firefox-esr on a profile of its own, its WebDriver BiDi on a port it chooses and names on its
// standard error. Without a sound device Firefox keeps every audio context suspended; its mock
// device stands in for one. Firefox's remote agent sets the preferences automation wants itself
// (no first-run pages, no update checks).
async function open_firefox(viewport) {
  const profile = mkdtempSync(join(tmpdir(), "vostrik-firefox-"));
  writeFileSync(join(profile, "user.js"), [
    'user_pref("media.cubeb.force_mock_context", true);',
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
  ].join("\n") + "\n");
  const firefox = spawn("firefox-esr", ["--remote-debugging-port=0", "--profile", profile, "--no-remote",
                                        "--new-instance", "about:blank"],
                        { stdio: ["ignore", "ignore", "pipe"] });
  let said = "";
  const address = await new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`firefox-esr named no WebDriver BiDi address: ${said}`)), 60000);
    firefox.stderr.on("data", (chunk) => {
      said += chunk;
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(said);
      if (found) { clearTimeout(timer); done(found[1]); }
    });
    firefox.on("exit", (code) => fail(new Error(`firefox-esr ended (${code}): ${said}`)));
  });
  firefox.stderr.resume();
  const socket = new WebSocket(`${address}/session`);
  await new Promise((done, fail) => { socket.once("open", done); socket.once("error", fail); });
  const driver = bidi(socket);
  const { capabilities } = await driver.send("session.new", { capabilities: {} });
  const { contexts } = await driver.send("browsingContext.getTree", {});
  const context = contexts[0].context;
  const errors = [];
  driver.on(({ method, params }) => {
    if (method === "log.entryAdded" && params.level === "error") errors.push(params.text);
  });
  await driver.send("session.subscribe", { events: ["log.entryAdded"] });
  await driver.send("browsingContext.setViewport", { context, viewport });
  const call = async (source) => {
    const answer = await driver.send("script.evaluate",
      { expression: source, target: { context }, awaitPromise: true, resultOwnership: "none" });
    if (answer.type === "exception") throw new Error(answer.exceptionDetails.text);
    return answer.result.value;
  };
  const keys = (actions) => driver.send("input.performActions",
    { context, actions: [{ type: "key", id: "keyboard", actions }] });
  return {
    engine: `Firefox ${capabilities.browserVersion} (Gecko, firefox-esr)`,
    errors: async () => errors,
    goto: (url) => driver.send("browsingContext.navigate", { context, url, wait: "complete" }).then(() => {}),
    reload: () => driver.send("browsingContext.reload", { context, wait: "complete" }).then(() => {}),
    evaluate: async (fn, arg) => JSON.parse(await call(script(fn, arg))),
    key: (name, hold = 0) => keys(webdriver_press(name, hold)),
    screenshot: async () => Buffer.from((await driver.send("browsingContext.captureScreenshot",
                                                           { context, origin: "viewport" })).data, "base64"),
    close: async () => {
      await driver.send("browser.close").catch(() => {});
      socket.close();
      await ended(firefox);
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

function webdriver_press(name, hold) {
  const value = kWebDriverKeys[name] ?? name;
  return [{ type: "keyDown", value }, { type: "pause", duration: hold }, { type: "keyUp", value }];
}

// A process asked to end, given a few seconds before it is killed.
async function ended(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((done) => child.once("exit", done));
  if (await Promise.race([gone.then(() => true), sleep(5000).then(() => false)])) return;
  child.kill("SIGKILL");
  await gone;
}

async function free_port() {
  const server = createServer();
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, by plain W3C WebDriver calls, asked to hold
// sound until the player's gesture, as WebKit does on a phone. WebDriver hands over no console
// (MiniBrowser under the driver writes none of it out either), so the errors and uncaught
// exceptions are gathered in the page from its load on: one before then leaves the page without
// its prompt, which the checks see. A screenshot of the canvas element alone comes back black in
// WebKitGTK; the viewport's is right.
const kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
async function open_webkit(viewport) {
  const port = await free_port();
  const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const send = async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method, headers: { "content-type": "application/json" }, body: body && JSON.stringify(body) });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  let created = null;
  for (let tries = 0; !created; tries++) {
    try {
      created = await send("POST", "/session", { capabilities: { alwaysMatch: {
        "webkitgtk:browserOptions": { binary: kMiniBrowser,
                                      args: ["--automation", "--media-playback-requires-user-gesture=true"] } } } });
    } catch (error) {
      if (tries > 50 || !/fetch failed/.test(String(error))) throw error;
      await sleep(200);  // the driver is not listening yet
    }
  }
  const session = `/session/${created.sessionId}`;
  const { capabilities } = created;
  // The window's size is its outside: it is grown until the viewport has the size asked.
  await send("POST", `${session}/window/rect`, viewport);
  const inner = JSON.parse(await send("POST", `${session}/execute/sync`,
    { script: "return JSON.stringify([innerWidth, innerHeight])", args: [] }));
  await send("POST", `${session}/window/rect`,
             { width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1] });
  const evaluate = async (fn, arg) => {
    const source = `const done = arguments[0]; ${script(fn, arg)}.then((json) => done({ json }), (e) => done({ thrown: String(e) }));`;
    const result = await send("POST", `${session}/execute/async`, { script: source, args: [] });
    if ("thrown" in result) throw new Error(result.thrown);
    return JSON.parse(result.json);
  };
  const errors = [];
  const watch = () => evaluate(() => {
    window.vostrikErrors = [];
    addEventListener("error", (e) => vostrikErrors.push(`${e.message} (${e.filename}:${e.lineno})`));
    addEventListener("unhandledrejection", (e) => vostrikErrors.push(`unhandled rejection: ${e.reason}`));
    const error = console.error.bind(console);
    console.error = (...parts) => { vostrikErrors.push(parts.join(" ")); error(...parts); };
  });
  const gather = async () => errors.push(...await evaluate(() => vostrikErrors.splice(0)).catch(() => []));
  return {
    engine: `WebKitGTK ${capabilities.browserVersion} (WebKit, ${capabilities.browserName})`,
    errors: async () => { await gather(); return errors; },
    goto: async (url) => { await send("POST", `${session}/url`, { url }); await watch(); },
    reload: async () => { await gather(); await send("POST", `${session}/refresh`, {}); await watch(); },
    evaluate,
    key: async (name, hold = 0) => {
      await send("POST", `${session}/actions`,
                 { actions: [{ type: "key", id: "keyboard", actions: webdriver_press(name, hold) }] });
    },
    screenshot: async () => Buffer.from(await send("GET", `${session}/screenshot`), "base64"),
    close: async () => {
      await send("DELETE", session).catch(() => {});
      driverProcess.kill("SIGTERM");
      await ended(driverProcess);
    },
  };
}
