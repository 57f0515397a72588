#pragma once
// The server's counters, gauges and histograms, and their Prometheus text exposition (version
// 0.0.4). One registry per process, written from any thread; names follow Prometheus' rules
// (corvex_ prefix, base units, _total for counters, _seconds for times).
//
// Recorded as things happen:
//   corvex_http_requests_total{route,status}            requests answered, by route pattern
//   corvex_http_request_duration_seconds{route}         their latency (histogram)
//   corvex_http_connections_open                        connections admitted and not yet closed
//   corvex_http_refusals_total{cause}                   requests refused before their route
//   corvex_db_commit_group_size, _commit_duration_seconds   SQLite group commits (histograms)
//   corvex_db_errors_total                              database failures answered 5xx
//   corvex_login_limited_total                          sign-ins and code uses refused 429
//   corvex_matches_verified_total{outcome}              match results replayed (win, loss, refused)
// Read from the books at each scrape (Api): gold in circulation, open payout requests and their
// gold, shop claims today.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class Metrics {
 public:
  static Metrics& Shared();

  /// Adds `by` to a counter; `labels` is the text between the braces (`route="/v1/rows",
  /// status="200"`), values already escaped (see Label).
  void Count(const std::string& name, const std::string& labels = "", double by = 1);
  /// Sets a gauge.
  void Set(const std::string& name, double value, const std::string& labels = "");
  /// Adds to a gauge (negative to take away).
  void Add(const std::string& name, double by, const std::string& labels = "");
  /// Puts a value in a histogram's buckets.
  void Observe(const std::string& name, double value, const std::string& labels = "");

  /// `key="value"` with the value escaped as the exposition format wants.
  static std::string Label(const std::string& key, const std::string& value);
  /// Every metric recorded so far, with its HELP and TYPE lines, then what the collector (if
  /// any) reads at scrape time.
  std::string Exposition() const;
  /// Sets the function whose exposition lines (with their own HELP and TYPE) every scrape adds:
  /// figures read from the database, such as the books'. An empty function removes it.
  void SetCollector(std::function<std::string()> collector);
  /// Forgets everything (for tests).
  void Reset();

 private:
  std::string Recorded() const;  // with mutex_ held
  struct Histogram {
    std::vector<double> counts;  // per bucket, not cumulative
    double sum = 0, count = 0;
  };
  mutable std::mutex mutex_;
  std::function<std::string()> collector_;
  std::map<std::string, std::map<std::string, double>> values_;  // counters and gauges
  std::map<std::string, std::map<std::string, Histogram>> histograms_;
};

}  // namespace server
