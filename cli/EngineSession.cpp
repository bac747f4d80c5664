#include "EngineSession.h"

#include "EngineErrorText.h"
#include "Protocol.h"
#include "Utf8.h"

#include <iostream>
#include <string_view>

namespace {

std::string Utf8Field(const char16_t* text) { return utf8::FromUtf16(std::u16string_view(text)); }

// The description part of a box label "DESC ( ADDR ) ".
std::string Description(const InterfaceRecord& record)
{
    const std::string label = Utf8Field(record.label);
    const std::size_t end = label.rfind(" ( ");
    return end == std::string::npos ? label : label.substr(0, end);
}

}   // namespace

// An empty `wanted` takes the first interface. Null means that the list is empty or nothing
// matches; otherwise the result points to the list's own record.
const InterfaceRecord* ChooseInterface(const InterfaceList& list, const std::string& wanted)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        const InterfaceRecord* record = list.at(i);
        if (wanted.empty() || wanted == Utf8Field(record->ipText) || wanted == Utf8Field(record->adapterName)
            || wanted == Description(*record))
            return record;
    }
    return nullptr;
}

EngineSession::EngineSession() : notify_(WM_ENGINE_NOTIFY) {}

bool EngineSession::Start(const InterfaceRecord& chosen, std::chrono::milliseconds timeout, std::string& error)
{
    address_ = chosen.ipText;
    session_.StartEngine(chosen.ipText, chosen.maskText, chosen.macText, notify_);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<ConsoleEvent> events;
    while (notify_.Take(events, deadline)) {
        for (const ConsoleEvent& event : events) {
            if (event.code == SCAN_MSG_BOUND)
                return true;
            const std::string failure = EngineErrorLine(event, address_);
            if (!failure.empty()) {
                error = failure;
                return false;
            }
        }
        events.clear();
    }
    error = "the listener did not start on " + Utf8Field(chosen.ipText);
    return false;
}

bool EngineSession::Take(std::vector<ConsoleEvent>& out, std::chrono::steady_clock::time_point deadline)
{
    const std::size_t before = out.size();
    if (!notify_.Take(out, deadline))
        return false;
    for (std::size_t i = before; i < out.size(); ++i) {
        const std::string failure = EngineErrorLine(out[i], address_);
        if (!failure.empty())
            std::cerr << "vantrel-cli: " << failure << '\n';
    }
    return true;
}

std::string EngineErrorLine(const ConsoleEvent& event, std::u16string_view localAddress)
{
    // The box's first line is the code's name, set off by tabs; its second the sentence.
    const std::string box = utf8::FromUtf16(EngineErrorText(event.code, event.data, localAddress, Language::English));
    std::string line;
    for (char c : box) {
        if (c == '\n')
            line += ": ";
        else if (c != '\t')
            line += c;
    }
    return line;
}
