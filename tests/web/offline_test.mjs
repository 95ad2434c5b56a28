// The page from its zip, unpacked into a folder as a static host would serve it: after one visit
// the browser has nothing to object to installing it, and with the server gone a reload still
// plays the title. A changed build served next is taken within one reload; one found on the title
// is offered by a button that takes it; one found during a game waits unseen for the next launch;
// a host that serves a file of another build beside it is refused, and the kept build plays on.
//   node tests/web/offline_test.mjs PAGE_ZIP [SCREENSHOT_FOLDER]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";
import { check, decode, failed, keep_pictures, lit, mark_build, open_page, policy_kept, passed, picture, sleep } from "./browser.mjs";

const [zip, shots] = process.argv.slice(2);
keep_pictures(shots);

const site = mkdtempSync(join(tmpdir(), "vostrik-site-"));
execFileSync("unzip", ["-q", zip, "-d", site]);
const cacheOf = () => /const kCache = "([^"]+)"/.exec(readFileSync(join(site, "sw.js"), "utf8"))[1];
const rebuild = (mark) => mark_build(site, mark);

let server = await serve(site, 0);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/`;
const away = () => new Promise((done) => { server.close(done); server.closeAllConnections(); });
const { context, page, errors } = await open_page({ viewport: { width: 1280, height: 720 } });
try {
  let loads = 0;
  page.on("load", () => loads++);
  const cdp = await context.newCDPSession(page);
  // The build the page runs, and the caches the service worker keeps; asked again after a reload.
  const state = async () => {
    for (;;) {
      try {
        return await page.evaluate(async () => ({
          build: document.querySelector('meta[name="vostrik-build"]')?.content ?? "first",
          caches: await caches.keys(),
          controlled: !!navigator.serviceWorker.controller,
        }));
      } catch { await sleep(200); }  // the page went away under the question: it reloads
    }
  };
  const until = async (what, ms) => {
    const end = Date.now() + ms;
    let now = await state();
    while (!what(now) && Date.now() < end) { await sleep(500); now = await state(); }
    return now;
  };
  const titlePlays = async (name) => {
    await page.getByText("to start").waitFor({ timeout: 120000 });
    await page.keyboard.press("Space");
    await sleep(2500);  // the logo slides in over a second
    const title = await picture(page, name);
    let logo = 0;
    for (let y = 60; y < 320; y++) for (let x = 380; x < 900; x++) if (lit(title.at(x, y))) logo++;
    return logo;
  };

  await page.goto(url);
  await page.getByText("to start").waitFor({ timeout: 120000 });
  const first = await until((s) => s.controlled && s.caches.length === 1, 60000);
  check("one visit keeps the page", first.controlled && first.caches.join() === cacheOf(), JSON.stringify(first));
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check("the browser finds nothing against installing the page", installabilityErrors.length === 0,
        JSON.stringify(installabilityErrors));
  const manifest = await cdp.send("Page.getAppManifest");
  check("the page names its manifest", manifest.url.endsWith("/vostrik.webmanifest") && manifest.errors.length === 0,
        JSON.stringify(manifest.errors));

  // The icon a launcher cuts to its shape: listed as maskable, the whole square filled, and all
  // that differs from the background inside the central circle of 80 % of the width.
  const icons = JSON.parse(manifest.data).icons.filter((icon) => icon.purpose === "maskable");
  const fetched = icons.length === 1 ? await fetch(new URL(icons[0].src, url)) : null;
  if (fetched?.ok) {
    const icon = await decode(page, "maskable-icon", Buffer.from(await fetched.arrayBuffer()));
    const background = icon.at(0, 0);
    const safe = 0.4 * icon.width;
    let open = 0, outside = 0, inside = 0;
    for (let y = 0; y < icon.height; y++) {
      for (let x = 0; x < icon.width; x++) {
        const p = icon.at(x, y);
        if (p[3] !== 255) open++;
        const differs = p.some((c, i) => c !== background[i]);
        if (Math.hypot(x + 0.5 - icon.width / 2, y + 0.5 - icon.height / 2) > safe) outside += differs;
        else inside += differs;
      }
    }
    check("the maskable icon fills its square and keeps to the safe circle",
          icon.width === icon.height && open === 0 && outside === 0 && inside > 0.3 * safe * safe,
          `${icons[0].src} ${icon.width}x${icon.height}: ${open} pixels not opaque, ${outside} drawn outside ` +
          `the circle, ${inside} inside`);
  } else {
    check("the manifest lists one maskable icon, and it loads", false,
          `${icons.length} listed${fetched ? `, ${fetched.status}` : ""}`);
  }

  await away();
  await page.reload();
  const logo = await titlePlays("offline-title");
  check("with the server gone, a reload plays the title", logo > 20000, `${logo} lit pixels where the logo is`);

  // A changed build on the same address: one reload, and the page takes it by itself.
  rebuild("second");
  server = await serve(site, port);
  const loadsBefore = loads;
  await page.reload();
  const second = await until((s) => s.build === "second", 60000);
  check("a changed build is taken within one reload",
        second.build === "second" && second.caches.join() === cacheOf(),
        `${loads - loadsBefore} loads (one asked, the rest the page's own); ${JSON.stringify(second)}`);
  check("the page of the changed build plays", await titlePlays("updated-title") > 20000);

  // The browser looks for a new build now and then, here asked to. The files are written while
  // the page may be looking already, so an early look can see half a build and refuse it; the
  // browser looks again later by itself, and here it is asked again.
  const look = () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    for (let look = 0; look < 10 && !registration.waiting; look++) {
      await registration.update().catch(() => {});
      while (registration.installing) await new Promise((done) => setTimeout(done, 200));
      if (!registration.waiting) await new Promise((done) => setTimeout(done, 1000));
    }
    return !!registration.waiting;
  });
  const offer = page.locator("#news");
  const activity = () => page.evaluate(() => document.documentElement.dataset.activity);

  // A new build found on the title is not taken unasked: a button offers it, and a click on it,
  // the page in fullscreen (the game's key), plays the new build.
  rebuild("third");
  const loadsTitle = loads;
  const waitingOnTitle = await look();
  await offer.waitFor({ timeout: 30000 }).catch(() => {});
  const titled = { ...await state(), activity: await activity(), offered: await offer.isVisible() };
  check("a new build found on the title waits, offered by a button",
        waitingOnTitle && titled.offered && titled.activity === "menu" && loads === loadsTitle && titled.build === "second",
        JSON.stringify(titled));
  await page.keyboard.press("f");
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 }).catch(() => {});
  const fullscreen = await page.evaluate(() => !!document.fullscreenElement && !!document.getElementById("news").checkVisibility());
  if (await offer.isVisible()) await offer.click();
  const third = await until((s) => s.build === "third", 60000);
  check("a click on the button in fullscreen plays the new build", fullscreen && third.build === "third",
        `fullscreen ${fullscreen}; ${JSON.stringify(third)}`);

  // A new build found during a game waits unseen: no reload and nothing over the arena. The next
  // launch takes it.
  await titlePlays("third-title");
  await page.keyboard.press("Enter");
  await sleep(2500);  // the white fade, then the arena
  rebuild("fourth");
  const loadsPlaying = loads;
  const waitingInArena = await look();
  await sleep(1000);
  const played = { ...await state(), activity: await activity(), offered: await offer.isVisible() };
  check("a new build found during a game waits unseen",
        waitingInArena && !played.offered && ["playing", "paused", "waiting"].includes(played.activity) &&
        loads === loadsPlaying && played.build === "third", JSON.stringify(played));
  await page.reload();
  const fourth = await until((s) => s.build === "fourth", 60000);
  check("the next launch plays the new build", fourth.build === "fourth", JSON.stringify(fourth));

  // A host that serves a file that is not of the build its service worker lists: the new build
  // fails to install and the kept one is served whole.
  const keptCache = cacheOf();
  rebuild("fifth");
  const index = join(site, "index.html");
  writeFileSync(index, readFileSync(index, "utf8").replace('content="fifth"', 'content="sixth"'));
  await page.reload();
  await page.getByText("to start").waitFor({ timeout: 120000 });
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    while (registration.installing) await new Promise((done) => setTimeout(done, 200));
  });
  await sleep(1000);
  const mixed = await state();
  check("a mixed build is refused and the kept one plays on",
        mixed.build === "fourth" && mixed.caches.join() === keptCache, JSON.stringify(mixed));
  check("no console errors", errors.length === 0, errors.slice(0, 5).join(" | "));
  policy_kept(context, " through the updates");
} finally {
  await context.close().catch(() => {});
  server.close();
  rmSync(site, { recursive: true, force: true });
}
console.log(`offline: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
