// What a desktop player meets, in each of the three browser engines in turn (engines.mjs): the page
// loads with no console error or uncaught exception and shows its start prompt; the first key
// starts the game and its audio context runs; Return starts the arena (the ring and the three
// life icons); a held arrow key moves the player; Return pauses; the service worker takes the
// page, and with the server gone a reload still plays the title. Each engine's name and version
// are printed first, and its pictures kept as ENGINE-*.png.
//   node tests/web/desktop_test.mjs PAGE_FOLDER [SCREENSHOT_FOLDER [ENGINE...]]
// Firefox and WebKit need a display: tests/web/run gives them a virtual one.
import { serve } from "../../web/serve.mjs";
import { check, decode, failed, keep_pictures, lit, passed, player, ring, sleep } from "./browser.mjs";
import { kEngines, open, until } from "./engines.mjs";

const [folder, shots, ...asked] = process.argv.slice(2);
keep_pictures(shots);
const kWidth = 1280, kHeight = 720;  // the game's picture, and the window's size here

const prompt = () => { const m = document.getElementById("message");
                       return !document.getElementById("overlay").hidden && m.textContent.includes("to start"); };
const activity = (word) => document.documentElement.dataset.activity === word;

// The viewport's picture read in the game's pixels, wherever the page shows the canvas.
async function picture(browser, name) {
  const [png, box] = await Promise.all([browser.screenshot(), browser.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  })]);
  const page = await decode(null, name, png);
  const sx = box.width / kWidth, sy = box.height / kHeight;
  return { width: kWidth, height: kHeight, at: (x, y) => page.at(Math.min(page.width - 1, Math.round(box.x + x * sx)),
                                 Math.min(page.height - 1, Math.round(box.y + y * sy))) };
}
const lifeIcons = (p) => [0, 1, 2].filter((i) => {
  let n = 0;
  for (let y = 0; y < 32; y++) for (let x = 32 * i; x < 32 * i + 32; x++) if (lit(p.at(x, y))) n++;
  return n > 100;
}).length;
function logo(p) {
  let n = 0;
  for (let y = 60; y < 320; y++) for (let x = 380; x < 900; x++) if (lit(p.at(x, y))) n++;
  return n;
}

async function desktop(engine) {
  let server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const started = Date.now();
  const browser = await open(engine, { width: kWidth, height: kHeight });
  console.log(`${engine}: ${browser.engine}`);
  const is = (name, ok, detail) => check(`${engine}: ${name}`, ok, detail);
  try {
    await browser.goto(url);
    is("the start prompt", await until(browser, prompt, 120000));

    await browser.key("Return");
    const title = await until(browser, () => document.getElementById("overlay").hidden &&
                                             document.documentElement.dataset.activity, 60000);
    const audio = await until(browser, () => window.Module.SDL2?.audioContext?.state === "running" && "running", 5000) ||
                  await browser.evaluate(() => window.Module.SDL2?.audioContext?.state ?? "none");
    is("the first key starts the game, its audio context running", title === "menu" && audio === "running",
       `activity ${title}, audio context ${audio}`);

    await browser.key("Return");
    const playing = await until(browser, activity, 10000, "playing");
    await sleep(2500);  // the white fade, then the arena
    const arena = await picture(browser, `${engine}-arena`);
    await browser.key("ArrowLeft", 500);
    const moved = await picture(browser, `${engine}-moved`);
    is("Return starts the arena: the ring and three life icons", playing && ring(arena) >= 60 && lifeIcons(arena) === 3,
       `${ring(arena)} of 64 directions meet the rim, ${lifeIcons(arena)} life icons`);
    const [before, after] = [player(arena).x, player(moved).x];
    is("a held arrow key moves the player", after < before - 10,
       `the player's middle from x ${before.toFixed(1)} to ${after.toFixed(1)}`);
    await browser.key("Return");
    is("Return pauses", await until(browser, activity, 5000, "paused"));

    // Offline: the worker controls the page once it has kept every file; then the host goes.
    const kept = await until(browser, () => !!navigator.serviceWorker?.controller, 60000);
    await new Promise((done) => { server.close(done); server.closeAllConnections(); });
    server = null;
    await browser.reload();
    const offlinePrompt = await until(browser, prompt, 60000);
    await browser.key("Return");
    const offlineTitle = await until(browser, activity, 60000, "menu");
    await sleep(2500);  // the logo slides in over a second
    const lits = logo(await picture(browser, `${engine}-offline-title`));
    is("the service worker takes the page, and with the server gone a reload plays the title",
       kept && offlinePrompt && offlineTitle && lits > 20000,
       `controlled ${kept}, prompt ${offlinePrompt}, title ${offlineTitle}, ${lits} lit pixels where the logo is`);

    const errors = await browser.errors();
    is("no console errors or uncaught exceptions", errors.length === 0, errors.slice(0, 5).join(" | "));
  } finally {
    await browser.close();
    server?.close();
  }
  console.log(`${engine}: the checks took ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

for (const engine of asked.length ? asked : kEngines) {
  try {
    await desktop(engine);
  } catch (error) {
    check(`${engine}: the checks ran to their end`, false, error.stack);
  }
}
console.log(`desktop: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
