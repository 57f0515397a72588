// corvex-devshop: the local stand-in of the web shop (see DevShop.h).

#include <toml++/toml.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "devshop/DevShop.h"
#include "platform/Settings.h"
#include "server/StopSignals.h"

namespace {

const char* const kUsage =
    "usage: corvex-devshop [--config FILE] [--db FILE] [--listen HOST:PORT] [--country NAME]\n"
    "                      [--update-file FILE]\n"
    "       corvex-devshop --help\n"
    "  --config FILE   a corvex.toml: checkout_signing_key and the server_shop_ keys\n"
    "  --db FILE       the shop's SQLite file (default devshop.db)\n"
    "  --listen ADDR   default 127.0.0.1:8471\n"
    "  --country NAME  the country the location answer names (default Iran)\n"
    "  --update-file FILE  served as the package file (default: a generated stand-in)\n";

// Values are gathered first and applied after the loop, so the order of the options doesn't
// matter. The signing key starts from platform::Settings, and a --config file may replace it. An
// empty value counts as not given, and a repeated option keeps its last value.
devshop::DevShopSettings FromArgs(const std::vector<std::string>& args) {
  devshop::DevShopSettings s;
  s.signingKey = platform::Settings().Get("checkout_signing_key");
  std::string config, db, listen, country, updateFile;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string* target = args[i] == "--config"        ? &config
                          : args[i] == "--db"          ? &db
                          : args[i] == "--listen"      ? &listen
                          : args[i] == "--country"     ? &country
                          : args[i] == "--update-file" ? &updateFile
                                                       : nullptr;
    // An unknown word, or an option with no word after it, ends here: for "--db" alone, i + 1 is
    // 1, which equals args.size(). main answers std::invalid_argument with the usage text and exit
    // code 2.
    if (!target || i + 1 == args.size()) throw std::invalid_argument(args[i]);
    *target = args[++i];
  }
  // Only the shop keys are taken over from the loaded server settings; a listen address in the
  // file has no effect here. The second parse fetches checkout_signing_key, which replaces the
  // earlier key only when it is present as a string.
  if (!config.empty()) {
    server::ServerSettings server;
    server.LoadFile(config);
    s.shop = server.shop;
    toml::table t = toml::parse_file(config);
    if (auto key = t["checkout_signing_key"].value<std::string>()) s.signingKey = *key;
  }
  if (!db.empty()) s.db = db;
  if (!country.empty()) s.country = country;
  s.updateFile = updateFile;
  if (!listen.empty()) {
    server::ServerSettings parsed;
    parsed.SetListen(listen);
    s.host = parsed.host;
    s.port = parsed.port;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Looked for before parsing, so help is printed even beside options that FromArgs would refuse.
  if (std::find_if(args.begin(), args.end(),
                   [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
    std::cout << kUsage;
    return 0;
  }
  devshop::DevShopSettings settings;
  try {
    settings = FromArgs(args);
  } catch (const std::invalid_argument&) {
    std::cerr << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "corvex-devshop: " << e.what() << "\n";
    return 2;
  }
  // Declared outside the try block so that it outlives the shop whose Stop() it may call.
  server::StopSignals signals;
  try {
    devshop::DevShop shop(std::move(settings));
    return signals.Serve([&] { return shop.Run(); }, [&] { shop.Stop(); }) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "corvex-devshop: " << e.what() << "\n";
    return 1;
  }
}
