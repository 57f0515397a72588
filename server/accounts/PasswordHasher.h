#pragma once
// argon2id password hashes (libsodium). At most `concurrency` hashes run at once, so that a burst
// of logins waits instead of allocating memory for every request at the same time.

#include <semaphore>
#include <string>
#include <string_view>

namespace server {

class PasswordHasher {
 public:
  PasswordHasher(int memoryKib, int iterations, int concurrency);

  /// The encoded hash (algorithm, parameters, salt, digest) of this password.
  std::string Hash(std::string_view password);
  /// True when the password matches the encoded hash; takes as long as hashing.
  bool Verify(const std::string& encoded, std::string_view password);
  /// Spends the time of a Verify against no account, so that a refusal does not tell whether the
  /// user name exists.
  void VerifyNothing(std::string_view password);

 private:
  unsigned long long opslimit_;
  size_t memlimit_;
  std::counting_semaphore<1 << 16> slots_;
  std::string decoy_;
};

}  // namespace server
