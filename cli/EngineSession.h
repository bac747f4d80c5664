#pragma once
// The session on one interface, as the console program runs it: the interface chosen the
// way the window's box offers them, the session's engine started and bound, and the
// engine's notifications queued for the main thread.

#include "CDiscoveryBase.h"
#include "ConsoleNotify.h"
#include "InterfaceList.h"
#include "Session.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The interface `wanted` names (its system name, its description or its address) among
// those of `list`; the first one when `wanted` is empty; nullptr when none fits.
const InterfaceRecord* ChooseInterface(const InterfaceList& list, const std::string& wanted);

class EngineSession {
public:
    EngineSession();
    ~EngineSession() = default;   // the session stops the engine before the queue goes
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // Configures the engine for `chosen` and starts its listener; false, with the reason
    // in `error`, when it does not bind within `timeout`.
    bool Start(const InterfaceRecord& chosen, std::chrono::milliseconds timeout, std::string& error);

    // The engine, once Start has made it.
    CDiscoveryBase& Engine() { return *session_.Engine(); }
    // The session the engine runs in, with its change run.
    Session& Shared() { return session_; }

    // The engine's notifications of the session's start-up and after, oldest first.
    // Failures of the network layer are written to standard error on the way.
    bool Take(std::vector<ConsoleEvent>& out, std::chrono::steady_clock::time_point deadline);

private:
    std::u16string address_;   // of the chosen interface
    ConsoleNotify notify_;
    Session session_;   // after notify_: gone, and its engine stopped, before it
};

// An engine failure as one line, "ERR_BIND: Port 8911 is in use on this PC ...": the
// window's box text for it, on `localAddress`; empty for codes that are no failure.
std::string EngineErrorLine(const ConsoleEvent& event, std::u16string_view localAddress);
