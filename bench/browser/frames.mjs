// The browser build's frame times in headless Chromium at a phone's size (412 x 915), in the hub
// and in a dunk game, and the size of the download (wasm, data, script and page; raw and
// gzip-compressed). Each figure is the median and 99th percentile of the app's own work per
// frame (input, step, sound, drawing) over about five seconds of frames.
// Usage (after scripts/build web and scripts/build release corvex-server):
// (and scripts/test-browser once, which installs playwright-core into .cache/npm/):
//   node bench/browser/frames.mjs \
//     build/server/corvex-server build-web/web build-web/server/corvex-verify-web
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { startServer, openPhone, register } from "../../tests/browser/PhonePage.mjs";

const [serverBin, webDir, webVerifier] = process.argv.slice(2);

async function measure(phone, name) {
  await phone.frameTimes();  // counts afresh
  await phone.page.waitForTimeout(5000);
  const [median, p99] = await phone.frameTimes();
  console.log(`${name.padEnd(6)} frame median ${median.toFixed(2)} ms, p99 ${p99.toFixed(2)} ms`);
}

async function main() {
  let raw = 0, packed = 0;
  for (const f of ["index.wasm", "index.data", "index.js", "index.html"]) {
    const bytes = readFileSync(join(webDir, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += z;
    console.log(`${f.padEnd(11)} ${bytes.length} bytes, ${z} gzip-compressed`);
  }
  console.log(`download    ${raw} bytes, ${packed} gzip-compressed`);
  const server = await startServer(serverBin, webDir, webVerifier);
  let phone;
  try {
    phone = await openPhone(server.url);
    await register(phone, "09121234567", "secret-1");
    server.admin("grant", "09121234567", "100", "0");
    await phone.page.waitForTimeout(2500);  // the login reaches the browser's storage
    await phone.page.reload();
    await phone.inScene("Mainscen");
    await phone.page.waitForTimeout(1000);
    await measure(phone, "hub");
    await phone.tap("Hub/G1/Play");
    await phone.inScene("Dunk");
    await phone.page.waitForTimeout(1000);
    await measure(phone, "dunk");
  } finally {
    if (phone) await phone.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error("bench-browser: " + e.message);
  process.exit(1);
});
