// Serves a folder as static files on 127.0.0.1, for playing the browser build and for its test.
// Text and code go compressed, as web hosts send them: brotli or gzip, as the browser accepts.
//   node web/serve.mjs FOLDER [PORT]     (PORT 0 picks a free one)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";
import { brotliCompress, constants, gzip } from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// Pictures are compressed already; the data files' pictures and music are too, but the samples are not.
const kCompressed = new Set([".html", ".css", ".js", ".mjs", ".wasm", ".data", ".svg", ".webmanifest"]);
// The levels hosts use when they compress as they send: quick, and most of the gain.
const kCoders = {
  br: promisify((body, done) => brotliCompress(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 5, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }, done)),
  gzip: promisify((body, done) => gzip(body, { level: 6 }, done)),
};

// The coding to send for an Accept-Encoding header: brotli before gzip, none that the browser
// refuses with q=0, and none ("identity") when it accepts neither.
export function encoding(accepted = "") {
  const taken = new Set();
  for (const part of accepted.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";").map((s) => s.trim());
    const q = params.find((p) => p.startsWith("q="));
    if (name && (!q || Number(q.slice(2)) > 0)) taken.add(name);
  }
  return ["br", "gzip"].find((name) => taken.has(name) || taken.has("*")) ?? "identity";
}

// Resolves with the listening server; only files inside folder are ever read.
export function serve(folder, port) {
  const root = resolve(folder);
  // Each file is compressed once for as long as its time and size stay the same.
  const packed = new Map();
  const pack = async (file, coding) => {
    const { mtimeMs, size } = await stat(file);
    const key = `${coding} ${file}`;
    const kept = packed.get(key);
    if (kept && kept.mtimeMs === mtimeMs && kept.size === size) return kept.body;
    const body = await kCoders[coding](await readFile(file));
    packed.set(key, { mtimeMs, size, body });
    return body;
  };
  const server = createServer(async (request, response) => {
    // A broken escape such as "/%" is the client's fault: it gets 400 and the server serves on.
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const headers = {
        "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-store",
      };
      let body;
      if (kCompressed.has(extname(file))) {
        const coding = encoding(request.headers["accept-encoding"]);
        headers["Vary"] = "Accept-Encoding";
        if (coding === "identity") {
          body = await readFile(file);
        } else {
          body = await pack(file, coding);
          headers["Content-Encoding"] = coding;
        }
      } else {
        body = await readFile(file);
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = "8080"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node web/serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await serve(folder, Number(port));
  console.log(`Vostrik on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
