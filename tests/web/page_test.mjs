// The page's own part on a phone held sideways (touch emulated in headless chromium, whose sound
// is held until the player's gesture): the sound is unlocked inside the player's first gesture,
// and a message that stops the page shows alone.
//  - A real tap (down, then up) starts the game with the audio context made or resumed inside an
//    activating event, and music plays; a context suspended later is resumed by the next tap; a
//    touch held down starts nothing until it is lifted; a tap before the sound has arrived still
//    plays the music once it has. At the moment the
//    context is made or resumed, the event's type and navigator.userActivation.isActive are
//    recorded and printed.
//  - The message of a page without WebGL shows without the keys' legend, and the message of a
//    game whose graphics were taken away shows without the touch controls.
//   node tests/web/page_test.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";
import { check, failed, keep_pictures, open_page, passed, sleep } from "./browser.mjs";

const [folder, shots] = process.argv.slice(2);
keep_pictures(shots);
const kPhone = { width: 844, height: 390 };
// The events that give a page the player's activation, by the HTML standard.
const kActivating = ["keydown", "mousedown", "pointerup", "touchend", "click"];

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
async function open(options, before, prompt = "to start") {
  const { context, page, errors } = await open_page(options);
  // Each audio context made, resumed or changing state, with the event being handled then and
  // whether the page had the player's activation.
  await page.addInitScript(() => {
    window.vostrikAudio = [];
    const note = (what, context) => vostrikAudio.push(
      { what, event: window.event?.type ?? null, active: navigator.userActivation.isActive, state: context.state });
    const Made = window.AudioContext;
    window.AudioContext = class extends Made {
      constructor(...options) {
        super(...options);
        note("made", this);
        this.addEventListener("statechange", () => note(this.state, this));
      }
    };
    const resume = Made.prototype.resume;
    Made.prototype.resume = function() { note("resume", this); return resume.call(this); };
  });
  if (before) await before(context);
  await page.goto(url);
  await page.getByText(prompt).waitFor({ timeout: 120000 });
  const cdp = await context.newCDPSession(page);
  const touch = (type) => cdp.send("Input.dispatchTouchEvent",
    { type, touchPoints: type === "touchEnd" ? [] : [{ x: kPhone.width / 2, y: kPhone.height / 2, id: 1 }] });
  // A real tap: down, then up a moment later.
  const tap = async () => {
    await touch("touchStart");
    await sleep(50);
    await touch("touchEnd");
  };
  return { context, page, errors, touch, tap };
}
const state = (page) => page.evaluate(() => ({
  started: document.getElementById("overlay").hidden, activity: document.documentElement.dataset.activity ?? null,
  music: Module._Mix_PlayingMusic(), audio: Module.SDL2?.audioContext?.state ?? "none", record: vostrikAudio }));
const told = (record) => record.map((r) => `${r.what} in ${r.event ?? "no event"} (active ${r.active}, ${r.state})`).join("; ");
// The context was made or resumed inside an activating event, with the activation on, and runs.
const unlocked = (s) => s.audio === "running" && s.record.some((r) =>
  (r.what === "made" || r.what === "resume") && kActivating.includes(r.event) && r.active);
const soundArrived = (page) => page.waitForFunction(() => window.sound?.arrived, null, { timeout: 60000 });

try {
  const phone = { viewport: kPhone, hasTouch: true, isMobile: true };
  {
    // A real tap, the sound in already.
    const { context, page, errors, touch, tap } = await open(phone);
    await soundArrived(page);
    await tap();
    await sleep(2000);
    const tapped = await state(page);
    check("a tap starts the game with the sound unlocked in an activating event, and music plays",
          tapped.started && tapped.activity === "menu" && unlocked(tapped) && tapped.music === 1,
          `${told(tapped.record)}; music ${tapped.music}`);

    // The sound suspended later, as by a call on the phone: the next tap resumes it.
    await page.evaluate(() => Module.SDL2.audioContext.suspend().then(() => { vostrikAudio.length = 0; }));
    await tap();
    await sleep(500);
    const again = await state(page);
    check("a sound suspended later is resumed by the next tap", unlocked(again), told(again.record));

    // A touch held down: nothing starts until it is lifted.
    await page.reload();
    await page.getByText("to start").waitFor({ timeout: 120000 });
    await soundArrived(page);
    await touch("touchStart");
    await sleep(1000);
    const held = await state(page);
    await touch("touchEnd");
    await sleep(2000);
    const lifted = await state(page);
    check("a touch held down starts nothing; lifted, it starts the game with the sound",
          !held.started && held.activity === null && held.record.length === 0 &&
          lifted.started && unlocked(lifted) && lifted.music === 1,
          `held: started ${held.started}, ${told(held.record) || "no audio context"}; ` +
          `lifted: started ${lifted.started}, ${told(lifted.record)}, music ${lifted.music}`);

    // Stopped in play: the graphics taken away, as a phone may do to a page in the background.
    await page.evaluate(() => {
      const gl = Module.canvas.getContext("webgl2") ?? Module.canvas.getContext("webgl");
      gl.getExtension("WEBGL_lose_context").loseContext();
    });
    await page.getByText("took the graphics away").waitFor({ timeout: 10000 }).catch(() => {});
    if (shots) await page.screenshot({ path: join(shots, "phone-stopped.png") });
    const shown = await page.evaluate(() => ["#message", "#pad", "#stick", "#charge", "#start", "#hint", "#keys"]
      .filter((selector) => document.querySelector(selector).checkVisibility()));
    check("a game stopped in play shows its message without the touch controls",
          shown.join() === "#message", `shown: ${shown.join(", ")}`);
    check("no console errors on the phone", errors.length === 0, errors.slice(0, 5).join(" | "));
    await context.close();
  }
  {
    // A tap before the sound has arrived: it waits, then plays the music.
    let arrive;
    const held = new Promise((done) => { arrive = done; });
    const { context, page, errors, tap } = await open(phone, (context) =>
      context.route("**/sound.data", async (route) => { await held; await route.continue(); }));
    await tap();
    await sleep(500);
    const waiting = await state(page);
    const said = await page.locator("#message").innerText();
    arrive();
    await page.locator("#overlay").waitFor({ state: "hidden", timeout: 60000 }).catch(() => {});
    await sleep(2000);
    const played = await state(page);
    check("a tap before the sound has arrived plays the music once it has",
          !waiting.started && said.includes("Loading the sound") && played.started && unlocked(played) &&
          played.music === 1,
          `while loading "${said}", ${told(waiting.record) || "no audio context"}; then ${told(played.record)}, ` +
          `music ${played.music}`);
    check("no console errors with the sound late", errors.length === 0, errors.slice(0, 5).join(" | "));
    await context.close();
  }
  {
    // A desktop browser without WebGL: its message, and no keys under it.
    const { context, page } = await open({ viewport: { width: 1280, height: 720 } }, (context) =>
      context.addInitScript(() => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
          return /webgl/.test(type) ? null : get.call(this, type, ...rest);
        };
      }), "needs WebGL");
    if (shots) await page.screenshot({ path: join(shots, "desktop-no-webgl.png") });
    const shown = await page.evaluate(() => ["#message", "#keys", "#pad"]
      .filter((selector) => document.querySelector(selector).checkVisibility()));
    check("a browser without WebGL is told so, without the keys", shown.join() === "#message",
          `"${await page.locator("#message").innerText()}", shown: ${shown.join(", ")}`);
    await context.close();
  }
} finally {
  server.close();
}
console.log(`page: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
