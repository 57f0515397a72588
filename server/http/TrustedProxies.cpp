/*
 * Holds the trusted addresses in parsed form and compares peers in that form, so different
 * spellings of one address are equal. Configured entries, peers and header entries all go through
 * Parsed, which keeps the three consistent.
 */
#include "TrustedProxies.h"

#include <algorithm>
#include <stdexcept>

namespace server {
namespace {

namespace ip = boost::asio::ip;

std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view kBlanks = " \t";
  size_t first = s.find_first_not_of(kBlanks);
  // Blank text comes back empty and then fails to parse as an address.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// A server listening on both IPv4 and IPv6 sees IPv4 peers as ::ffff:a.b.c.d; one address is
// compared and counted in one form.
std::optional<ip::address> Parsed(std::string_view text) {
  boost::system::error_code ec;
  ip::address a = ip::make_address(std::string(Trimmed(text)), ec);
  if (ec) return std::nullopt;
  if (a.is_v6() && a.to_v6().is_v4_mapped())
    return ip::address(ip::make_address_v4(ip::v4_mapped, a.to_v6()));
  return a;
}

}  // namespace

TrustedProxies::TrustedProxies(const std::vector<std::string>& addresses) {
  for (const std::string& entry : addresses) {
    std::optional<ip::address> a = Parsed(entry);
    // Names are not looked up, so a host name throws as well.
    if (!a) throw std::invalid_argument(std::string(Trimmed(entry)));
    addresses_.push_back(*a);
  }
}

bool TrustedProxies::Trusts(const std::string& peer) const {
  if (addresses_.empty()) return false;
  std::optional<ip::address> a = Parsed(peer);
  // A peer that does not parse is simply not trusted.
  return a && std::find(addresses_.begin(), addresses_.end(), *a) != addresses_.end();
}

std::optional<std::string> TrustedProxies::RightMost(std::string_view forwardedFor) {
  size_t comma = forwardedFor.rfind(',');
  std::string_view last =
      comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
  // After a trailing comma the last entry is empty and gives nothing; the entry before it is not
  // tried instead.
  std::optional<ip::address> a = Parsed(last);
  if (!a) return std::nullopt;
  return a->to_string();
}

}  // namespace server
