// The game's words on a phone held sideways (844 x 390 CSS pixels at 3 device pixels each), where
// the 1280 x 720 picture is shown at 0.54 of its size: the title's prompt, the gallery's name and
// line, the clock, "Paused" and "Game Over" each have capitals and digits at least 9 CSS pixels
// tall, as a 12 px font's are. On a desktop page shown at full size the words keep the font's own
// 10 pixels. Each word's height is its tallest stroke: the longest run of white pixels down one
// column of the box where the game draws it. The pictures are kept as legible-*.png.
//   node tests/web/legible_test.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]
import { serve } from "../../web/serve.mjs";
import { check, failed, keep_pictures, open_page, passed, picture, sleep } from "./browser.mjs";

const [folder, shots] = process.argv.slice(2);
keep_pictures(shots);
const kLegible = 9;  // CSS pixels

// The tallest white stroke in a box of the picture, given in the game's 1280 x 720 pixels, in CSS
// pixels of the page.
function stroke(p, box, cssPerShot) {
  const scale = p.width / 1280;
  const x0 = Math.max(0, Math.round(box.x * scale)), x1 = Math.min(p.width, Math.round((box.x + box.w) * scale));
  const y0 = Math.max(0, Math.round(box.y * scale)), y1 = Math.min(p.height, Math.round((box.y + box.h) * scale));
  const white = ([r, g, b]) => r > 200 && g > 200 && b > 200;
  let tallest = 0;
  for (let x = x0; x < x1; x++) {
    let run = 0;
    for (let y = y0; y < y1; y++) {
      run = white(p.at(x, y)) ? run + 1 : 0;
      tallest = Math.max(tallest, run);
    }
  }
  return tallest * cssPerShot;
}

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
async function open(options) {
  const { context, page } = await open_page(options);
  await page.goto(url);
  await page.getByText("to start").waitFor({ timeout: 120000 });
  return { context, page };
}
const activity = (page) => page.evaluate(() => document.documentElement.dataset.activity);
async function until(page, word, ms) {
  for (let waited = 0; waited < ms && await activity(page) !== word; waited += 100) await sleep(100);
  return activity(page);
}
// Pictures until one passes, since the prompt blinks and a star may cross a word.
async function measure(page, name, box, cssPerShot, tries = 8) {
  let best = 0;
  for (let i = 0; i < tries && best < kLegible; i++) {
    best = Math.max(best, stroke(await picture(page, name), box, cssPerShot));
    if (best < kLegible) await sleep(250);
  }
  return best;
}

try {
  const phone = { width: 844, height: 390 };
  const { context, page } = await open({ viewport: phone, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const shown = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().width / 1280);
  const cssPerShot = 1 / 3;  // the canvas's pictures are in device pixels
  await page.touchscreen.tap(phone.width / 2, phone.height / 2);
  await until(page, "menu", 30000);
  await sleep(5500);  // the gallery's first entry, the player, comes after five seconds
  const heights = {
    "the title's prompt": await measure(page, "legible-title", { x: 440, y: 600, w: 400, h: 120 }, cssPerShot),
    "the gallery's name": await measure(page, "legible-title", { x: 340, y: 395, w: 600, h: 40 }, cssPerShot),
    "the gallery's line": await measure(page, "legible-title", { x: 140, y: 435, w: 1000, h: 50 }, cssPerShot),
  };
  await page.keyboard.press("Enter");
  await until(page, "playing", 30000);
  await sleep(1500);
  heights["the clock"] = await measure(page, "legible-arena", { x: 1000, y: 0, w: 280, h: 48 }, cssPerShot);
  await page.keyboard.press("Enter");
  await until(page, "paused", 5000);
  heights["\"Paused\""] = await measure(page, "legible-paused", { x: 440, y: 320, w: 400, h: 80 }, cssPerShot);
  await page.keyboard.press("Enter");
  // Three lives lost by steering straight out of the ring.
  for (let life = 0; life < 3; life++) {
    await until(page, "playing", 5000);
    await page.keyboard.down("ArrowRight");
    await until(page, life < 2 ? "waiting" : "over", 15000);
    await page.keyboard.up("ArrowRight");
    if (life < 2) await page.keyboard.press("Enter");
  }
  await sleep(500);
  heights["\"Game Over\""] = await measure(page, "legible-game-over", { x: 440, y: 320, w: 400, h: 80 }, cssPerShot);
  for (const [what, height] of Object.entries(heights)) {
    check(`on a phone (picture at ${shown.toFixed(2)}), ${what} stands at least ${kLegible} CSS px tall`,
          height >= kLegible, `${height.toFixed(1)} CSS px`);
  }
  await context.close();

  // A page as wide as the picture shows it at full size: the font as it is, capitals 10 px tall.
  const desk = await open({ viewport: { width: 1280, height: 720 } });
  await desk.page.keyboard.press("Enter");
  await until(desk.page, "menu", 30000);
  await desk.page.keyboard.press("Enter");
  await until(desk.page, "playing", 30000);
  await sleep(1500);
  const clock = await measure(desk.page, "legible-desktop-arena", { x: 1000, y: 0, w: 280, h: 48 }, 1);
  check("on a page at full size the clock keeps the font's own size", clock === 10, `${clock} px`);
  await desk.context.close();
} finally {
  server.close();
}
console.log(`legible: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
