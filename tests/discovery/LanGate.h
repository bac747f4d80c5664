/*
 * Decides from two environment variables whether a test runs, is skipped or fails.
 */
#pragma once
// Tests that listen or send run only inside the private test LAN.

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

// A macro, because FAIL and GTEST_SKIP return from the function they stand in: used in SetUp, they
// keep the test body from running. Only the exact value 1 turns the skip into a failure.
#define REQUIRE_TEST_LAN()                                                                    \
    do {                                                                                      \
        if (!std::getenv("VANTREL_TESTLAN")) {                                                \
            const char* require = std::getenv("VANTREL_REQUIRE_LAN");                         \
            if (require && std::strcmp(require, "1") == 0) FAIL() << "not inside the test LAN"; \
            GTEST_SKIP() << "needs the test LAN: scripts/testlan -- <test>";                  \
        }                                                                                     \
    } while (0)
