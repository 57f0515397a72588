#pragma once
// The proxies whose X-Forwarded-For header names the client. Behind a balancer every connection
// comes from the balancer, so the per-address limits would count all clients together; from a
// trusted proxy the client is the address it appended, and from anyone else the header is never
// read, so that no client can choose the address it is counted under.

#include <boost/asio/ip/address.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class TrustedProxies {
 public:
  /// Trusts no peer.
  TrustedProxies() = default;
  /// Trusts these addresses (surrounding blanks ignored); throws std::invalid_argument whose
  /// message is the first entry that is not an IP address.
  explicit TrustedProxies(const std::vector<std::string>& addresses);

  /// True when `peer`, an address as text, is one of the trusted ones.
  bool Trusts(const std::string& peer) const;

  /// The right-most entry of an X-Forwarded-For value (the one the nearest proxy appended), in
  /// canonical form; nothing when that entry is not an IP address.
  static std::optional<std::string> RightMost(std::string_view forwardedFor);

 private:
  std::vector<boost::asio::ip::address> addresses_;
};

}  // namespace server
