// The Network dialog's rule without its widgets: for each setting, whether the checked
// devices agree or differ, what its item shows, and what each device's request carries
// when the user leaves the item as shown or changes it.

#include "ChangePlan.h"
#include "CheckedSettings.h"
#include "RecordFields.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Three devices that differ in every setting.
DeviceRecord Device(int k)
{
    const std::string n = std::to_string(k);
    return SampleDevice("02:56:44:00:00:0" + n)
        .Address("10.9.0.1" + n)
        .Netmask(k == 1 ? "255.255.0.0" : "255.255.255.0")
        .Gateway("10.9.0.25" + n)
        .Dns1("10.9.0.5" + n)
        .Dns2(k == 2 ? "" : "8.8.4." + n)
        .Master("10.9.0.2" + n)
        .Mode(k == 1 ? 0 : 1)
        .Https(k != 1)
        .Ports(8080 + k, 8443 + k)
        .Login("installer", "pw");
}

// One setting as the dialog has it: reading it from a record and writing it into one,
// giving it in the items, and the value that means "changed".
struct SettingCase {
    const char* name;
    std::function<std::string(const DeviceRecord&)> read;
    std::function<void(DeviceRecord&)> makeCommon;   // the value all three share when they agree
    std::function<void(DialogItems&)> change;        // the user's edit of the item
    std::string changed;                             // what read gives for a device that took it
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

template <std::size_t N>
SettingCase TextCase(const char* name, char (DeviceRecord::*field)[N], ChangeField box, std::string common,
                     std::string typed)
{
    const auto k = static_cast<std::size_t>(box);
    return {name, [field](const DeviceRecord& r) { return Text(r.*field); },
            [field, common](DeviceRecord& r) { Put(r.*field, common); },
            [k, typed](DialogItems& items) { items.texts[k] = std::u16string(typed.begin(), typed.end()); }, typed};
}

SettingCase PortCase(const char* name, uint16_t DeviceRecord::*field, ChangeField box)
{
    const auto k = static_cast<std::size_t>(box);
    return {name, [field](const DeviceRecord& r) { return std::to_string(r.*field); },
            [field](DeviceRecord& r) { r.*field = 81; }, [k](DialogItems& items) { items.texts[k] = u" 8888 "; },
            "8888"};
}

const SettingCase kSettings[] = {
    {"mode", [](const DeviceRecord& r) { return std::to_string(r.addressMode); },
     [](DeviceRecord& r) { r.addressMode = 1; }, [](DialogItems& items) { items.mode = 0; }, "0"},
    TextCase("ip", &DeviceRecord::ipAddress, ChangeField::Ip, "10.9.0.10", "10.9.0.77"),
    TextCase("netmask", &DeviceRecord::netmask, ChangeField::Netmask, "255.255.255.0", "255.255.252.0"),
    TextCase("gateway", &DeviceRecord::gateway, ChangeField::Gateway, "10.9.0.254", "10.9.0.1"),
    TextCase("dns1", &DeviceRecord::dns1, ChangeField::Dns1, "10.9.0.53", "1.1.1.1"),
    TextCase("dns2", &DeviceRecord::dns2, ChangeField::Dns2, "8.8.8.8", "8.8.4.9"),
    TextCase("master", &DeviceRecord::masterAddress, ChangeField::Master, "10.9.0.2", "10.9.0.3"),
    {"https", [](const DeviceRecord& r) { return std::to_string(r.httpsEnabled); },
     [](DeviceRecord& r) { r.httpsEnabled = 0; }, [](DialogItems& items) { items.https = true; }, "1"},
    PortCase("http_port", &DeviceRecord::httpPort, ChangeField::HttpPort),
    PortCase("https_port", &DeviceRecord::httpsPort, ChangeField::HttpsPort),
};

// The dialog's items exactly as it shows the settings.
DialogItems AsShown(const CheckedSettings& shown)
{
    DialogItems items;
    items.mode = ShownMode(shown);
    for (std::size_t k = 0; k < BOX_FIELD_COUNT; ++k)
        items.texts[k] = ShownText(shown, static_cast<ChangeField>(k));
    items.https = ShownHttps(shown);
    return items;
}

class EachSetting : public testing::TestWithParam<SettingCase> {};

// Agree or differ, left or changed: a setting changed goes to all three; any other setting,
// this one left as shown among them, is each device's own.
TEST_P(EachSetting, ShownAndSent)
{
    const SettingCase& c = GetParam();
    for (const bool agree : {true, false}) {
        std::vector<DeviceRecord> records = {Device(0), Device(1), Device(2)};
        if (agree)
            for (DeviceRecord& r : records)
                c.makeCommon(r);
        const std::vector<const DeviceRecord*> devices = {&records[0], &records[1], &records[2]};
        const CheckedSettings shown = SettingsOf(devices);

        const DialogItems items = AsShown(shown);
        EXPECT_FALSE(AnyGiven(GivenByDialog(shown, items).given)) << (agree ? "agree" : "differ");

        for (const bool touched : {false, true}) {
            SCOPED_TRACE(std::string(agree ? "agree" : "differ") + (touched ? ", changed" : ", left as shown"));
            DialogItems edited = items;
            if (touched)
                c.change(edited);
            const DialogGiven given = GivenByDialog(shown, edited);
            const CheckedChange change = PlanForChecked(devices, given.given, given.typedStart, false);
            ASSERT_TRUE(change.refusals.empty())
                << std::string(change.refusals.front().message.begin(), change.refusals.front().message.end());
            ASSERT_EQ(change.requests.size(), 3u);
            for (std::size_t k = 0; k < 3; ++k) {
                const DeviceRecord& sent = change.requests[k].settings;
                EXPECT_EQ(c.read(sent), touched ? c.changed : c.read(records[k])) << "device " << k;
                // Every other setting is the device's own.
                for (const SettingCase& other : kSettings) {
                    if (std::string_view(other.name) != c.name) {
                        EXPECT_EQ(other.read(sent), other.read(records[k])) << other.name << " of device " << k;
                    }
                }
                EXPECT_EQ(Text(sent.userId), "installer");
                EXPECT_EQ(Text(sent.password), "pw");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EachSetting, testing::ValuesIn(kSettings),
                         [](const testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

// What the items show for devices that agree in some settings and differ in others.
TEST(CheckedSettings, ItemsShowTheOneValueOrNothing)
{
    DeviceRecord a = Device(0), b = Device(2);
    Put(b.netmask, "255.255.255.0");
    b.httpsPort = a.httpsPort;
    const CheckedSettings shown = SettingsOf({&a, &b});
    EXPECT_EQ(ShownText(shown, ChangeField::Netmask), u"255.255.255.0");
    EXPECT_EQ(ShownText(shown, ChangeField::HttpsPort), u"8443");
    EXPECT_EQ(ShownText(shown, ChangeField::Ip), u"");
    EXPECT_EQ(shown.texts[static_cast<std::size_t>(ChangeField::Dns2)], (std::vector<std::u16string>{u"8.8.4.0", u""}));
    EXPECT_EQ(ShownMode(shown), std::optional<uint8_t>(1));
    EXPECT_EQ(ShownHttps(shown), std::optional<bool>(true));

    const DeviceRecord c = Device(1);
    const CheckedSettings three = SettingsOf({&a, &b, &c});
    EXPECT_EQ(ShownMode(three), std::nullopt);
    EXPECT_EQ(ShownHttps(three), std::nullopt);
    EXPECT_EQ(three.httpsOn, 2u);
    EXPECT_EQ(three.httpsOff, 1u);
}

// The address: left alone, each device keeps its own, even when they agree (a fresh batch
// of devices all at one factory address); typed, every device gets it, or with Sequential
// the count from it; Sequential counts from the box whatever it shows.
TEST(CheckedSettings, TheAddressKeptTypedOrCounted)
{
    DeviceRecord records[3] = {Device(0), Device(1), Device(2)};
    for (DeviceRecord& r : records) {
        Put(r.ipAddress, "192.168.0.100");
        r.addressMode = 1;
    }
    const std::vector<const DeviceRecord*> devices = {&records[0], &records[1], &records[2]};
    const CheckedSettings shown = SettingsOf(devices);
    struct Case {
        const char* name;
        std::u16string box;
        bool sequential;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"left", u"192.168.0.100", false, {"192.168.0.100", "192.168.0.100", "192.168.0.100"}},
        {"left_sequential", u"192.168.0.100", true, {"192.168.0.100", "192.168.0.101", "192.168.0.102"}},
        {"typed", u"10.9.0.7", false, {"10.9.0.7", "10.9.0.7", "10.9.0.7"}},
        {"typed_sequential", u"10.9.0.7", true, {"10.9.0.7", "10.9.0.8", "10.9.0.9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogItems items = AsShown(shown);
        items.texts[0] = c.box;
        items.sequential = c.sequential;
        const DialogGiven given = GivenByDialog(shown, items);
        EXPECT_EQ(given.given.addressTexts[0].has_value(), std::string(c.name) != "left");
        const CheckedChange change = PlanForChecked(devices, given.given, given.typedStart, c.sequential);
        ASSERT_TRUE(change.refusals.empty());
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(Text(change.requests[k].settings.ipAddress), c.sent[k]) << k;
    }
}

// What the checks are told the change leaves: the settings not given, but the address
// fields of a device the change makes static, which take effect anew.
TEST(CheckedSettings, KeptFieldsAreThoseNotGiven)
{
    const DeviceRecord dhcp = Device(1), fixed = Device(0);
    GivenSettings given;
    given.addressTexts[static_cast<std::size_t>(ChangeField::Gateway)] = "10.9.0.1";
    given.portTexts[0] = "81";
    const FieldSet gatewayAndPort = FieldBit(ChangeField::Gateway) | FieldBit(ChangeField::HttpPort);
    const FieldSet all = (1u << BOX_FIELD_COUNT) - 1;
    EXPECT_EQ(KeptFields(fixed, given), all & ~gatewayAndPort);
    given.addressMode = 1;
    EXPECT_EQ(KeptFields(fixed, given), all & ~gatewayAndPort);   // static already
    EXPECT_EQ(KeptFields(dhcp, given), FieldBit(ChangeField::HttpsPort));
}

}   // namespace
