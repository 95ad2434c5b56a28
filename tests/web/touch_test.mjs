// The page on a phone held sideways (844 x 390, touch emulated in headless chromium): a tap
// starts the game, a new build found on the title is offered by a button a tap takes, the
// on-screen Start starts the arena, the stick steers the player, one finger steers while another
// charges, Start pauses and resumes and says what it will do, a paused arena tells how to play
// on, an upright phone is asked to turn and sets the game aside, a tap on a page held upright
// starts nothing, and the page neither scrolls nor zooms under the thumbs. Then the page without
// touch shows no controls. The phone's screenshots are kept as phone-*.png.
//   node tests/web/touch_test.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";
import { build_of, check, decode, failed, keep_pictures, lit, mark_build, open_page, player, policy_kept, passed, picture, ring, sleep }
  from "./browser.mjs";

const [folder, shots] = process.argv.slice(2);
keep_pictures(shots);
const kPhone = { width: 844, height: 390 };
const kUpright = { width: kPhone.height, height: kPhone.width };
// What the on-screen Start says it will do in each of the game's activities.
const kStartLabels = { menu: "Start", playing: "Pause", paused: "Resume", waiting: "Play on", over: "Title" };

const brightness = (p) => { let s = 0; for (let i = 0; i < p.rgba.length; i += 4) s += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2]; return s / (p.rgba.length / 4); };
const middle = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
// The page's files, and a second host serving a copy that the test makes a new build.
const site = mkdtempSync(join(tmpdir(), "vostrik-site-"));
const sw = readFileSync(join(folder, "sw.js"), "utf8");
for (const name of [...sw.matchAll(/^\s*\["([^"]+)", "[0-9a-f]+"\],$/gm)].map((m) => m[1]).concat("sw.js")) {
  copyFileSync(join(folder, name), join(site, name));
}
const siteServer = await serve(site, 0);
async function open(options, at = url) {
  const { context, page, errors } = await open_page(options);
  // Every key the page hands the game, with the keys held at that moment.
  await page.addInitScript(() => {
    window.vostrikKeys = [];
    const held = new Set();
    addEventListener("keydown", (e) => { held.add(e.code); vostrikKeys.push({ down: e.code, held: [...held] }); }, true);
    addEventListener("keyup", (e) => { held.delete(e.code); vostrikKeys.push({ up: e.code, held: [...held] }); }, true);
  });
  await page.goto(at);
  await page.getByText("to start").waitFor({ timeout: 120000 });
  return { context, page, errors };
}

// A new build found on the title: a button at an edge offers it, over nothing of the title but
// stars and clear of the controls, and a tap on it plays the new build. Headless chromium was
// seen to put off a look for it by about a minute beside a game on screen, so the phone waits for
// it held upright, its game set aside, while the other checks run alongside.
async function offered_on_title() {
  const { context, page, errors } = await open({ viewport: kPhone, hasTouch: true, isMobile: true },
                                              `http://127.0.0.1:${siteServer.address().port}/`);
  await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
  await sleep(2500);  // the logo slides in over a second
  const title = await picture(page, "phone-title-plain");
  const pad = await Promise.all(["#stick", "#charge", "#start"].map((c) => page.locator(c).boundingBox()));
  for (let wait = 0; wait < 150 && !(await page.evaluate(() => !!navigator.serviceWorker.controller)); wait++) await sleep(200);
  mark_build(site, "B");
  await page.setViewportSize(kUpright);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    for (let look = 0; look < 10 && !registration.waiting; look++) {
      await registration.update().catch(() => {});
      while (registration.installing) await new Promise((done) => setTimeout(done, 200));
      if (!registration.waiting) await new Promise((done) => setTimeout(done, 1000));
    }
  });
  await page.setViewportSize(kPhone);
  await sleep(300);
  const offer = page.locator("#news");
  await offer.waitFor({ timeout: 30000 }).catch(() => {});
  if (shots) await page.screenshot({ path: join(shots, "phone-title-update.png") });
  const offerBox = await offer.boundingBox();
  if (offerBox) {
    const canvasBox = await page.locator("#canvas").boundingBox();
    const scale = title.width / canvasBox.width;
    let covered = 0, lits = 0;
    for (let y = Math.max(0, offerBox.y - canvasBox.y); y < offerBox.y + offerBox.height - canvasBox.y; y++) {
      for (let x = Math.max(0, offerBox.x - canvasBox.x); x < offerBox.x + offerBox.width - canvasBox.x; x++) {
        if (x >= canvasBox.width || y >= canvasBox.height) continue;
        covered++;
        if (lit(title.at(Math.floor(x * scale), Math.floor(y * scale)))) lits++;
      }
    }
    const apart = (a, b) => a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    check("a new build found on the title is offered at an edge, over nothing but stars and clear of the controls",
          lits <= 0.05 * covered && pad.every((b) => b && apart(offerBox, b)) &&
          offerBox.height >= 44 && offerBox.width < kPhone.width / 3,
          `${await offer.textContent()}: ${Math.round(offerBox.width)}x${Math.round(offerBox.height)} at ` +
          `${Math.round(offerBox.x)}, ${Math.round(offerBox.y)}, ${lits} of the ${covered} picture pixels under it lit`);
    await page.touchscreen.tap(offerBox.x + offerBox.width / 2, offerBox.y + offerBox.height / 2);
  } else {
    check("a new build found on the title is offered", false, "no button");
  }
  let taken = null;
  for (let wait = 0; wait < 300 && taken !== "B"; wait++) {
    await sleep(200);
    taken = await build_of(page).catch(() => null);
  }
  await page.getByText("tap to start").waitFor({ timeout: 120000 }).catch(() => {});
  check("a tap on the button plays the new build", taken === "B" && await page.getByText("tap to start").isVisible(),
        `plays ${taken}`);
  check("no console errors through the update", errors.length === 0, errors.slice(0, 5).join(" | "));
  await context.close();
}

