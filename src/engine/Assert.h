#pragma once
// CORVEX_ASSERT(condition, message): an invariant of the code, not a check of outside input. It is
// checked in debug and sanitizer builds (NDEBUG not defined) and compiled out of optimised ones;
// a broken one prints the condition, the message and the place to standard error and aborts, so
// a test run stops where the invariant broke. Header-only, so every layer may use it.

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file,
                                      int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, message, condition);
  std::abort();
}

}  // namespace engine::detail

#ifdef NDEBUG
#define CORVEX_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#else
#define CORVEX_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
