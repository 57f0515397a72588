#pragma once
// The latest Player write the server has not acknowledged, kept in the preferences (prefs.json in
// the data folder, replaced atomically on every save) so that quitting or a crash loses no
// booking. The hub keeps its record here before each write and forgets it once the server has
// acknowledged that very record; the next sign-in on this machine sends what is left, before the
// hub's first read, under the single-session rule.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "records/Player.h"

namespace hub::UnsentWrite {

/// The preferences key of the kept write.
inline constexpr const char* kKey = "UnsentPlayerWrite";

struct Kept {
  int32_t sid = 0;  // session number of the run that made the write
  records::Player row;
  // What the write was based on (RemoteData::PlayerWriteBasis); "" in writes kept before
  // versions were kept, which go as they are.
  std::string basis;
};

/// Keeps the row as the latest unsent write of the run with session number sid, based on basis,
/// and saves the preferences before returning.
void Keep(int32_t sid, const records::Player& row, const std::string& basis);
/// The kept write; nothing when there is none (an unreadable one is deleted and logged).
std::optional<Kept> Load();
/// Deletes the kept write and saves the preferences.
void Forget();

/// For a sign-in that has just succeeded, before the run's session number is written: when a
/// write of the signed-in account is kept, reads the account's session row and, when it still
/// holds the kept write's session number, sends the write on its basis (a stale one is merged
/// onto the row as it now stands, like a live write) and forgets it once answered; when
/// another device has signed in since, drops it with the log line "Kept booking dropped: the
/// account was signed in on another device." and a notice. A write the server refuses (409) is
/// final: it is dropped with a notice. Then done(true); done(false) when the server could not be
/// asked or did not answer (the write stays kept). Without a kept write of this account,
/// done(true) at once.
void SendKept(std::function<void(bool ok)> done);

}  // namespace hub::UnsentWrite
