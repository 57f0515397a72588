#pragma once
// Sends each log to the verifier of the build that played it, as its ticket says: a ticket
// issued to the browser build (its version has replay::kWebBuild set) to the verifier running
// that WebAssembly build, every other one to the native verifier. Each of them refuses a log of
// another version, so no log is ever paid on a replay by another build.

#include "MatchVerifier.h"

namespace server {

class VerifierByBuild final : public MatchVerifier {
 public:
  VerifierByBuild(MatchVerifier& native, MatchVerifier& web) : native_(native), web_(web) {}
  VerifiedMatch Verify(const replay::MatchSetup& setup, std::string_view log) override {
    return (setup.version & replay::kWebBuild ? web_ : native_).Verify(setup, log);
  }
  bool Replays(std::uint32_t version) const override {
    return (version & replay::kWebBuild ? web_ : native_).Replays(version);
  }

 private:
  MatchVerifier& native_;
  MatchVerifier& web_;
};

}  // namespace server
