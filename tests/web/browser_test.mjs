// The browser build in Debian's chromium, headless on software GL, beyond the desktop checks that
// every engine passes (desktop_test.mjs): the page loads without a console error, the title shows
// the logo and the stars, and music plays after a key pressed before the sound has arrived; the
// keys are shown with the start prompt and beside the picture where the window leaves room; a
// game away while the page is hidden comes back paused, as it was. On an emulated phone network
// no more than kPromptBytes cross the wire before the first visit's start prompt, whose time it
// prints as a figure to read, not a pass mark.
//   node tests/web/browser_test.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";
import { check, decode, failed, keep_pictures, lit, open_page, policy_kept, passed, picture, sleep } from "./browser.mjs";

const [folder, shots] = process.argv.slice(2);
const kWidth = 1280, kHeight = 720;
keep_pictures(shots);

let finished = false;

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const { context, page, errors } = await open_page({ viewport: { width: kWidth, height: kHeight } });
try {
  page.on("crash", () => console.log("the page crashed"));
  // Only a browser that closes before the checks are done is worth a line.
  context.on("close", () => { if (!finished) console.log("the browser went away before the checks were done"); });

  // The first visit on a phone network: Chrome's "Fast 3G" (1.6 Mbit/s down, 750 kbit/s up, 150 ms
  // round trip), timed from opening the page to the start prompt, with the bytes that crossed the
  // wire meanwhile (bodies as sent, and headers). The service worker, which fetches the build for
  // itself on the first visit, is held to the same link and counted apart. The time is a figure to
  // read, not a pass mark: it is the link's as much as the machine's, and a busy machine adds
  // seconds. The sound comes after the prompt; the first key is pressed at once, before it is in.
  const kPromptBytes = 1.2e6;
  const kFast3G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
  const cdp = await context.newCDPSession(page);
  const wire = { page: 0, worker: 0, files: 0 };
  let measuring = true;
  cdp.on("Network.loadingFinished", ({ encodedDataLength }) => {
    if (measuring) { wire.page += encodedDataLength; wire.files++; }
  });
  // Workers are reached through the page's session by messages, one id each.
  let workerCall = 0;
  cdp.on("Target.attachedToTarget", ({ sessionId }) => {
    const send = (method, params) => cdp.send("Target.sendMessageToTarget",
      { sessionId, message: JSON.stringify({ id: ++workerCall, method, params }) }).catch(() => {});
    send("Network.enable", {});
    send("Network.emulateNetworkConditions", kFast3G);
    send("Runtime.runIfWaitingForDebugger", {});
  });
  cdp.on("Target.receivedMessageFromTarget", ({ message }) => {
    const { method, params } = JSON.parse(message);
    if (measuring && method === "Network.loadingFinished") { wire.worker += params.encodedDataLength; wire.files++; }
  });
  await cdp.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: false });
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", kFast3G);
  const opened = Date.now();
  await page.goto(url);
  await page.getByText("click or press a key to start").waitFor({ timeout: 120000 });
  const toPrompt = (Date.now() - opened) / 1000;
  measuring = false;
  console.log(`first visit on Fast 3G: the start prompt after ${toPrompt.toFixed(1)} s`);
  check(`first visit on Fast 3G: at most ${kPromptBytes / 1e6} MB over the wire before the start prompt`,
        wire.page + wire.worker <= kPromptBytes,
        `${(wire.page / 1e6).toFixed(2)} MB for the page and ${(wire.worker / 1e6).toFixed(2)} MB for its ` +
        `service worker, in ${wire.files} responses`);
  const legend = page.locator("#keys");
  const legendText = await legend.innerText();
  if (shots) await page.screenshot({ path: join(shots, "desktop-prompt.png") });
  check("the start prompt shows the keys", await legend.isVisible() &&
        ["Arrows", "Space", "Return", "F"].every((key) => legendText.includes(key)), legendText.replace(/\s+/g, " "));
  const contextState = () => page.evaluate(() => window.Module?.SDL2?.audioContext?.state ?? "none");
  await page.keyboard.press("Space");
  const waiting = await page.locator("#overlay").isVisible() ? await page.locator("#overlay").innerText() : "";
  const pressed = Date.now();
  await page.locator("#overlay").waitFor({ state: "hidden", timeout: 60000 });
  check("a key pressed before the sound has arrived waits for it, and the page says so",
        waiting.includes("Loading the sound"), `"${waiting}", then the game after ${((Date.now() - pressed) / 1000).toFixed(1)} s`);
  await cdp.send("Network.emulateNetworkConditions",
                 { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await cdp.send("Target.setAutoAttach", { autoAttach: false, waitForDebuggerOnStart: false, flatten: false });
  await sleep(2500);  // the logo slides in over a second

  const musicOn = await page.evaluate(() => Module._Mix_PlayingMusic());
  const audio = await contextState();
  check("music plays after the first key press", audio === "running" && musicOn === 1,
        `audio context ${audio}, mixer playing music ${musicOn}`);

  // Title: the logo is a large solid block in the upper middle; the stars are scattered single
  // lit pixels all over the rest, black around them.
  const title = await picture(page, "title");
  let logo = 0;
  for (let y = 60; y < 320; y++) for (let x = 380; x < 900; x++) if (lit(title.at(x, y))) logo++;
  let stars = 0;
  for (let y = 1; y < kHeight - 1; y++) {
    for (let x = 1; x < kWidth - 1; x++) {
      if (x > 300 && x < 980) continue;  // the logo, the prompt and the gallery are in the middle
      if (lit(title.at(x, y)) && !lit(title.at(x - 1, y)) && !lit(title.at(x + 1, y)) &&
          !lit(title.at(x, y - 1)) && !lit(title.at(x, y + 1))) stars++;
    }
  }
  check("the title shows the logo", logo > 20000, `${logo} lit pixels where the logo is`);
  check("the title shows the stars", stars > 300, `${stars} single lit pixels beside the middle`);

  // The player, the cyan body, starts at the centre and moves on the middle row only while Left
  // is held. Its middle is looked for in that row's band, then again within reach of the first
  // guess, so an enemy of a like colour passing the band elsewhere does not pull it aside.
  const cyan = ([r, g, b]) => b > 150 && g > 150 && r < 120;
  const playerX = (p, body = cyan) => {
    const middle = (near, reach) => {
      let n = 0, sum = 0;
      for (let y = kHeight / 2 - 15; y <= kHeight / 2 + 15; y++) {
        for (let x = Math.max(0, near - reach); x < Math.min(kWidth, near + reach); x++) {
          if (body(p.at(x, y))) { n++; sum += x; }
        }
      }
      return n > 100 ? sum / n : NaN;
    };
    return middle(Math.round(middle(kWidth / 2, kWidth / 2)), 24);
  };
  const lifeIcons = (p) => [0, 1, 2].filter((i) => {
    let n = 0;
    for (let y = 0; y < 32; y++) for (let x = 32 * i; x < 32 * i + 32; x++) if (lit(p.at(x, y))) n++;
    return n > 100;
  }).length;

  // Away: the page hidden for several seconds during play, with a key held. A browser runs no
  // animation frame for a hidden page, so frames are held back here from before the hiding until
  // after the return, and the game sees "hidden" and "shown" in its first frame back. That frame
  // must show the last picture before the hiding with the pause's message on it, and nothing
  // else changed: the stars, the clock, the three lives and the player where they were.
  await page.reload();
  await page.getByText("click or press a key to start").waitFor({ timeout: 120000 });
  await page.keyboard.press("Space");
  await sleep(2500);
  await page.keyboard.press("Enter");
  await sleep(2500);
  await page.keyboard.down("ArrowLeft");
  await sleep(300);
  await page.evaluate(() => {
    const request = window.requestAnimationFrame;
    const gate = window.vostrikGate = { open: false, held: [] };
    window.requestAnimationFrame = (callback) => {
      if (gate.open) return request(callback);
      gate.held.push(callback);
      return 0;
    };
    gate.release = (all) => {
      if (all) gate.open = true;
      for (const callback of gate.held.splice(0, all ? gate.held.length : 1)) request(callback);
    };
  });
  await sleep(300);
  const leftShot = await page.locator("#canvas").screenshot();
  const setHidden = (hidden) => page.evaluate((hidden) => {
    if (hidden) {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await cdp.send("Page.setWebLifecycleState", { state: "frozen" });
  const awayMs = 8000;
  await sleep(awayMs);
  await cdp.send("Page.setWebLifecycleState", { state: "active" });
  await setHidden(false);
  await page.evaluate(() => window.vostrikGate.release(false));  // the one frame that sees the return
  await sleep(300);
  const backShot = await page.locator("#canvas").screenshot();
  await page.evaluate(() => window.vostrikGate.release(true));
  await sleep(1000);  // frames run again, the key still held
  const pausedShot = await page.locator("#canvas").screenshot();
  await page.keyboard.up("ArrowLeft");

  const left = await decode(page, "away-left", leftShot);
  const back = await decode(page, "away-back", backShot);
  const paused = await decode(page, "away-paused", pausedShot);
  // The pause's message, "Paused" in 8 x 16 glyphs at the middle of the picture.
  const inMessage = (x, y) => x >= 616 && x < 664 && y >= 352 && y < 368;
  let changed = 0, awayStars = 0, starsKept = 0, clockChanged = 0, message = 0;
  for (let y = 0; y < kHeight; y++) {
    for (let x = 0; x < kWidth; x++) {
      const a = left.at(x, y), b = back.at(x, y);
      const same = a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
      if (inMessage(x, y)) {
        if (b[0] === 255 && b[1] === 255 && b[2] === 255) message++;
        continue;
      }
      if (!same) changed++;
      if (y < 16 && x >= 1200 && !same) clockChanged++;
      // A star: a lit pixel with dark neighbours on both sides.
      if (x > 0 && x < kWidth - 1 && lit(a) && !lit(left.at(x - 1, y)) && !lit(left.at(x + 1, y))) {
        awayStars++;
        if (same) starsKept++;
      }
    }
  }
  const lives = lifeIcons(back);
  console.log(`away for ${awayMs / 1000} s with ArrowLeft held: ${changed} pixels changed outside the pause's ` +
              `message, ${starsKept} of ${awayStars} stars in place, ${clockChanged} clock pixels changed`);
  check("back from away: the arena is paused", message > 60, `${message} white pixels of "Paused"`);
  check("back from away: all three lives", lives === 3, `${lives} life icons`);
  check("back from away: the clock where it stood", clockChanged === 0, `${clockChanged} pixels changed`);
  check("back from away: the stars where they were", awayStars > 300 && starsKept === awayStars,
        `${starsKept} of ${awayStars} stars in place`);
  check("back from away: nothing else moved", changed === 0, `${changed} pixels changed`);
  // Under the pause's tint the cyan body shows at 40 % of its brightness.
  const dimCyan = ([r, g, b]) => b > 60 && g > 60 && r < 50;
  const [backX, pausedX] = [playerX(back), playerX(paused, dimCyan)];
  check("back from away: the pause holds with the key still held", Math.abs(pausedX - backX) < 3,
        `the player's middle at x ${backX.toFixed(1)}, then ${pausedX.toFixed(1)}`);

  // The keys in play: none over a 16:9 window's picture; beside it in a wider window, clear of
  // it; none in fullscreen.
  const inPlay16by9 = await legend.isVisible();
  await page.setViewportSize({ width: 1800, height: 720 });
  await sleep(300);
  const [keysBox, pictureBox] = [await legend.boundingBox(), await page.locator("#canvas").boundingBox()];
  const besideInWide = await legend.isVisible() && keysBox.x + keysBox.width <= pictureBox.x;
  if (shots) await page.screenshot({ path: join(shots, "desktop-wide.png") });
  await page.keyboard.press("Shift");  // a press, which a page needs before it may go fullscreen
  await page.evaluate(() => document.documentElement.requestFullscreen());
  await sleep(300);
  const inFullscreen = await page.evaluate(() => !!document.fullscreenElement) && await legend.isVisible();
  await page.evaluate(() => document.exitFullscreen());
  await page.setViewportSize({ width: kWidth, height: kHeight });
  check("the keys in play: beside the picture only where there is room, never in fullscreen",
        !inPlay16by9 && besideInWide && !inFullscreen,
        `16:9 ${inPlay16by9}, 1800 x 720 ${JSON.stringify(keysBox)} beside ${JSON.stringify(pictureBox)}, fullscreen ${inFullscreen}`);

  check("no console errors", errors.length === 0, errors.slice(0, 5).join(" | "));
  policy_kept(context, "");
  // The policy is in force: a script put into the page by its own code is refused.
  const ran = await page.evaluate(async () => {
    const script = document.createElement("script");
    script.textContent = "window.vostrikInline = true;";
    document.body.appendChild(script);
    await new Promise((done) => setTimeout(done, 100));
    return window.vostrikInline === true;
  });
  check("an inline script is refused by the page's security policy",
        !ran && context.refused.some((what) => what.startsWith("script-src")), context.refused.join(" | "));
} finally {
  finished = true;
  await context.close().catch(() => {});
  server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
