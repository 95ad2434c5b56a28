// What the browser tests share: the checks and their tally, Debian's chromium launched headless
// on software GL, and the picture on the page's canvas read back as pixels.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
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

// The player, the cyan body, as its middle in canvas pixels of the game (1280 x 720), from a
// picture of the canvas at whatever size the page shows it (anything with width, height and at):
// the largest patch of touching cyan pixels below the life icons, so an enemy with some of that
// colour elsewhere does not pull it aside.
const cyan = ([r, g, b]) => b > 150 && g > 150 && r < 120;
export function player(p) {
  const scale = 1280 / p.width;
  const top = Math.round(40 / scale);
  const seen = new Uint8Array(p.width * p.height);
  let best = { n: 0, sx: 0, sy: 0 };
  for (let start = top * p.width; start < p.width * p.height; start++) {
    if (seen[start] || !cyan(p.at(start % p.width, Math.floor(start / p.width)))) continue;
    const patch = { n: 0, sx: 0, sy: 0 };
    const todo = [start];
    seen[start] = 1;
    while (todo.length) {
      const at = todo.pop(), x = at % p.width, y = Math.floor(at / p.width);
      patch.n++; patch.sx += x; patch.sy += y;
      for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
        const next = ny * p.width + nx;
        if (nx < 0 || nx >= p.width || ny < top || ny >= p.height || seen[next] || !cyan(p.at(nx, ny))) continue;
        seen[next] = 1;
        todo.push(next);
      }
    }
    if (patch.n > best.n) best = patch;
  }
  return best.n > 40 ? { x: (best.sx / best.n) * scale, y: (best.sy / best.n) * scale } : { x: NaN, y: NaN };
}
// How many of 64 directions from the middle meet a lit rim at the ring's radius (about 350 of 720).
export function ring(p) {
  const scale = p.width / 1280;
  let seen = 0;
  for (let i = 0; i < 64; i++) {
    const a = (2 * Math.PI * i) / 64;
    let hit = false;
    for (let r = 335 * scale; r <= 365 * scale && !hit; r += 0.5) {
      hit = lit(p.at(Math.round(p.width / 2 + r * Math.cos(a)), Math.round(p.height / 2 + r * Math.sin(a))));
    }
    if (hit) seen++;
  }
  return seen;
}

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

// Chromium's first page on a profile of its own in the temporary folder, which goes when the test
// ends, however it ends; options as launch's. The page's console errors and uncaught exceptions
// are gathered in errors as they come.
export async function open_page(options) {
  const profile = mkdtempSync(join(tmpdir(), "vostrik-chromium-"));
  madeProfiles.push(profile);
  const context = await launch(profile, options);
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  return { context, page, errors };
}
const madeProfiles = [];
process.on("exit", () => {
  for (const profile of madeProfiles) {
    try { rmSync(profile, { recursive: true, force: true }); } catch { /* a browser still writing: the system's to clear */ }
  }
});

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
