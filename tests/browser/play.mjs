// The browser build in a real browser: headless Chromium at a phone's size with touch loads the
// page from a real corvex-server, registers a player, plays a staked dunk to its end by touch,
// and shows the gold the server booked. Writes screenshots of the hub and of a game in Persian.
// Run by scripts/test-browser: node play.mjs SERVER_BIN WEB_DIR WEB_VERIFIER OUT_DIR
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(process.env.CORVEX_NODE_MODULES + "/");
const { chromium } = require("playwright-core");
const [serverBin, webDir, webVerifier, outDir] = process.argv.slice(2);
const phone = "09121234567";
const deadline = (ms) => Date.now() + ms;

function fail(why) {
  throw new Error(why);
}

// corvex-server on a free port of 127.0.0.1, its database in a fresh folder; resolves its URL.
function startServer(dir) {
  const env = {
    ...process.env,
    CORVEX_SERVER_WEB_ROOT: webDir,
    CORVEX_SERVER_WEB_VERIFIER: webVerifier,
    CORVEX_SERVER_HASH_MEMORY_KIB: "64",
    CORVEX_SERVER_HASH_ITERATIONS: "1",
    CORVEX_LOG_FORMAT: "text",
  };
  const child = spawn(serverBin, ["--db", join(dir, "corvex.db"), "--listen", "127.0.0.1:0"], {
    env,
    stdio: ["ignore", "pipe", "pipe"],
  });
  child.stderr.on("data", (d) => process.env.CORVEX_VERBOSE && process.stderr.write(d));
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/listening on ([\d.]+):(\d+)/);
      if (m) resolve({ child, url: `http://${m[1]}:${m[2]}` });
    });
    child.on("exit", (code) => reject(new Error(`corvex-server exited (${code})`)));
  });
}

async function main() {
  const dir = mkdtempSync(join(tmpdir(), "corvex-browser-"));
  mkdirSync(outDir, { recursive: true });
  const { child, url } = await startServer(dir);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: 412, height: 915 },
      deviceScaleFactor: 1,
      isMobile: true,
      hasTouch: true,
    });
    const page = await context.newPage();
    const log = [];
    page.on("console", (m) => {
      log.push(m.text());
      if (process.env.CORVEX_VERBOSE) console.log("page:", m.text());
    });
    page.on("pageerror", (e) => log.push("page error: " + e.message));
    const cdp = await context.newCDPSession(page);
    const ask = (fn, arg) =>
      page.evaluate(([fn, arg]) => Module.UTF8ToString(Module.ccall(fn, "number", ["string"], [arg])), [fn, arg]);
    const scene = () => page.evaluate(() => (Module.calledRun && Module._corvex_scene ? Module.UTF8ToString(Module._corvex_scene()) : ""));
    async function until(what, test, ms = 30000) {
      const end = deadline(ms);
      for (;;) {
        const v = await test();
        if (v) return v;
        if (Date.now() > end) fail(`timed out waiting for ${what}; page log:\n${log.slice(-30).join("\n")}`);
        await page.waitForTimeout(100);
      }
    }
    const where = async (path) => {
      const at = await until(`${path} on screen`, () => ask("corvex_locate", path));
      const [x, y] = at.split(",").map(Number);
      return { x, y };
    };
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    async function tap(path) {
      const p = await where(path);
      await page.touchscreen.tap(p.x, p.y);
      await page.waitForTimeout(150);
    }
    async function type(path, text) {
      await tap(path);
      await page.keyboard.type(text);
      await page.waitForTimeout(100);
    }
    const text = (path) => ask("corvex_text", path);

    await page.goto(url + "/");
    await until("the first scene", scene, 60000);
    await until("the registration page", async () => (await scene()) === "Register");
    await page.screenshot({ path: join(outDir, "browser-register.png") });
    await type("Register/username", phone);
    await type("Register/pass1", "secret-1");
    await type("Register/pass2", "secret-1");
    await tap("Register/Submit");
    await until("the hub", async () => (await scene()) === "Mainscen", 60000);
    execFileSync(serverBin, ["admin", "--db", join(dir, "corvex.db"), "grant", phone, "100", "0"]);
    // The hub reads the balance as it opens: a fresh page signs in with the saved credentials.
    await page.reload();
    await until("the hub again", async () => (await scene()) === "Mainscen", 60000);
    await until("100 gold shown", async () => (await text("Hub/canvasgold")) === "100");
    await page.screenshot({ path: join(outDir, "browser-hub.png") });

    await tap("Hub/G1/Play");
    await until("the dunk game", async () => (await scene()) === "Dunk", 30000);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(outDir, "browser-dunk.png") });
    // A short drag straight down from the ball lobs it up and lets it fall back: the match ends.
    const ball = await page.evaluate(() => Module.UTF8ToString(Module.ccall("corvex_window_point", "number", ["number", "number"], [540, 900])));
    const [bx, by] = ball.split(",").map(Number);
    await touch("touchStart", [{ x: bx, y: by }]);
    for (let i = 1; i <= 8; ++i) {
      await touch("touchMove", [{ x: bx, y: by + (i * 40) / 8 }]);
      await page.waitForTimeout(16);
    }
    await touch("touchEnd", []);
    await until("the end of the match", async () => (await ask("corvex_locate", "Canvas/loosimg")) !== "", 30000);
    await page.waitForTimeout(1000);
    const shown = await text("Canvas/gameOverPanel/Again/Text");
    await tap("Canvas/gameOverPanel/Back");
    await until("the hub after the match", async () => (await scene()) === "Mainscen", 30000);
    const gold = await until("the gold after the match", async () => {
      const g = await text("Hub/canvasgold");
      return g !== "" && g !== "100" ? g : "";
    });
    const row = execFileSync(serverBin, ["admin", "--db", join(dir, "corvex.db"), "show", phone]).toString();
    const booked = row.match(/"ingamegold"\s*:\s*(-?\d+)/);
    if (!booked) fail("the server's Player row has no ingamegold:\n" + row);
    if (booked[1] !== gold) fail(`the page shows ${gold} gold, the server's row ${booked[1]}`);
    console.log(`browser: registered, played a staked dunk (again costs ${shown}), ${gold} gold shown and booked`);
  } finally {
    await browser.close();
    child.kill("SIGTERM");
    rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("browser: " + e.message);
  process.exit(1);
});
