// The page's server: each file type the page needs is served with its proper type, text and code
// compressed as the browser accepts and pictures as they are, and requests with broken escapes or
// paths out of the folder are refused while the server serves on.
//   node tests/web/serve_test.mjs
import { request } from "node:http";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";
import { check, failed, passed } from "./browser.mjs";

const folder = mkdtempSync(join(tmpdir(), "vostrik-serve-"));
const files = {
  "index.html": "text/html; charset=utf-8",
  "page.css": "text/css; charset=utf-8",
  "sw.js": "text/javascript; charset=utf-8",
  "vostrik.wasm": "application/wasm",
  "vostrik.webmanifest": "application/manifest+json",
  "icon.svg": "image/svg+xml",
  "icon-256.png": "image/png",
};
for (const name of Object.keys(files)) writeFileSync(join(folder, name), name);

const server = await serve(folder, 0);
const port = server.address().port;
// The path is sent as written, broken escapes and all; the body is read as sent.
const get = (path, headers = {}) => new Promise((done, fail) => {
  const ask = request({ host: "127.0.0.1", port, path, headers }, (response) => {
    const chunks = [];
    response.on("data", (chunk) => chunks.push(chunk));
    response.on("end", () => {
      const raw = Buffer.concat(chunks);
      done({ status: response.statusCode, type: response.headers["content-type"], headers: response.headers,
             raw, body: raw.toString() });
    });
  });
  ask.on("error", fail);
  ask.end();
});

try {
  for (const [name, type] of Object.entries(files)) {
    const got = await get(`/${name}`);
    check(`${name} is served as ${type}`, got.status === 200 && got.type === type && got.body === name,
          `${got.status} ${got.type}`);
  }
  // What a browser accepts, and what is sent: brotli first, never a coding refused with q=0.
  const wasm = "vostrik.wasm".repeat(1000);
  writeFileSync(join(folder, "vostrik.wasm"), wasm);
  const unpack = { br: brotliDecompressSync, gzip: gunzipSync, identity: (raw) => raw };
  for (const [file, accepted, coding] of [
    ["vostrik.wasm", "gzip, deflate, br, zstd", "br"],
    ["vostrik.wasm", "gzip, deflate", "gzip"],
    ["vostrik.wasm", "br;q=0, gzip;q=0.5", "gzip"],
    ["vostrik.wasm", "BR", "br"],
    ["vostrik.wasm", "*", "br"],
    ["vostrik.wasm", "deflate", "identity"],
    ["vostrik.wasm", undefined, "identity"],
    ["index.html", "gzip, deflate, br", "br"],
    ["icon-256.png", "gzip, deflate, br", "identity"],
  ]) {
    const got = await get(`/${file}`, accepted === undefined ? {} : { "Accept-Encoding": accepted });
    const sent = got.headers["content-encoding"] ?? "identity";
    const body = sent in unpack ? unpack[sent](got.raw).toString() : "";
    const expected = file === "vostrik.wasm" ? wasm : file;
    // What can be sent compressed says so, for caches between, even when sent as it is.
    const varies = got.headers["vary"] === "Accept-Encoding";
    check(`${file} asked with Accept-Encoding ${accepted ?? "(none)"} is sent as ${coding}`,
          got.status === 200 && sent === coding && body === expected &&
          Number(got.headers["content-length"]) === got.raw.length && varies === !file.endsWith(".png"),
          `${got.status}, ${sent}, ${got.raw.length} bytes, Vary ${got.headers["vary"]}`);
  }
  const packed = await get("/vostrik.wasm", { "Accept-Encoding": "br" });
  check("a compressed file is smaller than the file", packed.raw.length < wasm.length / 10,
        `${packed.raw.length} of ${wasm.length} bytes`);
  writeFileSync(join(folder, "vostrik.wasm"), "vostrik.wasm, changed");
  const changed = await get("/vostrik.wasm", { "Accept-Encoding": "br" });
  check("a changed file is compressed anew", brotliDecompressSync(changed.raw).toString() === "vostrik.wasm, changed");

  const index = await get("/");
  check("the folder serves its index.html", index.status === 200 && index.body === "index.html");

  for (const [path, status] of [["/%", 400], ["/%E0%A4%A", 400], ["/%zz/index.html", 400], ["/index.html%", 400],
                                ["/%C0%AF", 400], ["/..%2F..%2Fetc%2Fpasswd", 403], ["/%00", 404],
                                ["/missing.js", 404]]) {
    const got = await get(path);
    const after = await get("/index.html");
    check(`${path} is answered ${status} and the server serves on`, got.status === status && after.status === 200,
          `${got.status}, then ${after.status}`);
  }
} finally {
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
console.log(`serve: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
