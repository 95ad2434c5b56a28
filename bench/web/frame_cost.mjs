// What the arena's frame costs in each browser engine: the arena's frames per second against those
// of a page that only clears a WebGL canvas of the same size in the same window, one engine after
// the other, in turns (clear, arena, clear, arena) so the machine's load falls on both alike. It
// prints the ratios and the machine's load. A measure to read, not a test: the figures are the
// machine's as much as the game's.
// With --costs it then plays the arena again, leaving out one part of its picture at a time, and
// prints what each part costs a frame.
//   node bench/web/frame_cost.mjs PAGE_FOLDER [--seconds=N] [--costs] [ENGINE...]
// Firefox and WebKit need a display (make bench-web gives them a virtual one).
import { loadavg } from "node:os";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";
import { kEngines, open, until } from "../../tests/web/engines.mjs";
import { sleep } from "../../tests/web/browser.mjs";

const args = process.argv.slice(2);
const folder = args.find((a) => !a.startsWith("--") && !kEngines.includes(a));
const seconds = Number(args.find((a) => a.startsWith("--seconds="))?.slice(10) ?? 5);
const costs = args.includes("--costs");
const engines = args.filter((a) => kEngines.includes(a));
const kWidth = 1280, kHeight = 720;

// The reference: the game's canvas size and place, cleared to black every animation frame, on the
// cheapest context a canvas can have (opaque, no multisampling, no depth buffer).
const reference = mkdtempSync(join(tmpdir(), "vostrik-clear-"));
writeFileSync(join(reference, "index.html"), `<!doctype html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="page.css"></head><body><canvas id="canvas" width="${kWidth}" height="${kHeight}"></canvas>
<script src="clear.js"></script></body></html>\n`);
writeFileSync(join(reference, "clear.js"), `"use strict";
var gl = document.getElementById("canvas").getContext("webgl", { alpha: false, antialias: false, depth: false });
function frame() { gl.clearColor(0, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); }
requestAnimationFrame(frame);\n`);
writeFileSync(join(reference, "page.css"), "html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }\n" +
  "#canvas { position: absolute; left: 50%; top: 50%; transform: translate(-50%, -50%);" +
  " width: min(100vw, calc(100vh * 16 / 9)); height: min(100vh, calc(100vw * 9 / 16)); }\n");

// Animation frames counted over the page's own clock.
async function rate(browser) {
  await browser.evaluate(() => {
    // One counting loop at a time: a later count ends the loop of the one before.
    const loop = window.vostrikLoop = (window.vostrikLoop ?? 0) + 1;
    window.vostrikCount = 0;
    // Not through the game's timing of its own frames, where that is measured.
    const request = window.vostrikPlainRequest ?? window.requestAnimationFrame.bind(window);
    const tick = () => { if (window.vostrikLoop !== loop) return; window.vostrikCount++; request(tick); };
    request(tick);
    window.vostrikFrom = performance.now();
  });
  await sleep(seconds * 1000);
  return browser.evaluate(() => window.vostrikCount / ((performance.now() - window.vostrikFrom) / 1000));
}
const playing = () => document.documentElement.dataset.activity === "playing";
async function arena(browser, url, before) {
  await browser.goto(url);
  await until(browser, () => document.getElementById("message").textContent.includes("to start"), 120000);
  if (before) await browser.evaluate(before);
  await browser.key("Return");
  await until(browser, () => document.documentElement.dataset.activity === "menu", 60000);
  await browser.key("Return");
  await until(browser, playing, 10000);
  await sleep(2500);  // the white fade
}

