/*
 * Holds at most one unacknowledged Player write in the preferences and delivers it at a later
 * sign-in. Keep and Load share a text layout of two or three lines. SendKept checks the account,
 * then the session row, and only then writes; the entry is forgotten once its fate is settled and
 * otherwise stays for another attempt.
 */
#include "hub/UnsentWrite.h"

#include <charconv>
#include <string>

#include "engine/Log.h"
#include "net/CanvasMessageManager.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "records/RecordJson.h"
#include "records/Sessionid.h"
#include "ui/Texts.h"

namespace hub::UnsentWrite {

namespace {

void Tell(const char* english) {
  // Without a canvas the notice is skipped; the callers have already logged the event.
  if (net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance)
    canvas->ShowNotice(ui::Say(english));
}

}  // namespace

// Stored as the session number, a line break, the record's JSON text and, when the write has a
// basis, a line break and the basis (both JSON texts are on one line).

void Keep(int32_t sid, const records::Player& row, const std::string& basis) {
  std::string text = std::to_string(sid) + "\n" + records::ToJson(row);
  // An empty basis adds no second line break, and that is how Load tells the two layouts apart.
  if (!basis.empty()) text += "\n" + basis;
  platform::PlayerPrefs::SetString(kKey, text);
  platform::PlayerPrefs::Save();
}

std::optional<Kept> Load() {
  if (!platform::PlayerPrefs::HasKey(kKey)) return std::nullopt;
  const std::string text = platform::PlayerPrefs::GetString(kKey);
  Kept kept;
  std::size_t line = text.find('\n');
  bool ok = line != std::string::npos;
  if (ok) {
    // from_chars stops at the first character that does not fit, so p must also reach the line
    // break: "12x" yields 12 but leaves p short and is rejected below.
    auto [p, ec] = std::from_chars(text.data(), text.data() + line, kept.sid);
    const std::size_t second = text.find('\n', line + 1);
    std::string_view record = std::string_view(text).substr(line + 1);
    if (second != std::string::npos) {
      // With line breaks at 1 and 10, the record starts at 2 and is 10 - 1 - 1 = 8 characters
      // long, ending just before the second break.
      record = record.substr(0, second - line - 1);
      kept.basis = text.substr(second + 1);
    }
    ok = ec == std::errc() && p == text.data() + line && records::FromJson(record, kept.row);
  }
  if (ok) return kept;
  engine::Debug::LogWarning("The kept booking could not be read; it was deleted.");
  Forget();
  return std::nullopt;
}

void Forget() {
  platform::PlayerPrefs::DeleteKey(kKey);
  platform::PlayerPrefs::Save();
}

void SendKept(std::function<void(bool ok)> done) {
  platform::RemoteData& remote = platform::Remote();
  std::optional<Kept> kept = Load();
  // Another account's write stays kept and must not hold up this sign-in, hence done(true).
  if (!kept || kept->row.user_id != remote.CurrentUserId()) {
    done(true);
    return;
  }
  records::Sessionid filter;
  filter.user_id = remote.CurrentUserId();
  remote.ReadOneRow<records::Sessionid>(
      filter, [kept = *kept, done = std::move(done)](records::Sessionid row, bool ok) {
        if (!ok) {
          done(false);
          return;
        }
        // A different number means another run has signed in since, so the kept row must not be
        // written over its data.
        if (row.sid != kept.sid) {
          engine::Debug::LogWarning(
              "Kept booking dropped: the account was signed in on another device.");
          Forget();
          Tell(
              "A change kept on this phone was dropped: the account was signed in on another "
              "device.");
          done(true);
          return;
        }
        // Sets the basis for the write that follows, so it has to come before WritePlayer.
        platform::Remote().BasePlayerWrite(kept.basis);
        platform::Remote().WritePlayer(
            kept.row, [done](records::BookingAnswer answer, const records::MoneyFields&) {
              if (answer == records::BookingAnswer::Done) engine::Debug::Log("Kept booking sent.");
              if (answer == records::BookingAnswer::Refused) {
                // Final: sending it again would be refused again, and must not stop a sign-in.
                engine::Debug::LogWarning("Kept booking dropped: the server refused it.");
                Tell("The server did not accept a change; your balances are its own.");
              }
              // Done and Refused both settle the write; only Failed keeps it and reports false.
              if (answer != records::BookingAnswer::Failed) Forget();
              done(answer != records::BookingAnswer::Failed);
            });
      });
}

}  // namespace hub::UnsentWrite
