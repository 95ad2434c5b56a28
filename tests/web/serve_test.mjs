// The page's server: each file type the page needs is served with its proper type, and requests
// with broken escapes or paths out of the folder are refused while the server serves on.
//   node tests/web/serve_test.mjs
import { request } from "node:http";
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
// The path is sent as written, broken escapes and all.
const get = (path) => new Promise((done, fail) => {
  const ask = request({ host: "127.0.0.1", port, path }, (response) => {
    let body = "";
    response.on("data", (chunk) => { body += chunk; });
    response.on("end", () => done({ status: response.statusCode, type: response.headers["content-type"], body }));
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
