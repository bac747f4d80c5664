// Any text at the place of vantrel.conf or window.conf is read without a fault, and what
// comes out keeps the readers' promises: a value is one trimmed line, a number setting is
// within its range or its default, a size within 0 to 100000, and a window state written
// again reads back the same. The bytes stay in the exact-size buffer the fuzzer hands
// over, so a read past the end is caught by the address sanitizer.

#include "Settings.h"
#include "UserState.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void CheckValue(const std::string& value)
{
    if (value.find('\n') != std::string::npos)
        __builtin_trap();
    if (!value.empty() && (Blank(value.front()) || Blank(value.back())))
        __builtin_trap();
}

void CheckNumberSetting(std::string_view text, const NumberSetting& setting)
{
    std::string value, note;
    if (!FindSetting(text, setting.key, value))
        return;
    const long long number = SettingNumber(value, setting, note);
    const bool inRange = number >= setting.least && number <= setting.most;
    if (!inRange || (note.empty() && ParseSettingNumber(value, -1) != number))
        __builtin_trap();
    if (!note.empty() && number != setting.fallback)
        __builtin_trap();
    // What the programs make of it: a deadline this far away is no overflow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(number) + std::chrono::seconds(5);
    if (deadline < std::chrono::steady_clock::time_point())
        __builtin_trap();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (const char* key : {DEFAULT_CREDENTIALS_KEY, REPLY_TIMEOUT_KEY, MAX_DEVICES_KEY, "", "#", "="}) {
        std::string value;
        if (FindSetting(text, key, value))
            CheckValue(value);
    }
    CheckNumberSetting(text, REPLY_TIMEOUT_SETTING);
    CheckNumberSetting(text, MAX_DEVICES_SETTING);
    if (ParseSettingNumber(std::string(text.substr(0, 24)), -1) < -1)
        __builtin_trap();

    const UserState state = ParseUserState(text);
    CheckValue(state.interfaceName);
    CheckValue(state.interfaceAddress);
    for (int side : {state.windowWidth, state.windowHeight})
        if (side < 0 || side > 100000)
            __builtin_trap();
    std::string written;
    if (UserStateText(state, written) && !(ParseUserState(written) == state))
        __builtin_trap();
    return 0;
}
