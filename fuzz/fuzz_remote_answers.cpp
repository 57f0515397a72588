// Every answer decoder of the remote-data client against any body a server may send: each
// answers a value or a reason, never an exception; rows it hands on read into every record type
// or are refused.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/RemoteAnswers.h"
#include "records/RecordJson.h"

namespace {

template <class R>
void ReadAs(const std::string& text) {
  R r;
  records::FromJson(text, r);
}

void ReadAsEveryRecord(const std::string& text) {
  ReadAs<records::Player>(text);
  ReadAs<records::Gamesit>(text);
  ReadAs<records::Purchase>(text);
  ReadAs<records::Withdraw>(text);
  ReadAs<records::Sessionid>(text);
  ReadAs<records::Leaderboard>(text);
  ReadAs<records::Users>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::HttpResponse res{200, std::string(reinterpret_cast<const char*>(data), size), ""};
  std::string why;
  if (auto login = platform::DecodeLogin(res, why);
      login && (login->userId < 1 || login->token.empty()))
    std::abort();
  if (auto rows = platform::DecodeRows(res, why))
    for (const std::string& row : *rows) ReadAsEveryRecord(row);
  if (auto row = platform::DecodeOneRow(res, why)) ReadAsEveryRecord(*row);
  platform::DecodeShared(res, why);
  platform::DecodeShopOrder(res, why);
  return 0;
}