try {
  const offered = offered_on_title();
  const { context, page, errors } = await open({ viewport: kPhone, hasTouch: true, isMobile: true });
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  // Waits ms and two of the page's animation frames at least. The game runs once in each frame,
  // before the page's later callbacks, so it has then run a whole frame on what came before.
  const play = (ms) => Promise.all([sleep(ms), page.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(done));
  }))]);
  const controls = ["#stick", "#charge", "#start"];
  const shown = async () => (await Promise.all(controls.map((c) => page.locator(c).isVisible()))).filter(Boolean).length;
  // The game's activity as the page shows it, what Start says, and whether the hint shows.
  const now = () => page.evaluate(() => ({
    activity: document.documentElement.dataset.activity, label: document.getElementById("start").textContent,
    hint: document.getElementById("hint").checkVisibility() }));
  const seen = [];
  const until = async (what, ms) => {
    const end = Date.now() + ms;
    for (;;) {
      try { const got = await what(); if (got || Date.now() > end) return got; } catch { /* reloading */ }
      await sleep(200);
    }
  };

  check("the page on a phone asks for a tap", await page.getByText("tap to start").isVisible());
  check("no controls before the game starts", await shown() === 0);
  await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
  await sleep(2500);  // the logo slides in over a second
  const title = await picture(page, "phone-title");
  let logo = 0;
  for (let y = 0; y < title.height / 2; y++) for (let x = 0; x < title.width; x++) if (lit(title.at(x, y))) logo++;
  check("a tap starts the game: the title plays", await page.locator("#overlay").isHidden() && logo > 5000,
        `${logo} lit pixels in the upper half`);
  check("a tap starts the game: music plays", await page.evaluate(() => Module._Mix_PlayingMusic()) === 1);
  check("the stick, Charge and Start show on a touch screen", await shown() === 3);

  // The controls are for thumbs (at least 7 mm, about 44 CSS pixels, across) and sit where thumbs
  // rest: the stick in the lower left, Charge and Start in the lower right.
  const [stick, charge, start] = await Promise.all(controls.map((c) => page.locator(c).boundingBox()));
  const sizes = [stick, charge, start].map((b) => Math.min(b.width, b.height));
  check("the controls are sized for thumbs", sizes.every((s) => s >= 44), `${sizes.join(", ")} pixels across`);
  check("the controls sit where thumbs rest",
        middle(stick).x < kPhone.width / 4 && middle(stick).y > kPhone.height / 2 &&
        middle(charge).x > 3 * kPhone.width / 4 && middle(charge).y > kPhone.height / 2 &&
        middle(start).x > kPhone.width / 2 && middle(start).y > kPhone.height / 4,
        `stick at ${JSON.stringify(middle(stick))}, Charge at ${JSON.stringify(middle(charge))}, ` +
        `Start at ${JSON.stringify(middle(start))}`);
  seen.push(await now());

  // Upright on the title: the game is set aside and its music paused; sideways, the music plays on.
  const aside = () => page.evaluate(() => ({ aside: Module.setAside, paused: Module._Mix_PausedMusic(),
                                             playing: Module._Mix_PlayingMusic() }));
  await page.setViewportSize(kUpright);
  await sleep(300);
  const titleUpright = await aside();
  await page.setViewportSize(kPhone);
  await sleep(300);
  const titleSideways = await aside();
  check("upright on the title the game is set aside and its music paused; sideways it plays on",
        titleUpright.aside === true && titleUpright.paused === 1 &&
        titleSideways.aside === false && titleSideways.paused === 0 && titleSideways.playing === 1,
        `upright ${JSON.stringify(titleUpright)}, sideways ${JSON.stringify(titleSideways)}`);

  // The arena plays on while the test looks, and enemies come: the pictures are taken at once,
  // as raw PNG, and read after the whole sequence. Each move is a short touch judged by its
  // direction only (how far a push carries depends on the frame rate), and held through two of
  // the game's frames at least, so that a page slow to draw still moves the player.
  const shot = () => page.locator("#canvas").screenshot();
  const s = middle(stick), reach = stick.width * 0.4, c = middle(charge);
  const hold = async (points, ms) => { await touch("touchStart", points); await play(ms); await touch("touchEnd", []); };
  await page.touchscreen.tap(middle(start).x, middle(start).y);
  await sleep(2500);  // the white fade, then the arena
  const arenaShot = await shot();
  seen.push(await now());
  await hold([{ x: s.x - reach, y: s.y, id: 1 }], 120);
  const leftShot = await shot();
  // Start pauses; Start again resumes, and the stick steers up.
  await page.touchscreen.tap(middle(start).x, middle(start).y);
  await sleep(300);
  const pausedShot = await shot();
  if (shots) await page.screenshot({ path: join(shots, "phone-paused-page.png") });
  seen.push(await now());
  const hintBox = await page.locator("#hint").boundingBox();
  await page.touchscreen.tap(middle(start).x, middle(start).y);
  await sleep(100);
  const goShot = await shot();
  seen.push(await now());
  await hold([{ x: s.x, y: s.y - reach, id: 1 }], 200);
  const resumedShot = await shot();
  // Last, as the charge may well throw the player out: two fingers at once, the stick held down
  // and Charge pressed meanwhile. A charge goes along the facing of the frame before, so the
  // game must have steered down in a frame of its own before Charge comes.
  await page.evaluate(() => { vostrikKeys.length = 0; });
  await touch("touchStart", [{ x: s.x, y: s.y + reach, id: 1 }]);
  await play(60);
  await touch("touchStart", [{ x: s.x, y: s.y + reach, id: 1 }, { x: c.x, y: c.y, id: 2 }]);
  await play(60);
  await touch("touchEnd", [{ x: s.x, y: s.y + reach, id: 1 }]);
  await touch("touchEnd", []);
  const chargedShot = await shot();
  const keys = await page.evaluate(() => vostrikKeys);

  const arena = await decode(page, "phone-arena", arenaShot);
  check("the on-screen Start starts the arena", ring(arena) >= 56, `${ring(arena)} of 64 directions meet the rim`);
  const home = player(arena);
  check("the player starts in the middle", Math.abs(home.x - 640) < 8 && Math.abs(home.y - 360) < 8,
        `at ${home.x.toFixed(1)}, ${home.y.toFixed(1)}`);
  const left = player(await decode(page, "phone-left", leftShot));
  const lastMove = player(await decode(page, "phone-before-charge", resumedShot));
  check("the stick steers: left moves the player left", home.x - left.x > 5 && Math.abs(left.y - home.y) < (home.x - left.x) / 2,
        `the player from ${home.x.toFixed(1)}, ${home.y.toFixed(1)} to ${left.x.toFixed(1)}, ${left.y.toFixed(1)}`);
  const down = player(await decode(page, "phone-charged", chargedShot));
  check("two fingers: the game is handed Charge while the stick holds Down",
        keys.some((k) => k.down === "Space" && k.held.includes("ArrowDown")),
        keys.map((k) => (k.down ? "+" + k.down : "-" + k.up)).join(" "));
  check("two fingers: steered down and charged", down.y - lastMove.y > 10 && down.y - lastMove.y > Math.abs(down.x - lastMove.x),
        `the player from ${lastMove.x.toFixed(1)}, ${lastMove.y.toFixed(1)} to ${down.x.toFixed(1)}, ${down.y.toFixed(1)}`);
  check("the stick lets go of every key with the finger", keys.at(-1).held.length === 0);
  const playing = brightness(await decode(page, "phone-playing", leftShot));
  const paused = await decode(page, "phone-paused", pausedShot);
  check("the on-screen Start pauses: the arena dims", brightness(paused) < 0.7 * playing,
        `mean brightness ${brightness(paused).toFixed(1)} against ${playing.toFixed(1)}`);
  // The hint covers neither the game's "Paused" word (the white drawn over the dimmed arena) nor
  // the clock (the top right).
  const canvasBox = await page.locator("#canvas").boundingBox();
  const scale = paused.width / canvasBox.width;
  const word = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
  for (let y = Math.round(paused.height / 3); y < 2 * paused.height / 3; y++) {
    for (let x = 0; x < paused.width; x++) {
      const [r, g, b] = paused.at(x, y);
      const hinted = hintBox && x / scale >= hintBox.x - canvasBox.x && x / scale < hintBox.x + hintBox.width - canvasBox.x &&
                     y / scale >= hintBox.y - canvasBox.y && y / scale < hintBox.y + hintBox.height - canvasBox.y;
      if (hinted || Math.min(r, g, b) < 250) continue;
      word.x0 = Math.min(word.x0, x / scale); word.x1 = Math.max(word.x1, (x + 1) / scale);
      word.y0 = Math.min(word.y0, y / scale); word.y1 = Math.max(word.y1, (y + 1) / scale);
    }
  }
  const hint = hintBox && { x0: hintBox.x - canvasBox.x, y0: hintBox.y - canvasBox.y,
                            x1: hintBox.x + hintBox.width - canvasBox.x, y1: hintBox.y + hintBox.height - canvasBox.y };
  const clock = { x0: canvasBox.width * 3 / 4, y0: 0, x1: canvasBox.width, y1: canvasBox.height / 8 };
  const meets = (a, b) => a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  const round = (b) => [b.x0, b.y0, b.x1, b.y1].map(Math.round).join(",");
  check("the paused arena's hint covers neither the Paused word nor the clock",
        hint && word.x1 > word.x0 && Math.abs((word.x0 + word.x1) / 2 - canvasBox.width / 2) < 10 &&
        !meets(hint, word) && !meets(hint, clock),
        hint ? `hint ${round(hint)}, word ${round(word)}, clock ${round(clock)} in the picture's page pixels` : "no hint");
  const go = player(await decode(page, "phone-resuming", goShot));
  const resumed = player(await decode(page, "phone-resumed", resumedShot));
  check("the on-screen Start resumes: the stick steers again", resumed.y < go.y - 5,
        `the player from ${go.x.toFixed(1)}, ${go.y.toFixed(1)} to ${resumed.x.toFixed(1)}, ${resumed.y.toFixed(1)}`);

  // Nothing scrolls or zooms: a swipe across the picture and a pinch leave the page as it was.
  await touch("touchStart", [{ x: 420, y: 100, id: 3 }]);
  for (let i = 1; i <= 10; i++) await touch("touchMove", [{ x: 420 - 20 * i, y: 100 + 20 * i, id: 3 }]);
  await touch("touchEnd", []);
  await cdp.send("Input.synthesizePinchGesture", { x: 420, y: 195, scaleFactor: 2.5, gestureSourceType: "touch" });
  const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale,
                                            select: getComputedStyle(document.body).userSelect,
                                            action: getComputedStyle(document.body).touchAction }));
  check("the page does not scroll, zoom or select under the thumbs",
        view.x === 0 && view.y === 0 && view.scale === 1 && view.select === "none" && view.action === "none",
        JSON.stringify(view));

  // Upright while the arena plays, the page asks to turn the phone and sets the game aside: the
  // arena pauses. Sideways again, it stays paused until Start. A player knocked out by the charge
  // plays on first.
  const startAt = middle(start);
  if ((await now()).activity === "waiting") {
    seen.push(await now());
    await page.touchscreen.tap(startAt.x, startAt.y);
  }
  const before = await until(async () => { const n = await now(); return n.activity === "playing" && n; }, 3000);
  if (before) seen.push(before);
  await page.setViewportSize(kUpright);
  await sleep(300);
  const upright = { asked: await page.getByText("Turn your device sideways").isVisible(), ...await now(), ...await aside() };
  if (shots) await page.screenshot({ path: join(shots, "phone-upright.png") });
  await page.setViewportSize(kPhone);
  await sleep(1000);
  const sideways = { asked: await page.getByText("Turn your device sideways").isVisible(), ...await now(), ...await aside() };
  seen.push(await now());
  await page.touchscreen.tap(startAt.x, startAt.y);
  await sleep(300);
  const afterStart = await now();
  check("an upright phone is asked to turn, and the playing arena pauses",
        before && upright.asked && upright.aside === true && upright.activity === "paused",
        `before ${JSON.stringify(before)}, upright ${JSON.stringify(upright)}`);
  check("sideways again the arena stays paused until Start",
        !sideways.asked && sideways.aside === false && sideways.activity === "paused" && afterStart.activity === "playing",
        `sideways ${JSON.stringify(sideways)}, after Start ${afterStart.activity}`);
  const wrong = seen.filter((s) => s.label !== kStartLabels[s.activity] || s.hint !== (s.activity === "paused"));
  check("Start says what it does in each activity met, and only a paused arena shows the hint",
        wrong.length === 0 && ["menu", "playing", "paused"].every((a) => seen.some((s) => s.activity === a)),
        seen.map((s) => `${s.activity}: ${s.label}${s.hint ? ", hint" : ""}`).join("; "));

  // A fresh page held upright: a tap behind the request to turn starts nothing. Then sideways,
  // Start's label and the hint follow each word the game may say.
  await page.setViewportSize(kUpright);
  await page.reload();
  await page.getByText("tap to start").waitFor({ timeout: 120000 });
  await page.touchscreen.tap(kUpright.width / 2, kUpright.height / 2);
  await sleep(1000);
  const fresh = await page.evaluate(() => ({ waiting: !document.getElementById("overlay").hidden,
                                             activity: document.documentElement.dataset.activity ?? null,
                                             music: Module._Mix_PlayingMusic() }));
  check("a tap on a fresh page held upright starts nothing",
        fresh.waiting && fresh.activity === null && fresh.music === 0, JSON.stringify(fresh));
  await page.setViewportSize(kPhone);
  const told = [];
  for (const word of Object.keys(kStartLabels)) {
    await page.evaluate((word) => Module.onActivity(word), word);
    told.push(await now());
  }
  const mistold = told.filter((s) => s.label !== kStartLabels[s.activity] || s.hint !== (s.activity === "paused"));
  check("Start's label and the hint follow every word of the game", mistold.length === 0,
        told.map((s) => `${s.activity}: ${s.label}${s.hint ? ", hint" : ""}`).join("; "));
  check("no console errors on the phone", errors.length === 0, errors.slice(0, 5).join(" | "));
  policy_kept(context, " on the phone");
  await context.close();

  await offered;

  // A desktop page: no touch, no controls, no request to turn.
  const desk = await open({ viewport: { width: 1280, height: 720 } });
  check("the page without touch asks for a click or a key", await desk.page.getByText("click or press a key to start").isVisible());
  await desk.page.keyboard.press("Space");
  await sleep(1000);
  check("the page without touch shows no controls", await desk.page.locator("#overlay").isHidden() &&
        !(await desk.page.locator("#pad").isVisible()) && !(await desk.page.locator("#stick").isVisible()));
  await desk.page.setViewportSize({ width: 600, height: 900 });
  await sleep(300);
  check("a tall window without touch is not asked to turn", !(await desk.page.getByText("Turn your device sideways").isVisible()));
  check("no console errors without touch", desk.errors.length === 0, desk.errors.slice(0, 5).join(" | "));
  policy_kept(desk.context, " without touch");
  await desk.context.close();
} finally {
  server.close();
  siteServer.close();
  rmSync(site, { recursive: true, force: true });
}
console.log(`touch: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
