#pragma once
// The limits Accounts keeps on sign-in, sessions and one-time codes.

namespace server {

/// Times in seconds; counts within the window they name.
struct AccountSettings {
  int otpTtlSeconds = 0;  // how long a one-time code opens its account
  int otpWindowSeconds = 0;
  int otpRequestsPerWindow = 0;
  int otpAttemptsPerWindow = 0;
  int otpFailuresPerAddress = 0;
  int sessionLifetimeSeconds = 0;  // a session unused this long is over
  int loginWindowSeconds = 0;
  int loginFailuresPerAccount = 0;
  int loginFailuresPerAddress = 0;
};

}  // namespace server
