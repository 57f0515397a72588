#pragma once
// The books' figures a monitoring system watches, read from the database at each scrape.

#include <string>

namespace server {

class Storage;

/// Exposition lines (with HELP and TYPE) of the gold the players hold, the open payout requests
/// and their gold, and the shop orders claimed today (server's local day).
std::string BooksMetrics(Storage& storage);

}  // namespace server
