#pragma once
// Decoding of the server's booking answers (ApiRoutes.h). Like RemoteAnswers.h, every decoder
// takes any bytes: an answer of the wrong shape gives nothing and a reason, never an exception.

#include <optional>
#include <string>

#include "platform/net/CurlMulti.h"
#include "records/Bookings.h"

namespace platform {

/// How the status of a booking's answer reads: Done for `success`, Refused for 409, Failed
/// otherwise (no answer, a lost session, a server fault): the booking may be sent again.
records::BookingAnswer BookingAnswerOf(const HttpResponse& res, int success);

/// The answers of a booking whose status was its success; each needs "player".
std::optional<records::MatchTicket> DecodeTicket(const HttpResponse& res, std::string& why);
std::optional<records::MatchOutcome> DecodeOutcome(const HttpResponse& res, std::string& why);
std::optional<records::SpinOutcome> DecodeSpin(const HttpResponse& res, std::string& why);
std::optional<records::RewardOutcome> DecodeReward(const HttpResponse& res, std::string& why);
std::optional<records::PayoutOutcome> DecodePayout(const HttpResponse& res, std::string& why);
/// The answer of a Player write: the stored money fields, under "player" or at the top level.
std::optional<records::MoneyFields> DecodeStoredMoney(const HttpResponse& res, std::string& why);

}  // namespace platform
