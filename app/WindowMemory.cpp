#include "WindowMemory.h"

#include "Utf8.h"

#include <algorithm>

int FitToRoom(int wanted, int room) { return room > 0 ? std::min(wanted, room) : wanted; }

int WindowMemory::Entry(const InterfaceList& list) const
{
    if (remembered_.interfaceAddress.empty())
        return -1;
    int sameAddress = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const InterfaceRecord& record = *list.at(i);
        if (utf8::FromUtf16(record.ipText) != remembered_.interfaceAddress)
            continue;
        if (utf8::FromUtf16(record.adapterName) == remembered_.interfaceName)
            return static_cast<int>(i);
        if (sameAddress < 0)
            sameAddress = static_cast<int>(i);
    }
    return sameAddress;
}

Rect WindowMemory::OpeningSize(const Rect& least, const Rect& available) const
{
    // Nor larger than the screen has room for: a size remembered from a bigger screen, or
    // made up, must not ask for a window (and its buffers) the screen cannot show.
    int width = least.Width();
    int height = least.Height();
    if (remembered_.windowWidth > 0 && remembered_.windowHeight > 0) {
        width = std::max(FitToRoom(remembered_.windowWidth, available.Width()), width);
        height = std::max(FitToRoom(remembered_.windowHeight, available.Height()), height);
    }
    return {0, 0, width, height};
}

void WindowMemory::Remember(const std::string& file, const InterfaceRecord* chosen, std::u16string_view address,
                            const Rect& windowSize)
{
    if (file.empty())
        return;
    UserState state;
    if (chosen) {
        state.interfaceName = utf8::FromUtf16(chosen->adapterName);
        state.interfaceAddress = utf8::FromUtf16(address);
    }
    state.windowWidth = windowSize.Width();
    state.windowHeight = windowSize.Height();
    WriteUserState(file, state);
}
