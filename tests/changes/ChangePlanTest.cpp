// Change plans as the two front ends build them: the window's one settings record for
// every checked device, and the command line's given settings over each device's own.

#include "ChangePlan.h"
#include "LocalText.h"
#include "RecordFields.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Devices that differ in every setting a plan may keep.
DeviceRecord Device(int index)
{
    // Every setting its own, so that a plan that takes one device's for another's shows.
    return SampleDevice("02:56:44:00:00:0" + std::to_string(index))
        .ShownAddress("10.9.0." + std::to_string(100 + index))
        .Netmask("255.255.255.0")
        .Gateway("10.9.0." + std::to_string(250 + index))
        .Dns1("10.9.0.53")
        .Dns2("10.8.0." + std::to_string(index))
        .Master("10.9.0." + std::to_string(10 + index))
        .Mode(index % 2)
        .Https(index == 2)
        .Ports(index == 2 ? 8080 : 80, 8440 + index);
}

const std::vector<DeviceRecord> kFound = {Device(1), Device(2), Device(3)};

std::vector<PlanLine> Macs(std::initializer_list<const char*> macs)
{
    std::vector<PlanLine> lines;
    for (const char* mac : macs)
        lines.push_back(PlanLine{0, mac, {}});
    return lines;
}

// Numbered addresses are the one thing the devices share: each keeps its own gateway,
// DNS, master, HTTPS setting and ports, and the login goes to all.
TEST(CommandLinePlan, SequentialKeepsEachDevicesOwnSettings)
{
    GivenSettings common;
    common.addressTexts[static_cast<std::size_t>(ChangeField::Dns1)] = "10.9.0.54";
    const ChangeBuild build = BuildChanges(Macs({"02:56:44:00:00:03", "02:56:44:00:00:01", "02:56:44:00:00:02"}),
                                           common, std::string("10.9.0.200"), kFound, Login{"u", "p"});
    ASSERT_TRUE(build.refusals.empty()) << build.refusals.front();
    ASSERT_EQ(build.requests.size(), 3u);
    const int order[] = {3, 1, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        DeviceRecord expected = Device(order[k]);
        Put(expected.ipAddress, "10.9.0." + std::to_string(200 + k));
        Put(expected.dns1, "10.9.0.54");
        Put(expected.userId, "u");
        Put(expected.password, "p");
        expected.addressMode = 1;
        EXPECT_EQ(std::memcmp(&build.requests[k].settings, &expected, sizeof expected), 0)
            << Text(build.requests[k].settings.gateway) << " " << build.requests[k].settings.httpPort;
        EXPECT_EQ(std::memcmp(&build.requests[k].device, &kFound[order[k] - 1], sizeof expected), 0);
    }
}

TEST(WindowPlan, OneSettingsRecordWithTheAddressOfEach)
{
    DeviceRecord settings = Device(1);
    Put(settings.gateway, "10.9.0.1");
    const std::vector<const DeviceRecord*> devices = {&kFound[1], &kFound[2]};
    for (const bool sequential : {false, true}) {
        SCOPED_TRACE(sequential);
        const ChangePlan plan = PlanFromSettings(devices, settings, 0x0A0900FA, sequential);
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_EQ(Text(plan[0].settings.ipAddress), "10.9.0.250");
        EXPECT_EQ(Text(plan[1].settings.ipAddress), sequential ? "10.9.0.251" : "10.9.0.250");
        for (const ChangeRequest& r : plan)
            EXPECT_EQ(Text(r.settings.gateway), "10.9.0.1");
        EXPECT_EQ(std::memcmp(&plan[1].device, &kFound[2], sizeof(DeviceRecord)), 0);
    }
}

TEST(ChangedSettings, NamesWhatTheRequestChangesAndNoLogin)
{
    ChangeRequest r{Device(2), Device(2)};
    Put(r.settings.netmask, "255.255.0.0");
    Put(r.settings.password, "secret");
    r.settings.httpsEnabled = 0;
    r.settings.addressMode = 1;
    std::vector<std::string> seen;
    for (const SettingChange& c : ChangedSettings(r))
        seen.push_back(c.name + " " + localtext::ToLocal8(c.before) + " -> " + localtext::ToLocal8(c.after));
    EXPECT_EQ(seen, (std::vector<std::string>{"mode dhcp -> static", "netmask 255.255.255.0 -> 255.255.0.0",
                                              "https on -> off"}));
}

}   // namespace
