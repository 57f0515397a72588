/*
 * Keeps metric values in maps by name and label text, and prints them in the Prometheus text
 * format. Count, Set and Add change plain values, while Observe sorts a value into a histogram's
 * buckets; all of them lock the same mutex. Exposition prints what Recorded finds under that
 * mutex, then adds the collector's text. The table in Kinds decides which metrics are printed, in
 * what order and with which buckets.
 */
#include "Metrics.h"

#include <cmath>
#include <cstdio>

namespace server {
namespace {

struct Kind {
  const char* name;
  const char* type;  // counter, gauge, histogram
  const char* help;
  std::vector<double> buckets;  // histograms only, upper bounds
  bool labelled = false;        // every sample carries labels: none is shown before the first
};

const std::vector<double> kLatency = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                      0.1,    0.25,  0.5,    1,     2.5,  5,     10};

// A metric needs an entry here to be seen: Observe ignores an unknown name, and Add or Set store
// it but Recorded does not print it. The list is built once and stays constant, so it is read
// without the lock.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"corvex_http_requests_total",
       "counter",
       "Requests answered, by route and status.",
       {},
       true},
      {"corvex_http_request_duration_seconds", "histogram",
       "Time from a request's decoding to its answer, by route.", kLatency},
      {"corvex_http_connections_open", "gauge", "Connections admitted and not yet closed.", {}},
      {"corvex_http_refusals_total",
       "counter",
       "Requests or connections refused before a route, by cause.",
       {},
       true},
      {"corvex_db_commit_group_size",
       "histogram",
       "Writes committed together in one group.",
       {1, 2, 4, 8, 16, 32, 64, 128, 256}},
      {"corvex_db_commit_duration_seconds", "histogram", "Time one group's commit took.", kLatency},
      {"corvex_db_errors_total", "counter", "Database failures answered with a 5xx status.", {}},
      {"corvex_login_limited_total",
       "counter",
       "Sign-ins and code uses refused for too many failures.",
       {}},
      {"corvex_matches_verified_total", "counter", "Match results replayed, by outcome.", {}, true},
  };
  return kinds;
}

const Kind* KindOf(const std::string& name) {
  for (const Kind& k : Kinds())
    if (name == k.name) return &k;
  return nullptr;
}

std::string Number(double v) {
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  char buf[32];
  // Fifteen digits print 1234567 in full, where plain %g would give 1.23457e+06, and still print
  // 0.1 as 0.1.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string Braced(const std::string& labels, const std::string& more = "") {
  std::string all = labels;
  // The comma is added only between two non-empty parts: route="/a" and le="0.1" become
  // {route="/a",le="0.1"}, and two empty parts give no braces.
  if (!more.empty()) all += (all.empty() ? "" : ",") + more;
  return all.empty() ? "" : "{" + all + "}";
}

}  // namespace

Metrics& Metrics::Shared() {
  static Metrics metrics;
  return metrics;
}

void Metrics::Count(const std::string& name, const std::string& labels, double by) {
  Add(name, by, labels);
}

void Metrics::Set(const std::string& name, double value, const std::string& labels) {
  std::lock_guard lock(mutex_);
  values_[name][labels] = value;
}

void Metrics::Add(const std::string& name, double by, const std::string& labels) {
  std::lock_guard lock(mutex_);
  // A new name or label set starts at 0 here, so no registration is needed before the first Add.
  values_[name][labels] += by;
}

void Metrics::Observe(const std::string& name, double value, const std::string& labels) {
  const Kind* kind = KindOf(name);
  if (!kind) return;
  std::lock_guard lock(mutex_);
  Histogram& h = histograms_[name][labels];
  // Sizes a new histogram and changes nothing later. The extra slot takes values above the last
  // bound.
  h.counts.resize(kind->buckets.size() + 1);
  // Stops at the first bound not below the value, so a value equal to a bound belongs to it. With
  // kLatency, 0.003 passes three bounds and lands in slot 3 (0.005); 20 passes all 14 and lands in
  // slot 14.
  std::size_t i = 0;
  while (i < kind->buckets.size() && value > kind->buckets[i]) ++i;
  ++h.counts[i];
  h.sum += value;
  ++h.count;
}

std::string Metrics::Label(const std::string& key, const std::string& value) {
  std::string out = key + "=\"";
  for (char c : value) {
    // Backslashes and quotes get a backslash in front and a line break becomes \n, since either a
    // bare quote or a line break would end the value early.
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

void Metrics::SetCollector(std::function<std::string()> collector) {
  std::lock_guard lock(mutex_);
  collector_ = std::move(collector);
}

std::string Metrics::Exposition() const {
  std::function<std::string()> collector;
  std::string out;
  {
    std::lock_guard lock(mutex_);
    // Copied so that the call below stays valid if SetCollector replaces the function meanwhile.
    collector = collector_;
    out = Recorded();
  }
  // Outside the lock: it reads the database, and requests go on recording meanwhile.
  return collector ? out + collector() : out;
}

std::string Metrics::Recorded() const {
  std::string out;
  for (const Kind& kind : Kinds()) {
    auto v = values_.find(kind.name);
    auto h = histograms_.find(kind.name);
    const bool counted = v != values_.end() && !v->second.empty();
    // Unlabelled counters and gauges show from the start (as 0), so a scrape can tell "none
    // yet" from "not exported"; the others once they have a sample.
    const bool plain = std::string(kind.type) != "histogram";
    const bool sampled = plain ? counted : h != histograms_.end() && !h->second.empty();
    // Leaves out HELP and TYPE too, so a labelled metric or a histogram without samples does not
    // appear at all.
    if (!sampled && (kind.labelled || !plain)) continue;
    out += std::string("# HELP ") + kind.name + " " + kind.help + "\n";
    out += std::string("# TYPE ") + kind.name + " " + kind.type + "\n";
    if (plain) {
      if (!counted) {
        out += std::string(kind.name) + " 0\n";
        continue;
      }
      for (const auto& [labels, value] : v->second)
        out += kind.name + Braced(labels) + " " + Number(value) + "\n";
      continue;
    }
    for (const auto& [labels, hist] : h->second) {
      // Slots are stored separately but the format wants running totals: slots 2, 0, 3 print as 2,
      // 2, 5.
      double cumulative = 0;
      for (std::size_t i = 0; i < kind.buckets.size(); ++i) {
        cumulative += hist.counts[i];
        out += std::string(kind.name) + "_bucket" +
               Braced(labels, Label("le", Number(kind.buckets[i]))) + " " + Number(cumulative) +
               "\n";
      }
      // The total count also covers the extra slot, which the loop above leaves out.
      out += std::string(kind.name) + "_bucket" + Braced(labels, "le=\"+Inf\"") + " " +
             Number(hist.count) + "\n";
      out += std::string(kind.name) + "_sum" + Braced(labels) + " " + Number(hist.sum) + "\n";
      out += std::string(kind.name) + "_count" + Braced(labels) + " " + Number(hist.count) + "\n";
    }
  }
  return out;
}

// The collector stays set; only recorded values go.
void Metrics::Reset() {
  std::lock_guard lock(mutex_);
  values_.clear();
  histograms_.clear();
}

}  // namespace server
