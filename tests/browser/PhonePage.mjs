// A real corvex-server on a free port of 127.0.0.1 serving the browser build, and the page in
// headless Chromium at a phone's size with touch, with the steps a player takes on it. Shared by
// the browser test (play.mjs) and the browser benchmark (bench/browser/frames.mjs).
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";

import { resolve } from "node:path";
// playwright-core as scripts/test-browser installs it (.cache/npm/), or from CORVEX_NODE_MODULES.
const modules = process.env.CORVEX_NODE_MODULES
  ? resolve(process.env.CORVEX_NODE_MODULES)
  : new URL("../../.cache/npm/node_modules", import.meta.url).pathname;
const require = createRequire(modules + "/");
const { chromium } = require("playwright-core");

// Starts a program that says "listening on HOST:PORT" on its output; resolves the child and its
// address.
async function listening(bin, args, env) {
  const child = spawn(bin, args, { env, stdio: ["ignore", "pipe", "pipe"] });
  child.stderr.on("data", (d) => process.env.CORVEX_VERBOSE && process.stderr.write(d));
  const url = await new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/listening on ([\d.]+):(\d+)/);
      if (m) resolve(`http://${m[1]}:${m[2]}`);
    });
    child.on("exit", (code) => reject(new Error(`${bin} exited (${code})`)));
  });
  return { child, url };
}

// Starts corvex-server on a fresh database serving webDir, and, given its binary, the stand-in
// shop corvex-devshop for it; resolves {url, shopUrl, admin(args), stop()}.
export async function startServer(serverBin, webDir, webVerifier, shopBin) {
  const dir = mkdtempSync(join(tmpdir(), "corvex-browser-"));
  const db = join(dir, "corvex.db");
  const shop = shopBin
    ? await listening(shopBin, ["--db", join(dir, "devshop.db"), "--listen", "127.0.0.1:0"], process.env)
    : undefined;
  const env = {
    ...process.env,
    CORVEX_SERVER_WEB_ROOT: webDir,
    CORVEX_SERVER_WEB_VERIFIER: webVerifier,
    CORVEX_SERVER_HASH_MEMORY_KIB: "64",
    CORVEX_SERVER_HASH_ITERATIONS: "1",
    CORVEX_LOG_FORMAT: "text",
  };
  if (shop) {
    env.CORVEX_SERVER_SHOP_ORDERS_URL = shop.url + "/wp-json/wc/v3";
    env.CORVEX_SERVER_SHOP_USERS_URL = shop.url + "/wp-json/wp/v2";
  }
  const server = await listening(serverBin, ["--db", db, "--listen", "127.0.0.1:0"], env);
  return {
    url: server.url,
    shopUrl: shop?.url,
    admin: (...args) => execFileSync(serverBin, ["admin", "--db", db, ...args]).toString(),
    stop: () => {
      server.child.kill("SIGTERM");
      shop?.child.kill("SIGTERM");
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Opens the page at url in headless Chromium, 412 x 915 CSS pixels at 2.625 device pixels each,
// with touch; resolves the phone's steps on that tab. phone.tab(url) opens another tab of the same
// browser (its storage shared, as a phone's tabs share it); closing the first tab's phone closes
// the browser.
export async function openPhone(url) {
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox"],
  });
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 },
    deviceScaleFactor: 2.625,  // a phone of this size
    isMobile: true,
    hasTouch: true,
  });
  const phone = await steps(context, await context.newPage(), () => browser.close());
  await phone.page.goto(url + "/");
  return phone;
}

