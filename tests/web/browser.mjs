// What the browser tests share: the checks and their tally, Debian's chromium launched headless
// on software GL, and the picture on the page's canvas read back as pixels.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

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

// The picture as the player sees it, as RGBA bytes of the canvas on the screen.
export async function picture(page, name) {
  return decode(page, name, await page.locator("#canvas").screenshot());
}
// Chromium's screenshots are 8-bit RGB or RGBA PNGs, not interlaced: decoded here, since handing
// millions of pixels back from the page as a list costs seconds a picture.
export async function decode(page, name, png) {
  if (shots) writeFileSync(join(shots, `${name}.png`), png);
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  const depth = png[24], type = png[25], interlace = png[28];
  if (depth !== 8 || (type !== 2 && type !== 6) || interlace !== 0) {
    throw new Error(`${name}: a PNG of depth ${depth}, colour type ${type}, interlace ${interlace}`);
  }
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), kind = png.toString("latin1", at + 4, at + 8);
    if (kind === "IDAT") idat.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const lines = new Uint8Array(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], from = y * (stride + 1) + 1, line = y * stride;
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? lines[line + i - channels] : 0;
      const up = y > 0 ? lines[line - stride + i] : 0;
      const corner = y > 0 && i >= channels ? lines[line - stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      lines[line + i] = (raw[from + i] + predicted) & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; p++) {
    rgba.set(lines.subarray(p * channels, p * channels + 3), 4 * p);
    rgba[4 * p + 3] = channels === 4 ? lines[p * channels + 3] : 255;
  }
  return { at: (x, y) => rgba.subarray(4 * (y * width + x), 4 * (y * width + x) + 4), rgba, width, height };
}

export const lit = ([r, g, b]) => r + g + b > 90;

// Chromium on a profile of its own; options are Playwright's context options (viewport, touch).
// Whatever the page's security policy refuses, in any page of the context and across reloads, is
// gathered in context.refused for policy_kept.
export async function launch(profile, options) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: false,  // the new headless mode is asked for below, as Debian's chromium expects
    args: ["--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
           "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--autoplay-policy=user-gesture-required"],
    ...options,
  });
  context.refused = [];
  await context.exposeBinding("vostrikRefused", (_, what) => context.refused.push(what));
  await context.addInitScript(() => document.addEventListener("securitypolicyviolation",
    (e) => window.vostrikRefused(`${e.effectiveDirective} refused ${e.blockedURI || "inline"}`)));
  return context;
}
export function policy_kept(context, where) {
  check(`the page's security policy refused nothing${where}`, context.refused.length === 0,
        context.refused.slice(0, 5).join(" | "));
}

// Makes the page in folder another build, as the build makes one: its page, script, style and the
// game's script marked (the marks replace any before them), then the service worker written anew.
// The build a page runs is its index.html's mark, read by build_of; an unmarked page is "first".
// With a zip, the files are zipped as the build zips them, dated SOURCE_DATE_EPOCH when given.
const kPageCmake = join(dirname(fileURLToPath(import.meta.url)), "../../web/page.cmake");
export function mark_build(folder, mark, zip, epoch) {
  const edit = (name, change) => writeFileSync(join(folder, name), change(readFileSync(join(folder, name), "utf8")));
  edit("index.html", (text) => text.replace(/(<meta name="vostrik-build"[^>]*>)?<title>/,
                                            `<meta name="vostrik-build" content="${mark}"><title>`));
  for (const [name, open, close] of [["page.js", "//", ""], ["vostrik.js", "//", ""], ["page.css", "/*", " */"]]) {
    edit(name, (text) => text.replace(/\n(\/\/|\/\*) build [^\n]*\n$/, "") + `\n${open} build ${mark}${close}\n`);
  }
  const args = [`-DPAGE_DIR=${folder}`, ...(zip ? [`-DZIP=${zip}`] : []), "-P", kPageCmake];
  const env = epoch === undefined ? process.env : { ...process.env, SOURCE_DATE_EPOCH: String(epoch) };
  execFileSync("cmake", args, { env });
}
export const build_of = (page) =>
  page.evaluate(() => document.querySelector('meta[name="vostrik-build"]')?.content ?? "first");