// The arena's draw calls sorted into the parts of its picture, each of which can be left out:
// the starfield (one batch of thousands of triangles), the full-window picture laid over it (the
// only texture the size of the canvas), the ring (its outline as points), the plain rectangles
// (drawn without a texture: the tints over the whole picture while paused, knocked out or fading,
// and the hacker's glitch bars), and the rest (the bodies, the clock and the lives: a few small
// quads). Installed before the game makes its context, so every texture's size and every
// program's shaders are known.
function sortDraws() {
  const skip = window.vostrikSkip = new Set();
  window.vostrikDraws = {};
  // And the time the game's own frame takes in the page, its update and its calls.
  const game = window.vostrikGame = { ms: 0, frames: 0 };
  const request = window.vostrikPlainRequest = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    window.vostrikLastDraws = window.vostrikDraws;
    window.vostrikDraws = {};
    const from = performance.now();
    try { callback(t); } finally { game.ms += performance.now() - from; game.frames++; }
  });
  for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!kind) continue;
    const P = kind.prototype;
    const { texImage2D, bindTexture, shaderSource, attachShader, useProgram, drawArrays, drawElements } = P;
    P.texImage2D = function(...args) {
      const texture = this.getParameter(this.TEXTURE_BINDING_2D);
      if (texture && args.length === 9) texture.vostrikSize = [args[3], args[4]];
      return texImage2D.apply(this, args);
    };
    P.bindTexture = function(target, texture) { this.vostrikTexture = texture; return bindTexture.call(this, target, texture); };
    // A draw without a texture leaves the last one bound, so whether it samples one is the program's.
    P.shaderSource = function(shader, source) {
      shader.vostrikSamples = /texture2D|texture\(/.test(source);
      return shaderSource.call(this, shader, source);
    };
    P.attachShader = function(program, shader) {
      program.vostrikSamples ||= shader.vostrikSamples;
      return attachShader.call(this, program, shader);
    };
    P.useProgram = function(program) { this.vostrikProgram = program; return useProgram.call(this, program); };
    const part = (gl, mode, count) => {
      const textured = gl.vostrikProgram?.vostrikSamples;
      const size = textured && gl.vostrikTexture?.vostrikSize;
      if (mode === gl.POINTS) return "the ring";
      if (size && size[0] === gl.drawingBufferWidth && size[1] === gl.drawingBufferHeight) return "the full-window picture";
      if (count > 1000) return "the starfield";
      if (!textured) return "the plain rectangles";
      return "the bodies, clock and lives";
    };
    const drawn = (gl, mode, count) => {
      const name = part(gl, mode, count);
      const seen = window.vostrikDraws[name] ??= { calls: 0, vertices: 0 };
      seen.calls++;
      seen.vertices += count;
      return !skip.has(name) && !skip.has("everything") && !skip.has("every WebGL call but the clear");
    };
    // Every other call left out too, the clear alone kept: what the frame costs beyond the calls.
    for (const name of Object.getOwnPropertyNames(P)) {
      const call = Object.getOwnPropertyDescriptor(P, name).value;
      if (typeof call !== "function" || ["clear", "clearColor", "drawArrays", "drawElements"].includes(name)) continue;
      P[name] = function(...args) { if (!skip.has("every WebGL call but the clear")) return call.apply(this, args); };
    }
    P.drawArrays = function(mode, first, count) { if (drawn(this, mode, count)) drawArrays.call(this, mode, first, count); };
    P.drawElements = function(mode, count, ...rest) { if (drawn(this, mode, count)) drawElements.call(this, mode, count, ...rest); };
  }
}

