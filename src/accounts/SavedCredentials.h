#pragma once
// The credentials saved on this machine: two preference entries, "Usernames" (user name) and
// "Pass1s" (password), each in the protected form of SimpleEncryption. They are written together
// and deleted together.

#include <optional>
#include <string>
#include <utility>

namespace accounts {

class SavedCredentials {
 public:
  static constexpr const char* UsernamesKey = "Usernames";
  static constexpr const char* Pass1sKey = "Pass1s";

  /// What Load found.
  enum class State { Present, Missing, Unreadable };
  struct Loaded {
    State state = State::Missing;
    std::string username, password;  // set when Present; an empty text counts as present
  };

  /// The saved user name and password: Present when both entries exist and are protected text,
  /// Missing when either entry is absent, Unreadable when an entry is not protected text.
  static Loaded Load();
  /// Protects both texts, writes them under the two keys and flushes the preferences to storage;
  /// with an empty credential key (which would leave them plain Base64) nothing is written, it
  /// is logged, and the answer is false.
  static bool Save(const std::string& username, const std::string& password);
  /// Deletes both entries and flushes the preferences to storage.
  static void Clear();
  /// Keeps a copy of the preferences as they stand (prefs.json.unreadable, logged), then deletes
  /// both entries, for credentials Load found Unreadable.
  static void DropUnreadable();
};

}  // namespace accounts
