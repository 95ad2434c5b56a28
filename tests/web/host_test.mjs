// The page from its zip on a plain static host, Python's http.server, which answers a browser's
// look at a file by its date: a player plays the build once, a new build's zip is unpacked over
// it with its own, later, dates, and the returning player plays the new build within two
// launches, every page load the files of one build, never some of each.
//   node tests/web/host_test.mjs PAGE_ZIP
import { spawn, execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { build_of, check, failed, launch, mark_build, passed, sleep } from "./browser.mjs";

const [zip] = process.argv.slice(2);
const kDay = 24 * 3600;  // build B is zipped a day after build A

const work = mkdtempSync(join(tmpdir(), "vostrik-host-"));
const site = join(work, "site"), next = join(work, "next"), profile = join(work, "profile");
execFileSync("unzip", ["-q", zip, "-d", site]);
// Build B from A's files, zipped as the build zips it, a day later.
const dateOf = (folder) => new Set(readdirSync(folder).map((name) => statSync(join(folder, name)).mtimeMs / 1000));
const [epochA] = dateOf(site);
cpSync(site, next, { recursive: true });
mark_build(next, "B", join(work, "b.zip"), epochA + kDay);
// Each build's files by their SHA-256, as its service worker lists them.
const listed = (folder) => new Map(JSON.parse(
  `[${/const kFiles = \[([^]*?)\];/.exec(readFileSync(join(folder, "sw.js"), "utf8"))[1].replace(/,\s*$/, "")}]`));
const builds = { first: listed(site), B: listed(next) };

// A free port for the host, which takes a port number only.
const port = await new Promise((done) => {
  const probe = createServer().listen(0, "127.0.0.1", () => {
    const { port } = probe.address();
    probe.close(() => done(port));
  });
});
const host = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", "--directory", site, String(port)],
                   { stdio: "ignore" });
const url = `http://127.0.0.1:${port}/`;
for (let tries = 0; ; tries++) {
  try { if ((await fetch(url)).ok) break; } catch { if (tries > 100) throw new Error("the host never answered"); }
  await sleep(100);
}

const context = await launch(profile, { viewport: { width: 1280, height: 720 } });
// The page asked again until it answers: it may be reloading into a new build under the question.
const ask = async (page, what) => {
  for (;;) {
    try { return await what(); } catch (error) { if (page.isClosed()) throw error; await sleep(200); }
  }
};
// One launch: the page opened, left at its prompt while the browser looks for a new build (the
// page may take one there), played for a moment, and closed. It gives the build played, and for
// each load of the page the builds its files came from.
async function play(name) {
  const page = await context.newPage();
  const loads = [];
  const pending = [];
  page.on("request", (request) => {
    if (request.isNavigationRequest() && request.frame() === page.mainFrame()) loads.push(new Map());
  });
  page.on("response", (response) => {
    const at = loads.at(-1);
    const file = new URL(response.url()).pathname.slice(1) || "index.html";
    if (!builds.first.has(file)) return;
    pending.push(response.body().then((body) => {
      const digest = createHash("sha256").update(body).digest("hex");
      at.set(file, Object.keys(builds).filter((build) => builds[build].get(file) === digest));
    }, () => {}));
  });
  await page.goto(url);
  await page.getByText("to start").waitFor({ timeout: 60000 });
  await ask(page, () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    await registration.update().catch(() => {});
    while (registration.installing) await new Promise((done) => setTimeout(done, 200));
  }));
  await sleep(1000);  // a new build kept now is taken with a reload at the prompt
  await page.getByText("to start").waitFor({ timeout: 60000 });
  await page.keyboard.press("Space");
  await sleep(1500);
  const build = await ask(page, () => build_of(page));
  const caches = await ask(page, () => page.evaluate(() => caches.keys()));
  await page.close();
  await Promise.all(pending);
  // A load is of one build when one build has every file it was given.
  const mixes = loads.map((files) => {
    const whole = Object.keys(builds).filter((b) => [...files.values()].every((of) => of.includes(b)));
    return whole.length > 0 ? null : [...files].map(([file, of]) => `${file}: ${of.join("/") || "neither"}`).join(", ");
  }).filter(Boolean);
  const seen = loads.map((files) => files.size);
  console.log(`${name}: played ${build}; ${seen.join(" and ")} files of the page seen in its loads; ` +
              `${caches.length} build(s) kept`);
  return { build, mixes, caches, seen };
}

try {
  const first = await play("build A, first launch");
  check("the player plays the build the host serves", first.build === "first" && first.caches.length === 1,
        first.build);

  // The new build unpacked over the old, as a host's files are replaced: unzip keeps its dates.
  execFileSync("unzip", ["-o", "-q", join(work, "b.zip"), "-d", site]);
  const dates = [...dateOf(site)];
  check("the new build's files carry its later date", dates.length === 1 && dates[0] === epochA + kDay,
        `${dates.map((d) => new Date(d * 1000).toISOString()).join(", ")} after ${new Date(epochA * 1000).toISOString()}`);

  const launches = [await play("build B served, first launch"), await play("build B served, second launch")];
  check("the returning player plays the new build within two launches",
        launches.at(-1).build === "B" && launches.at(-1).caches.length === 1,
        launches.map((l) => l.build).join(", then "));
  // The page, its script and style, and the game's script differ between the builds; each load
  // gets them and the rest, whether from the host or from what the service worker keeps.
  const all = [first, ...launches];
  const mixes = all.flatMap((l) => l.mixes);
  check("every load of the page is one build's files",
        mixes.length === 0 && all.every((l) => l.seen.every((n) => n >= 6)), mixes.join(" | "));
} finally {
  await context.close().catch(() => {});
  host.kill();
  rmSync(work, { recursive: true, force: true });
}
console.log(`host: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
