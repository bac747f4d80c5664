/*
 * Reads the LAN's settings from the environment and turns them into a verdict for a network test.
 * RequireTestLan asks InTestLan first; only outside the LAN does VANTREL_REQUIRE_LAN choose
 * between Fail and Skip.
 */
#include "TestLan.h"

#include "LanInterfaces.h"

#include <cstdlib>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}   // namespace

const TestLanEnv& TestLan()
{
    // Filled once, at the first call, so later changes to these variables go unseen. Values match
    // TestLanEnv's fields by position; as all are strings, a swapped pair would still compile.
    static const TestLanEnv env{
        Env("VANTREL_PC_IF"),  Env("VANTREL_PC_IP"),      Env("VANTREL_PC_MASK"),   Env("VANTREL_PC_BROADCAST"),
        Env("VANTREL_PC_MAC"), Env("VANTREL_DEV_IP"),     Env("VANTREL_DEVNS"),     Env("VANTREL_AUX_IF"),
        Env("VANTREL_AUX_IP"), Env("VANTREL_AUX_DEV_IP"), Env("VANTREL_SECOND_IP"),
    };
    return env;
}

bool InTestLan()
{
    const TestLanEnv& lan = TestLan();
    return Env("VANTREL_TESTLAN") == "1" && !lan.devNs.empty() && InterfaceHasAddress(lan.pcIf, lan.pcIp);
}

bool TestLanRequired() { return Env("VANTREL_REQUIRE_LAN") == "1"; }

LanVerdict RequireTestLan(std::string* message)
{
    if (InTestLan())
        return LanVerdict::Run;
    if (message) {
        *message = "not inside the private test LAN (run it as: scripts/testlan -- COMMAND)";
        if (TestLanRequired())
            *message += "; VANTREL_REQUIRE_LAN=1 makes this a failure";
    }
    return TestLanRequired() ? LanVerdict::Fail : LanVerdict::Skip;
}
