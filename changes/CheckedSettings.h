#pragma once
// The Network dialog's rule, without its widgets: what the checked devices have in each
// setting (one value when they agree, else several), what a setting's item shows for
// that, and which settings the user gave by leaving their items otherwise than shown.
// A setting given goes to every checked device; the rest each device keeps as its own.

#include "ChangeEntry.h"
#include "DeviceRecord.h"
#include "GivenSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::size_t BOX_FIELD_COUNT = ADDRESS_FIELD_COUNT + PORT_FIELD_COUNT;

struct CheckedSettings {
    std::vector<uint8_t> modes;                           // distinct, in the devices' order
    std::vector<std::u16string> texts[BOX_FIELD_COUNT];   // by ChangeField: distinct, as the boxes show them
    std::size_t httpsOn = 0, httpsOff = 0;
};

CheckedSettings SettingsOf(const std::vector<const DeviceRecord*>& devices);

// What a box shows: the devices' one value, or nothing when they differ (or no device is
// checked).
std::u16string ShownText(const CheckedSettings& settings, ChangeField field);
// The mode buttons: the devices' one mode, nothing when they differ.
std::optional<uint8_t> ShownMode(const CheckedSettings& settings);
// The HTTPS box: on or off as the devices agree, nothing (partly checked) when they differ.
std::optional<bool> ShownHttps(const CheckedSettings& settings);

// The dialog's items as the user leaves them at Apply.
struct DialogItems {
    std::optional<uint8_t> mode;             // the mode button checked: 1 static, 0 DHCP; none
    std::u16string texts[BOX_FIELD_COUNT];   // by ChangeField
    std::optional<bool> https;               // none: partly checked
    bool sequential = false;                 // static, with Sequential ticked
};

struct DialogGiven {
    GivenSettings given;      // address texts as their fields take them, ports trimmed
    std::string typedStart;   // the address box in full, when given
};

// What the user gave: each setting whose item differs from what it showed, and with
// Sequential the address box, whatever it shows, as the start.
DialogGiven GivenByDialog(const CheckedSettings& shown, const DialogItems& items);
