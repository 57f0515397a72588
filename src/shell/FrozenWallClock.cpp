// Linked into the verifier worker (and its benchmark) only, never into the app: the worker has no
// wall clock. gettimeofday answers the epoch, so no wall time can reach a replay, and Box2D's step
// timers, its only caller during a replay (a fifth of a dunk replay's time), cost nothing.
#include <sys/time.h>

// glibc declares it noexcept; the browser build's C library does not.
#ifdef __EMSCRIPTEN__
extern "C" int gettimeofday(struct timeval* tv, void*) {
#else
extern "C" int gettimeofday(struct timeval* tv, void*) noexcept {
#endif
  tv->tv_sec = 0;
  tv->tv_usec = 0;
  return 0;
}
