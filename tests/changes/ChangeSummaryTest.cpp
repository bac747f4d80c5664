// The change's summary, one sentence per setting, as the window asks with it and
// vantrel-cli --dry-run prints it (in English here, as vantrel-cli asks for).

#include "ChangeSummary.h"
#include "Language.h"
#include "RecordFields.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Sentences = std::vector<std::u16string>;

DeviceRecord Device(int k)
{
    return SampleDevice("02:56:44:00:01:" + std::to_string(10 + k))
        .Address("10.9.0." + std::to_string(100 + k))
        .OnTheTestLan()
        .Dns2(k % 2 ? "8.8.8.8" : "")
        .Https(k % 3 == 0);
}

// `n` devices, each request its own settings with `edit` made to them.
ChangePlan Plan(int n, const std::function<void(int, DeviceRecord&)>& edit)
{
    ChangePlan plan;
    for (int k = 0; k < n; ++k) {
        ChangeRequest& r = plan.emplace_back(ChangeRequest{Device(k), Device(k)});
        edit(k, r.settings);
    }
    return plan;
}

class Summary : public testing::Test {
protected:
    void SetUp() override { SetLanguage(Language::English); }
};

TEST_F(Summary, OneSentencePerSettingChanged)
{
    struct Case {
        const char* name;
        int devices;
        std::function<void(int, DeviceRecord&)> edit;
        Sentences expected;
    };
    const Case cases[] = {
        {"nothing", 6, [](int, DeviceRecord&) {}, {}},
        // 2 of 6 are on (k = 0, 3): the other 4 change.
        {"one_value_for_all",
         6,
         [](int, DeviceRecord& r) { r.httpsEnabled = 1; },
         {u"HTTPS: on for all 6 (4 now off)"}},
        {"one_device",
         1,
         [](int, DeviceRecord& r) { Put(r.gateway, "10.9.0.1"); },
         {u"Gateway: 10.9.0.1 (now 10.9.0.254)"}},
        // DNS 2 set to empty on all: 3 change, from one value.
        {"emptied", 6, [](int, DeviceRecord& r) { Put(r.dns2, ""); }, {u"DNS 2: (none) for all 6 (3 now 8.8.8.8)"}},
        // The count from a start address, and the mode of one of them.
        {"sequential",
         3,
         [](int k, DeviceRecord& r) {
             Put(r.ipAddress, "10.9.0." + std::to_string(200 + k));
             r.addressMode = k == 1 ? 0 : 1;
         },
         {u"Mode: DHCP for 1 of 3 (1 now static)",
          u"IP Address: 3 values, 10.9.0.200 to 10.9.0.202, for all 3 (3 change)"}},
        // A plan's cells for some of its lines: the others keep theirs.
        {"some",
         4,
         [](int k, DeviceRecord& r) { r.httpPort = k < 2 ? 8080 : r.httpPort; },
         {u"Http Port: 8080 for 2 of 4 (2 now 80)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangeSummary(Plan(c.devices, c.edit)), c.expected);
    }
}

// A device's own text reaches the sentence harmless: no terminal control.
TEST_F(Summary, DeviceTextsAreNeutralised)
{
    ChangePlan plan = Plan(1, [](int, DeviceRecord& r) { Put(r.masterAddress, "10.9.0.2"); });
    Put(plan[0].device.masterAddress, "x\x1b]0;t\x07");
    const Sentences s = ChangeSummary(plan);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], u"Master address: 10.9.0.2 (now x\uFFFD]0;t\uFFFD)");
}

TEST_F(Summary, KoreanWordsInTheKoreanWindow)
{
    SetLanguage(Language::Korean);
    EXPECT_EQ(ChangeSummary(Plan(6, [](int, DeviceRecord& r) { r.httpsEnabled = 1; })),
              Sentences{u"HTTPS: 6대 모두에 켬 (4대는 지금 끔)"});
    SetLanguage(Language::English);
}

}   // namespace
