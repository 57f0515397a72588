#pragma once
// Win rates measured to a bounded error, shared by the fairness benchmarks: matches are played
// until the 95 % (Wilson) interval of the rate is at most ± halfWidth wide, or until a cap, and
// the rate is printed with its interval and the number of matches it took.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace fairness {

struct Rate {
  int wins = 0;
  int matches = 0;
  double percent() const { return matches ? 100.0 * wins / matches : 0; }
  /// The 95 % Wilson interval, in percent.
  double low() const { return Bound(-1); }
  double high() const { return Bound(+1); }
  /// "53.1 [50.0-56.2] n=1012".
  std::string Show() const {
    char text[64];
    std::snprintf(text, sizeof text, "%5.1f [%5.1f-%5.1f] n=%d", percent(), low(), high(),
                  matches);
    return text;
  }

 private:
  double Bound(int side) const {
    if (!matches) return side < 0 ? 0 : 100;
    const double z = 1.96, n = matches, p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return 100 * std::clamp(centre + side * half, 0.0, 1.0);
  }
};

/// How tight the rates are: the interval's half-width in points, and the fewest and most
/// matches a rate is measured with.
struct Precision {
  double halfWidth = 3;
  int minMatches = 60;
  int maxMatches = 1200;

  /// Reads --halfwidth P, --min N, --max N from the command line; other arguments are left.
  static Precision FromArgs(int argc, char** argv) {
    Precision p;
    for (int i = 1; i + 1 < argc; ++i) {
      if (!std::strcmp(argv[i], "--halfwidth")) p.halfWidth = std::atof(argv[i + 1]);
      if (!std::strcmp(argv[i], "--min")) p.minMatches = std::atoi(argv[i + 1]);
      if (!std::strcmp(argv[i], "--max")) p.maxMatches = std::atoi(argv[i + 1]);
    }
    return p;
  }
};

/// Plays match(i) for i = 0, 1, 2, ... (true: won) until the rate's interval is within the
/// precision, and answers the rate.
inline Rate Measure(const Precision& precision, const std::function<bool(int)>& match) {
  Rate r;
  while (r.matches < precision.maxMatches) {
    if (match(r.matches)) ++r.wins;
    ++r.matches;
    if (r.matches >= precision.minMatches &&
        (r.high() - r.low()) / 2 <= precision.halfWidth)
      break;
  }
  return r;
}

}  // namespace fairness
