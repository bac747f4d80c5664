#pragma once
// What the main window shows around its table, from what it knows: the status line, and
// whether Scan and Network can be pressed and what Network reads. One place decides them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The notice that the table is full: written whenever a new device is refused while it is
// not shown (after the progress while a change is sent), and replaced by the bind text
// (without counts) the next time that is written.
enum class FullNotice { None, Shown, Replaced };

struct WindowFacts {
    bool bound = false;     // the engine's listener is bound
    bool sending = false;   // a change is in flight: Network reads Stop
    std::size_t sent = 0, toSend = 0;
    int shown = 0, total = 0, checked = 0;   // the table's counts; checked among the shown
    FullNotice full = FullNotice::None;
    std::size_t maxDevices = 0;
    std::u16string_view boundText;   // empty until first bound
    std::u16string_view note;        // what was wrong with the settings
    uint64_t droppedAnswers = 0;     // lost before the window could take them (full queues)
};

struct WindowStatus {
    std::u16string status;
    bool scanEnabled = false;
    bool networkEnabled = false;
    bool networkIsStop = false;   // the button reads Stop rather than Network
};

WindowStatus StatusOf(const WindowFacts& facts);
