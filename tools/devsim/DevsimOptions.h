#pragma once
// The simulator's command line.

#include "SimDevice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class AnswerMode {
    Direct,      // to the sender of the probe or request
    Broadcast,   // to 255.255.255.255
    Directed,    // to the directed broadcast of the link the datagram came in on
};

struct DevsimOptions {
    std::size_t count = 0;
    bool countGiven = false;
    std::vector<std::string> deviceSpecs;   // one "KEY=VAL,..." per --device
    AnswerMode answer = AnswerMode::Direct;
    // The devices' factory login, which is also what the PC program offers by default.
    std::string userId = "wrelk";
    std::string password = "wrelk";
    std::string logPath;
    std::string readyPath;
    uint32_t seed = 0;
    unsigned spreadMs = 0;   // each device answers a probe within this many ms; 0 at once
    bool burst = false;      // a probe's answers built beforehand and sent many to a call
    bool varied = false;     // generated devices static, each setting varying from device to device
    bool help = false;
};

// Returns false with `error` set on a bad or unknown option.
bool ParseDevsimOptions(int argc, char** argv, DevsimOptions& options, std::string& error);

// The generated devices followed by the explicit ones (each over the generated device of
// its position). Without --count or --device there are five generated devices. Returns
// false with `error` set on a bad --device or a MAC used twice.
bool BuildDevices(const DevsimOptions& options, std::vector<SimDevice>& devices, std::string& error);

const char* DevsimUsage();
