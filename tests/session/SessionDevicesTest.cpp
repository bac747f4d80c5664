// The session's device model and change run together: the typed login goes into the
// records a change goes to, and a retry goes only to the devices the model still holds at
// their rows, from the Network command only when the checked rows are all among them.
// And the channel it keeps for an engine outlives that engine.

#include "ChangePlan.h"
#include "FakeEngine.h"
#include "LocalText.h"
#include "SampleDevice.h"
#include "Session.h"
#include "TableColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A notice target that takes nothing: these tests hand the session no notices.
class NoNotices : public CNotifyWindow {
public:
    void Post(uint32_t, uintptr_t, intptr_t) override {}
    bool Send(uint32_t, uintptr_t, intptr_t, std::stop_token) override { return false; }
    bool Exists() const override { return true; }
};

std::string Field(const char* field, std::size_t size) { return std::string(localtext::ReadField(field, size)); }

const std::string A = "02:59:00:00:00:0A", B = "02:59:00:00:00:0B", C = "02:59:00:00:00:0C", D = "02:59:00:00:00:0D";

class SessionDevices : public testing::Test {
protected:
    SessionDevices()
    {
        session.settings.changeLogFile.clear();
        session.engineFactory = [this](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
        session.StartEngine(u"192.168.0.10", u"255.255.255.0", u"02:56:54:00:00:01", notices);
        for (const std::string& mac : {A, B, C})
            session.Devices().Hear(SampleDevice(mac));
    }
    EngineLog log;
    NoNotices notices;
    Session session;
};

TEST_F(SessionDevices, TheLoginGoesIntoTheCheckedShownDevicesOnly)
{
    DeviceModel& devices = session.Devices();
    EXPECT_FALSE(session.GiveLoginToChecked({"admin", "secret"}));   // none checked
    devices.SetChecked(0, true);
    devices.SetChecked(2, true);
    devices.SetFilter(u"0A");   // C is checked but not shown: a change leaves it alone
    EXPECT_TRUE(session.GiveLoginToChecked({"admin", "secret"}));
    EXPECT_EQ(Field(devices.Record(0).userId, sizeof devices.Record(0).userId), "admin");
    EXPECT_EQ(Field(devices.Record(0).password, sizeof devices.Record(0).password), "secret");
    for (int device : {1, 2}) {
        EXPECT_EQ(Field(devices.Record(device).userId, sizeof devices.Record(device).userId), "") << device;
        EXPECT_EQ(Field(devices.Record(device).password, sizeof devices.Record(device).password), "") << device;
    }

    // Once nothing waits to be sent, the records' copies are wiped.
    session.ForgetLoginWhenSent();
    EXPECT_EQ(Field(devices.Record(0).password, sizeof devices.Record(0).password), "");
}

TEST_F(SessionDevices, ARetryGoesToTheUnfinishedRowsTheModelStillHolds)
{
    DeviceModel& devices = session.Devices();
    const ChangePlan plan{{devices.Record(0), devices.Record(0)}, {devices.Record(2), devices.Record(2)}};
    ASSERT_TRUE(session.SendPlan(plan, {0, 2}));
    session.InterruptChange();   // neither answered
    EXPECT_EQ(session.RowsToRetry(), (std::vector<int>{0, 2}));

    // Emptied and heard again: row 0 is another device now, row 2 is gone.
    devices.Clear();
    devices.Hear(SampleDevice(D));
    EXPECT_EQ(session.RowsToRetry(), std::vector<int>{});
    devices.Clear();
    for (const std::string& mac : {A, B, C})
        devices.Hear(SampleDevice(mac));
    EXPECT_EQ(session.RowsToRetry(), (std::vector<int>{0, 2}));
}

// The Network command offers the last change again only when every device it would go
// to now (checked and let through by the filter) is one that change did not get through to.
TEST_F(SessionDevices, TheLastChangeAgainFitsOnlyCheckedRowsItDidNotReach)
{
    DeviceModel& devices = session.Devices();
    const auto checkOnly = [&](const std::vector<int>& rows) {
        for (int device = 0; device < devices.Count(); ++device)
            devices.SetChecked(device, std::find(rows.begin(), rows.end(), device) != rows.end());
    };
    checkOnly({0});
    EXPECT_EQ(session.CheckedRowsToRetry(), std::vector<int>{}) << "no change yet";

    const ChangePlan plan{{devices.Record(0), devices.Record(0)}, {devices.Record(2), devices.Record(2)}};
    ASSERT_TRUE(session.SendPlan(plan, {0, 2}));
    EXPECT_EQ(session.CheckedRowsToRetry(), std::vector<int>{}) << "still being sent";
    session.InterruptChange();   // neither got through

    struct Case {
        const char* name;
        std::vector<int> checked;
        std::u16string filter;
        std::vector<int> fits;
    };
    const Case cases[] = {
        {"all it did not reach", {0, 2}, u"", {0, 2}},
        {"some of them", {2}, u"", {2}},
        {"one beyond them", {0, 1}, u"", {}},
        {"nothing checked", {}, u"", {}},
        {"one beyond, hidden by the filter", {0, 1}, u"0A", {0}},
        {"all it did not reach, hidden by the filter", {0, 2}, u"0B", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkOnly(c.checked);
        devices.SetFilter(c.filter);
        EXPECT_EQ(session.CheckedRowsToRetry(), c.fits);
    }

    // Shown in an order other than the devices' own.
    devices.SetFilter(u"");
    checkOnly({0, 2});
    devices.SetSort({COL_MAC, true});
    EXPECT_EQ(session.CheckedRowsToRetry(), (std::vector<int>{0, 2}));
}

// A channel that tells whether its engine had stopped when it went.
class WatchedChannel : public NoNotices {
public:
    WatchedChannel(const EngineLog& log, int& stopsWhenGone) : log_(log), stopsWhenGone_(stopsWhenGone) {}
    ~WatchedChannel() override { stopsWhenGone_ = log_.stopped; }

private:
    const EngineLog& log_;
    int& stopsWhenGone_;
};

TEST_F(SessionDevices, AKeptChannelGoesOnlyOnceItsEngineHasStopped)
{
    int stopsWhenGone = -1;
    const int stoppedBefore = log.stopped;
    session.StartEngine(u"10.20.30.40", u"255.255.0.0", u"02:56:54:00:00:02",
                        std::make_unique<WatchedChannel>(log, stopsWhenGone));
    EXPECT_EQ(log.stopped, stoppedBefore + 1);   // the first engine
    ASSERT_NE(session.Notices(), nullptr);

    // Another engine on another channel: the first channel goes after its engine stopped.
    int secondGone = -1;
    session.StartEngine(u"10.20.30.40", u"255.255.0.0", u"02:56:54:00:00:02",
                        std::make_unique<WatchedChannel>(log, secondGone));
    EXPECT_EQ(stopsWhenGone, stoppedBefore + 2);
    session.StopEngine();
    EXPECT_EQ(secondGone, stoppedBefore + 3);
    EXPECT_EQ(session.Notices(), nullptr);
}

}   // namespace
