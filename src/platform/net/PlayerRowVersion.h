#pragma once
// What the client knows of the signed-in player's row on the server, so that its whole-row
// writes carry the version they were based on (If-Match) and a write refused as stale (412) is
// merged onto the row as it now stands: the fields the app changed since the row it last stored
// (or first read) win, every other field keeps the server's value. Records are JSON object texts.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class PlayerRowVersion {
 public:
  /// The row version an ETag header names ("\"3\"" is 3); 0 for anything else.
  static int64_t VersionOf(const std::string& etag);
  /// A row the server answered with its ETag (a read): taken when it is newer than the one
  /// known; the first row known is also the base of the app's changes.
  void Read(const std::string& record, const std::string& etag);
  /// The record to send for the app's row `mine`: the server's row at the known version with
  /// the fields where `mine` differs from the base of its changes; `mine` itself while no
  /// version is known.
  std::string ToSend(const std::string& mine) const;
  /// The If-Match header line for that write, or "" while no version is known.
  std::string IfMatchHeader() const;
  /// The write `sent` (made for the app's row `mine`) was stored; etag is the row's version now.
  void Stored(const std::string& sent, const std::string& mine, const std::string& etag);
  /// A write was refused as stale with this 412 body {"row","version"}: takes the row as it
  /// stands; false when the body holds no row to merge onto.
  bool Refused(const std::string& body);
  /// Forgets everything (another account signed in, or none).
  void Clear();
  /// What a write made now is based on, as a JSON text {"version","row","base"} to keep with it
  /// across a restart; "" while no version is known.
  std::string Basis() const;
  /// Bases the next writes on a Basis() kept earlier; "" or an unreadable text forgets
  /// everything, so the write goes as it is.
  void Restore(const std::string& basis);

 private:
  nlohmann::json server_;  // the row at version_
  nlohmann::json base_;    // the app's row the server's last stored (or first read) one matched
  int64_t version_ = 0;
};

}  // namespace platform
