// What the browser tests share: the checks and their tally, Debian's chromium launched headless
// on software GL, and the picture on the page's canvas read back as pixels.
import { chromium } from "playwright-core";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export let passed = 0, failed = 0;
export function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

let shots = null;
// Where pictures are kept as PNG files, if anywhere.
export function keep_pictures(folder) {
  shots = folder ?? null;
  if (shots) mkdirSync(shots, { recursive: true });
}

// The picture as the player sees it, as RGBA bytes of the canvas on the screen. Decoded by the
// page's own PNG reader.
export async function picture(page, name) {
  return decode(page, name, await page.locator("#canvas").screenshot());
}
export async function decode(page, name, png) {
  if (shots) writeFileSync(join(shots, `${name}.png`), png);
  const { width, height, bytes } = await page.evaluate(async (b64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + b64;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width; c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    return { width: c.width, height: c.height,
             bytes: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
  }, png.toString("base64"));
  const rgba = Uint8Array.from(bytes);
  return { at: (x, y) => rgba.subarray(4 * (y * width + x), 4 * (y * width + x) + 4), rgba, width, height };
}

export const lit = ([r, g, b]) => r + g + b > 90;

// Chromium on a profile of its own; options are Playwright's context options (viewport, touch).
export function launch(profile, options) {
  return chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: false,  // the new headless mode is asked for below, as Debian's chromium expects
    args: ["--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
           "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--autoplay-policy=user-gesture-required"],
    ...options,
  });
}