// The processor time of the browser under test: every process this one started, and the virtual
// display the browser draws on, in milliseconds.
function browserTime() {
  const stat = (pid) => { try { return readFileSync(`/proc/${pid}/stat`, "utf8"); } catch { return null; } };
  const processes = [];
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    const text = stat(pid);
    if (!text) continue;
    const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
    const cmdline = (() => { try { return readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0"); } catch { return []; } })();
    processes.push({ pid: Number(pid), parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), cmdline });
  }
  const ours = new Set([process.pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const p of processes) if (!ours.has(p.pid) && ours.has(p.parent)) { ours.add(p.pid); grown = true; }
  }
  ours.delete(process.pid);
  const display = process.env.DISPLAY;
  const ticks = processes.filter((p) => ours.has(p.pid) ||
                                        (display && /Xvfb$/.test(p.cmdline[0] ?? "") && p.cmdline.includes(display)))
                         .reduce((sum, p) => sum + p.ticks, 0);
  return ticks * 1000 / kTicksPerSecond;
}
const kTicksPerSecond = 100;

const server = await serve(folder, 0), clearing = await serve(reference, 0);
const url = `http://127.0.0.1:${server.address().port}/`, clearUrl = `http://127.0.0.1:${clearing.address().port}/`;
const results = [];
try {
  for (const engine of engines.length ? engines : kEngines) {
    const browser = await open(engine, { width: kWidth, height: kHeight });
    try {
      const clear = [], game = [];
      for (let round = 0; round < 2; round++) {
        await browser.goto(clearUrl);
        await sleep(1000);
        clear.push(await rate(browser));
        await arena(browser, url);
        game.push(await rate(browser));
      }
      const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
      const ratio = mean(game) / mean(clear);
      results.push({ engine, ratio });
      console.log(`${engine}: ${browser.engine}: the arena ${game.map((r) => r.toFixed(1)).join(", ")} frames a ` +
                  `second, the cleared canvas ${clear.map((r) => r.toFixed(1)).join(", ")}: ratio ${ratio.toFixed(2)} ` +
                  `(load ${loadavg().map((l) => l.toFixed(2)).join(" ")}, ${seconds} s each)`);
      if (costs) {
        // The arena played on with a part of its picture left out at a time: the frames a second
        // and the browser's processor time a frame (the virtual display's too), which a busy
        // machine disturbs less than the frame rate. The cleared canvas is measured alike.
        const measure = async () => {
          const time = browserTime();
          const fps = await rate(browser);
          return { fps, ms: (browserTime() - time) / (fps * seconds) };
        };
        await browser.goto(clearUrl);
        await sleep(1000);
        const cleared = await measure();
        await arena(browser, url, sortDraws);
        // Each part measured left out right after the whole arena, so a change in the machine's
        // load between the two is small.
        const leave = (left) => browser.evaluate(async (left) => {
          window.vostrikSkip.clear();
          if (left) window.vostrikSkip.add(left);
          const sound = window.Module.SDL2.audioContext;
          await (left === "the sound" ? sound.suspend() : sound.resume());
          window.vostrikPads ??= navigator.getGamepads.bind(navigator);
          navigator.getGamepads = left === "the controllers' polling" ? () => [] : window.vostrikPads;
          document.getElementById("canvas").style.imageRendering = left === "the canvas's pixelated scaling" ? "auto" : "";
          window.vostrikGame.ms = window.vostrikGame.frames = 0;
        }, left);
        const rows = [];
        for (const left of ["the starfield", "the full-window picture", "the ring", "the bodies, clock and lives",
                            "the plain rectangles",
                            "every WebGL call but the clear", "the sound", "the canvas's pixelated scaling",
                            "the controllers' polling"]) {
          await leave("");
          const whole = await measure();
          const game = await browser.evaluate(() => window.vostrikGame);
          await leave(left);
          const without = await measure();
          // A knock-out tints the whole picture, so what the arena was doing is told beside each row.
          const activity = await browser.evaluate(() => document.documentElement.dataset.activity);
          rows.push({ left, whole: { ...whole, game: game.ms / game.frames }, ...without, activity });
        }
        await leave("");
        await sleep(500);
        const draws = await browser.evaluate(() => window.vostrikLastDraws);
        const attributes = await browser.evaluate(() => document.getElementById("canvas").getContext("webgl")?.getContextAttributes());
        console.log(`${engine}: the game's WebGL context: ${JSON.stringify(attributes)}`);
        const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
        const all = { fps: mean(rows.map((r) => r.whole.fps)), ms: mean(rows.map((r) => r.whole.ms)),
                      game: mean(rows.map((r) => r.whole.game)) };
        console.log(`${engine}: the cleared canvas ${cleared.fps.toFixed(1)} frames a second, ${cleared.ms.toFixed(1)} ms ` +
                    `of the browser's processor time a frame; the arena ${all.fps.toFixed(1)}, ${all.ms.toFixed(1)} ms, ` +
                    `of which the game's own frame in the page ${all.game.toFixed(1)} ms`);
        for (const row of rows.sort((a, b) => (b.whole.ms - b.ms) - (a.whole.ms - a.ms))) {
          const seen = draws[row.left];
          console.log(`${engine}:   ${row.left} costs ${(row.whole.ms - row.ms).toFixed(1)} ms a frame ` +
                      `(${row.whole.fps.toFixed(1)} frames a second with it, ${row.fps.toFixed(1)} without, ` +
                      `${row.activity})` + (seen ? `, ${seen.calls} draw calls of ${seen.vertices} vertices a frame` : ""));
        }
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
  clearing.close();
  rmSync(reference, { recursive: true, force: true });
}
console.log(`frame cost: ${results.map((r) => `${r.engine} ${r.ratio.toFixed(2)}`).join(", ")} ` +
            `(the goal: 0.95 at least in each)`);
