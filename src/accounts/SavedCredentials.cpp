/*
 * Carries a user name and password between the preferences and memory, passing each through
 * SimpleEncryption on the way. Load only reads and reports, so its caller decides whether an
 * unreadable pair goes to DropUnreadable. Every change to the entries ends with a flush.
 */
#include "accounts/SavedCredentials.h"

#include "accounts/SimpleEncryption.h"
#include "engine/Log.h"
#include "platform/PreferencesStore.h"

namespace accounts {

using platform::PlayerPrefs::HasKey;

SavedCredentials::Loaded SavedCredentials::Load() {
  Loaded out;
  if (!HasKey(UsernamesKey) || !HasKey(Pass1sKey)) return out;
  std::optional<std::string> user =
      SimpleEncryption::Decrypt(platform::PlayerPrefs::GetString(UsernamesKey));
  std::optional<std::string> pass =
      SimpleEncryption::Decrypt(platform::PlayerPrefs::GetString(Pass1sKey));
  // One undecodable text spoils the pair, and neither text is handed out.
  if (!user || !pass) {
    out.state = State::Unreadable;
    return out;
  }
  out.state = State::Present;
  out.username = std::move(*user);
  out.password = std::move(*pass);
  return out;
}

bool SavedCredentials::Save(const std::string& username, const std::string& password) {
  // Tested before the first SetString, so a refused save leaves earlier entries untouched.
  if (SimpleEncryption::key().empty()) {
    engine::Debug::LogWarning(
        "Credentials not saved: the setting credential_key is empty, so they would be stored "
        "unprotected.");
    return false;
  }
  platform::PlayerPrefs::SetString(UsernamesKey, SimpleEncryption::Encrypt(username));
  platform::PlayerPrefs::SetString(Pass1sKey, SimpleEncryption::Encrypt(password));
  return platform::PlayerPrefs::Save();
}

void SavedCredentials::DropUnreadable() {
  // The copy has to come before Clear, which removes the very entries it is meant to keep.
  const std::string copy = platform::PlayerPrefs::Store().KeepUnreadableCopy();
  if (!copy.empty()) engine::Debug::LogWarning("A copy of the saved user data is kept as " + copy);
  Clear();
}

void SavedCredentials::Clear() {
  platform::PlayerPrefs::DeleteKey(UsernamesKey);
  platform::PlayerPrefs::DeleteKey(Pass1sKey);
  platform::PlayerPrefs::Save();
}

}  // namespace accounts
