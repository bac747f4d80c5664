#pragma once
// What tests need from the private test LAN of scripts/testlan: whether they run inside
// it, its addresses, and the device simulator in its devices namespace.
//
// A test that sends or listens starts with REQUIRE_TEST_LAN() (GoogleTest) or
// QREQUIRE_TEST_LAN() (Qt Test): outside the LAN it is skipped, or fails when
// VANTREL_REQUIRE_LAN=1 (as scripts/test sets it), so that a run that should have been
// in the LAN cannot pass by skipping.

#include "LoggedDatagram.h"
#include "SimulatorProcess.h"

#include <string>

// The values scripts/testlan exports; empty outside the LAN.
struct TestLanEnv {
    std::string pcIf;          // VANTREL_PC_IF         lan0
    std::string pcIp;          // VANTREL_PC_IP         10.9.0.1
    std::string pcMask;        // VANTREL_PC_MASK       255.255.255.0
    std::string pcBroadcast;   // VANTREL_PC_BROADCAST  10.9.0.255
    std::string pcMac;         // VANTREL_PC_MAC        02:56:54:00:00:01
    std::string devIp;         // VANTREL_DEV_IP        10.9.0.2, the simulator's address
    std::string devNs;         // VANTREL_DEVNS         for nsenter --net=...
    std::string auxIf;         // VANTREL_AUX_IF        aux0, a second link without default route
    std::string auxIp;         // VANTREL_AUX_IP        10.8.0.1
    std::string auxDevIp;      // VANTREL_AUX_DEV_IP    10.8.0.2
    std::string secondIp;      // VANTREL_SECOND_IP     set by --second-address only
};

const TestLanEnv& TestLan();

// True inside the LAN: VANTREL_TESTLAN=1 and this process sees VANTREL_PC_IF carrying
// VANTREL_PC_IP, so a stray variable in the machine's own network does not count.
bool InTestLan();

// VANTREL_REQUIRE_LAN=1.
bool TestLanRequired();

enum class LanVerdict { Run, Skip, Fail };

// Whether a network test may run here; `message` says why not.
LanVerdict RequireTestLan(std::string* message = nullptr);

#define REQUIRE_TEST_LAN()                                                                                             \
    do {                                                                                                               \
        std::string vantrelLanMessage_;                                                                                \
        switch (::RequireTestLan(&vantrelLanMessage_)) {                                                               \
        case ::LanVerdict::Run: break;                                                                                 \
        case ::LanVerdict::Skip: GTEST_SKIP() << vantrelLanMessage_;                                                   \
        case ::LanVerdict::Fail: FAIL() << vantrelLanMessage_;                                                         \
        }                                                                                                              \
    } while (0)

#define QREQUIRE_TEST_LAN()                                                                                            \
    do {                                                                                                               \
        std::string vantrelLanMessage_;                                                                                \
        switch (::RequireTestLan(&vantrelLanMessage_)) {                                                               \
        case ::LanVerdict::Run: break;                                                                                 \
        case ::LanVerdict::Skip: QSKIP(vantrelLanMessage_.c_str());                                                    \
        case ::LanVerdict::Fail: QFAIL(vantrelLanMessage_.c_str());                                                    \
        }                                                                                                              \
    } while (0)
