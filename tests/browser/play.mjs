// The browser build in a real browser: headless Chromium at a phone's size with touch loads the
// page from a real corvex-server, registers a player, plays a staked dunk to its end by touch,
// and shows the gold the server booked, after the browser build's own verifier replayed the
// match to the same end; screenshots of the hub and of the game (in Persian, the
// app's default language) go to OUT_DIR. Then the app's layout check runs in the page on every
// scene and hub panel, in Persian and in English, and any fault it finds fails the test.
// Run by scripts/test-browser: node play.mjs SERVER_BIN WEB_DIR WEB_VERIFIER SHOP_BIN OUT_DIR
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { startServer, openPhone, register, checkLayout, routeShop, buyPack } from "./PhonePage.mjs";

const [serverBin, webDir, webVerifier, shopBin, outDir] = process.argv.slice(2);
const number = "09121234567";
// What the app logs of an order that comes back after its credit: the server refuses its claim,
// or the app knows it credited it.
const again = /cannot be claimed; it was dropped|came back again; it has been credited here/;

// The gold in the server's Player row.
function bookedGold(server) {
  const row = server.admin("show", number);
  const booked = row.match(/^player: .*"gold":(-?\d+)/m);
  if (!booked) throw new Error("the server's Player row has no gold:\n" + row);
  return booked[1];
}

// Waits until the hub on this tab shows `gold` (it counts a credit up), and checks the server's
// row holds as much.
async function goldShownAndBooked(tab, server, gold, what) {
  await tab.inScene("Mainscen");
  await tab.until(`${gold} gold shown ${what}`, async () => (await tab.text("Hub/canvasgold")) === gold);
  const booked = bookedGold(server);
  if (booked !== gold) throw new Error(`${what}: the page shows ${gold} gold, the server's row ${booked}`);
}

async function main() {
  mkdirSync(outDir, { recursive: true });
  const server = await startServer(serverBin, webDir, webVerifier, shopBin);
  let phone;
  try {
    phone = await openPhone(server.url);
    await register(phone, number, "secret-1");
    await phone.page.screenshot({ path: join(outDir, "browser-hub-new.png") });
    server.admin("grant", number, "100", "0");
    // The data folder goes back to the browser's storage within a second of a change.
    await phone.page.waitForTimeout(2500);
    // The hub reads the balance as it opens: the page opened afresh signs in with the login it
    // kept in the browser's storage.
    await phone.page.reload();
    await phone.inScene("Mainscen");
    await phone.until("100 gold shown", async () => (await phone.text("Hub/canvasgold")) === "100");
    await phone.page.screenshot({ path: join(outDir, "browser-hub.png") });

    await phone.tap("Hub/G1/Play");
    await phone.inScene("Dunk");
    await phone.page.waitForTimeout(1500);
    await phone.page.screenshot({ path: join(outDir, "browser-dunk.png") });
    // A short drag straight down from the ball lobs it up and lets it fall back: the match ends.
    await phone.drag(540, 900, 0, 16);
    await phone.until("the end of the match", async () => (await phone.ask("corvex_locate", "Canvas/loosimg")) !== "");
    await phone.page.waitForTimeout(1500);
    await phone.page.screenshot({ path: join(outDir, "browser-dunk-end.png") });
    await phone.tap("Canvas/gameOverPanel/Back");
    await phone.inScene("Mainscen");
    const gold = await phone.until("the gold after the match", async () => {
      const g = await phone.text("Hub/canvasgold");
      return g !== "" && g !== "100" ? g : "";
    });
    const booked = bookedGold(server);
    if (booked !== gold) throw new Error(`the page shows ${gold} gold, the server's row ${booked}`);
    // Every result is replayed; this browser's by the browser build's own verifier (refused,
    // with its reason, when the replay failed or another build's worker took it).
    const matches = server.admin("matches", number);
    if (!/\tstaked\t20\t.*\tloss \(claimed loss\)\t/.test(matches) || matches.includes("["))
      throw new Error("the server did not replay the browser's match to the loss it was:\n" + matches);
    console.log(`test-browser: registered, lost a staked dunk by touch; ${gold} gold shown and booked`);

    // A pack bought in the browser: the checkout opens the shop in a tab of its own; paid, the
    // shop sends that tab to the page's return address, which hands the link to the game's tab.
    await routeShop(phone, server);
    let shop = await buyPack(phone);
    await shop.page.tap("button[type=submit]");
    await shop.page.waitForURL(/[?]link=/);
    await shop.until("the link handed to the game's tab", async () =>
      (await shop.page.textContent("#status")).includes("reached the game"));
    await shop.page.screenshot({ path: join(outDir, "browser-return.png") });
    const returnAddress = shop.page.url();
    await phone.page.bringToFront();  // the player goes back to the game's tab
    await phone.tap("Checkout/paymentdone/Done");
    const bought = String(Number(gold) + 10);
    await goldShownAndBooked(phone, server, bought, "after the pack bought");
    await phone.page.screenshot({ path: join(outDir, "browser-bought.png") });
    await phone.page.waitForTimeout(2500);  // into the browser's storage

    // The same return address again, with no game open: the page starts the game, which signs
    // in and claims the order again; the server refuses it, and nothing more is booked.
    await shop.page.close();
    await phone.page.close();
    let tab = await phone.tab(returnAddress);
    await tab.logged(again);
    await goldShownAndBooked(tab, server, bought, "after the return address loaded again");

    // The game's tab goes while the shop is open (as a phone drops a tab in the background): the
    // return address starts the game in the shop's tab, which claims and credits the order.
    shop = await buyPack(tab);
    await tab.page.close();
    await shop.page.tap("button[type=submit]");
    await shop.page.waitForURL(/[?]link=/);
    await shop.logged(/came back with no checkout open: claiming it/);
    const boughtAgain = String(Number(bought) + 10);
    await goldShownAndBooked(shop, server, boughtAgain, "after a pack whose game's tab had gone");
    await shop.page.waitForTimeout(2500);
    const seen = shop.log.length;
    await shop.page.reload();
    await shop.logged(again, seen);
    await goldShownAndBooked(shop, server, boughtAgain, "after that return address loaded again");
    const ledger = server.admin("ledger", number);
    const credits = ledger.split("\n").filter((l) => /\tgold\t.*\tshop order \d+: pack/.test(l));
    if (credits.length !== 2 || new Set(credits.map((l) => l.match(/shop order (\d+)/)[1])).size !== 2)
      throw new Error("the server did not book each pack once:\n" + ledger);
    console.log(`test-browser: bought two packs through the return address, each booked once; ${boughtAgain} gold shown and booked`);
    await phone.close();
    phone = undefined;

    // The layout check, as the browser draws the screens, on a page of its own player (the
    // walk opens every scene, the staked games' too).
    phone = await openPhone(server.url);
    await register(phone, "09121234500", "secret-3");
    const layout = await checkLayout(phone);
    if (layout.faults.length)
      throw new Error(`the layout check found ${layout.faults.length} faults:\n${layout.faults.join("\n")}`);
    console.log(`test-browser: the layout check passed on ${layout.screens} screens in Persian and English`);
  } finally {
    if (phone) await phone.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error("test-browser: " + e.message);
  process.exit(1);
});
