// Change plans as the two front ends build them: what the window or the command line
// was given, over each device's own settings.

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

// The window's plan: each device its own settings but those given; the address given is
// the one of all, or the first of a count.
TEST(WindowPlan, EachDevicesOwnSettingsAndTheGivenOnes)
{
    GivenSettings given;
    given.addressTexts[static_cast<std::size_t>(ChangeField::Gateway)] = "10.9.0.1";
    given.addressTexts[0] = "10.9.0.250";
    const std::vector<const DeviceRecord*> devices = {&kFound[1], &kFound[2]};
    for (const bool sequential : {false, true}) {
        SCOPED_TRACE(sequential);
        const CheckedChange change = PlanForChecked(devices, given, "10.9.0.250", sequential);
        ASSERT_TRUE(change.refusals.empty());
        const ChangePlan& plan = change.requests;
        ASSERT_EQ(plan.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            DeviceRecord expected = *devices[k];
            Put(expected.gateway, "10.9.0.1");
            Put(expected.ipAddress, sequential && k == 1 ? "10.9.0.251" : "10.9.0.250");
            EXPECT_EQ(std::memcmp(&plan[k].settings, &expected, sizeof expected), 0) << k;
            EXPECT_EQ(std::memcmp(&plan[k].device, devices[k], sizeof(DeviceRecord)), 0) << k;
        }
    }
}

// What was given is judged once for all devices, each refusal said once; the start
// address leaves room for every device, also when it is not counted.
TEST(WindowPlan, RefusalsOfWhatWasGivenOnce)
{
    GivenSettings given;
    given.portTexts[0] = "70000";
    given.addressTexts[0] = "10.9.0.253";
    const std::vector<const DeviceRecord*> devices = {&kFound[0], &kFound[1], &kFound[2]};
    const CheckedChange change = PlanForChecked(devices, given, "10.9.0.253", false);
    ASSERT_EQ(change.refusals.size(), 2u);
    EXPECT_EQ(change.refusals[0].field, ChangeField::HttpPort);
    EXPECT_EQ(change.refusals[1].field, std::nullopt);   // 253 + 3 devices
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(change.requests[k].settings.httpPort, devices[k]->httpPort) << k;
}

// A device at .254 keeps its address: no start address is judged when none is given.
TEST(CommandLinePlan, AnAddressKeptIsNoStartAddress)
{
    DeviceRecord high = Device(1);
    Put(high.ipAddress, "10.9.0.254");
    high.addressMode = 1;
    PlanLine line{0, "02:56:44:00:00:01", {}};
    line.given.addressTexts[static_cast<std::size_t>(ChangeField::Gateway)] = "10.9.0.1";
    const ChangeBuild build = BuildChanges({line}, {}, std::nullopt, {high}, Login{"u", "p"});
    ASSERT_TRUE(build.refusals.empty()) << build.refusals.front();
    EXPECT_EQ(Text(build.requests[0].settings.ipAddress), "10.9.0.254");
    EXPECT_EQ(build.keptFields, std::vector<FieldSet>{KeptFields(high, line.given)});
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
