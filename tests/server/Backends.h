#pragma once
// Runs a test suite once on each storage backend: TEST_P tests of a fixture derived from
// OnEachBackend, instantiated with CORVEX_ON_EACH_BACKEND(Fixture).

#include <gtest/gtest.h>

#include "support/LocalServer.h"

namespace server_tests {

using testing_support::Backend;

class OnEachBackend : public ::testing::TestWithParam<Backend> {};

/// Skips the test, saying why, when the server's backend cannot run on this machine.
#define CORVEX_SKIP_UNLESS_AVAILABLE(server) \
  if (!(server).unavailable().empty()) GTEST_SKIP() << (server).unavailable()

#define CORVEX_ON_EACH_BACKEND(Fixture)                                                            \
  INSTANTIATE_TEST_SUITE_P(                                                                        \
      Backends, Fixture,                                                                           \
      ::testing::Values(::testing_support::Backend::Sqlite, ::testing_support::Backend::Postgres), \
      [](const ::testing::TestParamInfo<::testing_support::Backend>& info) {                       \
        return ::testing_support::BackendName(info.param);                                         \
      })

}  // namespace server_tests
