/*
 * Each writer thread puts 1, 2, 3 and so on into its own account's row and records a number only
 * once the server answered 2xx. A row can therefore be ahead of the recorded number, but a kept
 * write never leaves it behind. Atomics carry the progress to the test thread; the recorded
 * numbers are final only after Stop has joined the writers.
 */
#include "SessionRowWriters.h"

#include <chrono>

namespace server_tests {

SessionRowWriters::SessionRowWriters(int port, int count) : acknowledged_(count) {
  ApiClient setup(port);
  // Every token is in place before the first thread starts, as the threads read tokens_ without a
  // lock.
  for (int i = 0; i < count; ++i) tokens_.push_back(setup.SignUp("0912000000" + std::to_string(i)));
  for (int w = 0; w < count; ++w)
    threads_.emplace_back([this, port, w] {
      ApiClient api(port);
      for (int n = 1; n < 1000000 && !stop_; ++n) {
        json body = {{"api", "sessionid/data/"}, {"record", {{"sid", n}}}};
        if (api.Put("/v1/rows", body, tokens_[w]).status / 100 != 2) return;
        acknowledged_[w] = n;
        ++total_;
      }
    });
}

SessionRowWriters::~SessionRowWriters() {
  Stop();
}

void SessionRowWriters::WaitFor(int writes) const {
  for (int i = 0; i < 2000 && total_ < writes; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::vector<int> SessionRowWriters::acknowledged() const {
  std::vector<int> out;
  for (const auto& a : acknowledged_) out.push_back(a);
  return out;
}

void SessionRowWriters::Stop() {
  stop_ = true;
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
}

std::vector<int> SessionRowWriters::Stored(int port) const {
  ApiClient api(port);
  std::vector<int> out;
  for (const std::string& token : tokens_) {
    Answer a =
        api.Post("/v1/rows/one", {{"api", "sessionid/data/"}, {"filter", json::object()}}, token);
    out.push_back(a.body.is_object() ? a.body.value("sid", 0) : 0);
  }
  return out;
}

}  // namespace server_tests
