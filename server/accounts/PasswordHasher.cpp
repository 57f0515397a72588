/*
 * Hashes and checks passwords with libsodium under a limit on parallel work. Hash and Verify each
 * hold a slot of one semaphore while they compute, and wait when none is free. The constructor
 * starts the library before it hashes the decoy that VerifyNothing checks against.
 */
#include "PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace server {
namespace {

class Slot {
 public:
  // Blocks until a slot is free; the destructor returns it even when Hash throws.
  explicit Slot(std::counting_semaphore<1 << 16>& s) : s_(s) { s_.acquire(); }
  ~Slot() { s_.release(); }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

 private:
  std::counting_semaphore<1 << 16>& s_;
};

}  // namespace

PasswordHasher::PasswordHasher(int memoryKib, int iterations, int concurrency)
    : opslimit_(static_cast<unsigned long long>(iterations)),
      memlimit_(static_cast<size_t>(memoryKib) * 1024),
      slots_(concurrency) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  decoy_ = Hash("corvex decoy password");
}

std::string PasswordHasher::Hash(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  Slot slot(slots_);
  // The costs are written into the encoded text, so Verify needs no settings and still accepts
  // hashes made with other costs.
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), opslimit_, memlimit_,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

bool PasswordHasher::Verify(const std::string& encoded, std::string_view password) {
  Slot slot(slots_);
  return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) {
  Verify(decoy_, password);
}

}  // namespace server