// The steps a player takes on one tab.
async function steps(context, page, close) {
  const log = [];
  page.on("console", (m) => {
    log.push(m.text());
    if (process.env.CORVEX_VERBOSE) console.log("page:", m.text());
  });
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  const cdp = await context.newCDPSession(page);
  const call = (fn, types, args) =>
    page.evaluate(
      ([fn, types, args]) =>
        typeof Module !== "undefined" && Module.calledRun
          ? Module.UTF8ToString(Module.ccall(fn, "number", types, args))
          : "",
      [fn, types, args],
    );
  const phone = {
    page,
    context,
    log,
    ask: (fn, arg) => call(fn, ["string"], [arg]),
    scene: () => call("corvex_scene", [], []),
    // The text at path, with Persian and Arabic digits read as ASCII ones.
    text: async (path) =>
      (await call("corvex_text", ["string"], [path])).replace(/[\u06F0-\u06F9\u0660-\u0669]/g, (d) =>
        String((d.charCodeAt(0) & 0xf) % 10),
      ),
    frameTimes: async () => (await call("corvex_frame_times", [], [])).split(",").map(Number),
    async until(what, test, ms = 30000) {
      const end = Date.now() + ms;
      for (;;) {
        const v = await test();
        if (v) return v;
        if (Date.now() > end)
          throw new Error(`timed out waiting for ${what}; the page's last lines:\n${log.slice(-30).join("\n")}`);
        await page.waitForTimeout(100);
      }
    },
    async inScene(name, ms = 60000) {
      await phone.until(`the scene ${name}`, async () => (await phone.scene()) === name, ms);
    },
    // Waits for a line of the app's log that matches `pattern`, from the `from`th line on.
    async logged(pattern, from = 0, ms = 30000) {
      await phone.until(`a log line ${pattern}`, async () => log.slice(from).some((l) => pattern.test(l)), ms);
    },
    // The window pixel of the middle of the object at path, once it is on show.
    async where(path) {
      const at = await phone.until(`${path} on screen`, () => phone.ask("corvex_locate", path));
      const [x, y] = at.split(",").map(Number);
      return { x, y };
    },
    // A tap on the object at path, once it is on show and the busy message (which takes every
    // tap while the app waits for the server) is not.
    async tap(path) {
      await phone.until("the busy message to go", async () => (await phone.ask("corvex_locate", "OverlayCanvas/Message")) === "");
      const p = await phone.where(path);
      await page.touchscreen.tap(p.x, p.y);
      await page.waitForTimeout(150);
    },
    async type(path, text) {
      await phone.tap(path);
      await page.keyboard.type(text);
      await page.waitForTimeout(100);
    },
    // A finger pressed at a screen point (logical pixels, y up), moved by (dx, dy) window pixels
    // over `steps` frames and lifted.
    async drag(screenX, screenY, dx, dy, steps = 8) {
      const at = await call("corvex_window_point", ["number", "number"], [screenX, screenY]);
      const [x, y] = at.split(",").map(Number);
      const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
      await touch("touchStart", [{ x, y }]);
      for (let i = 1; i <= steps; ++i) {
        await touch("touchMove", [{ x: x + (dx * i) / steps, y: y + (dy * i) / steps }]);
        await page.waitForTimeout(16);
      }
      await touch("touchEnd", []);
    },
    // Another tab of this browser, at url.
    async tab(url) {
      const other = await steps(context, await context.newPage(), undefined);
      await other.page.goto(url);
      return other;
    },
    // Steps on a tab the page opened itself (the shop's checkout).
    adopt: (opened) => steps(context, opened, undefined),
    close: close ?? (() => page.close()),
  };
  return phone;
}

// Runs the app's layout check on every scene and hub panel, in Persian and in English, on the
// running page; resolves the number of screens checked and the faults found (one line each).
export async function checkLayout(phone) {
  // The checkout screen opens the shop in a tab of its own, which would leave this page in the
  // background, without animation frames: the walk does not pay.
  const shut = (tab) => tab.close();
  phone.context.on("page", shut);
  try {
    await phone.page.evaluate(() => Module.ccall("corvex_check_layout", null, ["string"], ["fa,en"]));
    const report = await phone.until("the end of the layout check", () => phone.ask("corvex_layout_report", ""), 240000);
    const [head, ...faults] = report.split("\n");
    return { screens: Number(head.match(/\d+/)[0]), faults };
  } finally {
    phone.context.off("page", shut);
  }
}

// The app's checkout address (its built-in default, http://127.0.0.1:8471/...) goes to this
// test's shop, and the shop's return (vantuapp://payment-success?order_id=N) to the page's return
// address, as a shop set up for the browser build sends the player back.
export async function routeShop(phone, server) {
  await phone.context.route("http://127.0.0.1:8471/**", async (route) => {
    const url = route.request().url().replace("http://127.0.0.1:8471", server.shopUrl);
    const response = await route.fetch({ url, maxRedirects: 0 });
    const location = response.headers()["location"] ?? "";
    if (!location.startsWith("vantuapp:")) return route.fulfill({ response });
    await route.fulfill({
      status: 303,
      headers: { location: `${server.url}/?link=${encodeURIComponent(location)}` },
    });
  });
}

// Buys the first gold pack from the hub; resolves the steps on the shop's checkout tab, which the
// app opens.
export async function buyPack(phone) {
  const opened = phone.context.waitForEvent("page");
  await phone.tap("Hub/BuyGold");
  await phone.tap("Packs/Buypack1");
  await phone.inScene("Paymentscene");
  const shop = await phone.adopt(await opened);
  await shop.page.waitForSelector("button[type=submit]");
  return shop;
}

// Registers a new player from the first page the app shows and waits for the hub.
export async function register(phone, number, password) {
  await phone.inScene("Register");
  await phone.type("Register/username", number);
  await phone.type("Register/pass1", password);
  await phone.type("Register/pass2", password);
  await phone.tap("Register/Submit");
  await phone.inScene("Mainscen");
}
