// The one change run both front ends share, on an engine that only records: each request
// has one outcome per step, in the order things happen, and each outcome that ends a step
// is in the change log the moment it is handed out.

#include "ChangeRun.h"

#include "CDiscoveryKolvane.h"
#include "LocalText.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Kind = RunOutcome::Kind;
using Clock = ChangeRun::Clock;

// Queues what it is given, but for the MACs it is told to refuse; cancels as many as it
// is told; counts the requests that left as the test says.
class QueueEngine : public CDiscoveryKolvane {
public:
    int SetNetwork(const DeviceRecord& device, const DeviceRecord&) override
    {
        return refused.contains(Mac(device)) ? 0 : 1;
    }
    int CancelChangeRequests() override { return cancels; }
    uint64_t ChangeRequestsLeft(const DeviceRecord& device) override
    {
        const auto found = left.find(Mac(device));
        return found == left.end() ? 0 : found->second;
    }
    static std::string Mac(const DeviceRecord& record)
    {
        return std::string(localtext::ReadField(record.mac, sizeof record.mac));
    }

    std::map<std::string, bool> refused;
    std::map<std::string, uint64_t> left;
    int cancels = 0;
};

DeviceRecord Device(const std::string& mac)
{
    DeviceRecord record;
    ClearRecord(record);
    localtext::WriteField(record.mac, sizeof record.mac, mac);
    localtext::WriteField(record.ipAddress, sizeof record.ipAddress, "10.9.0.50");
    localtext::WriteField(record.userId, sizeof record.userId, "installer");
    localtext::WriteField(record.password, sizeof record.password, "secret-pw");
    return record;
}

DeviceRecord Reply(const std::string& mac, int32_t result)
{
    DeviceRecord record = Device(mac);
    record.changeResult = result;
    return record;
}

struct Seen {
    Kind kind;
    int row;
    std::u16string whole;
    std::size_t logLinesThen;   // the change log's lines when it was handed out
};

class ChangeRunTest : public testing::Test {
protected:
    ChangeRunTest()
    {
        run.SetListener([this](const RunOutcome& outcome) {
            seen.push_back({outcome.kind, outcome.row, outcome.whole, LogLines().size()});
        });
    }

    // Devices A, B and C for rows 5, 7 and 9.
    void Start(const std::vector<std::string>& macs = {"02:00:00:00:00:0A", "02:00:00:00:00:0B", "02:00:00:00:00:0C"})
    {
        ChangePlan plan;
        for (const std::string& mac : macs)
            plan.push_back({Device(mac), Device(mac)});
        std::vector<int> rows;
        for (std::size_t k = 0; k < macs.size(); ++k)
            rows.push_back(5 + 2 * static_cast<int>(k));
        run.Start(engine, plan, rows, u"10.9.0.1");
    }
    // The lines of the log after its heading.
    std::vector<std::string> LogLines() const
    {
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }
    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> kinds;
        for (const Seen& s : seen)
            kinds.push_back(s.kind);
        return kinds;
    }

    TempDir dir;
    std::string log = (dir.Path() / "changes.csv").string();
    QueueEngine engine;
    ChangeRun run{std::chrono::seconds(10), log};
    std::vector<Seen> seen;
};

TEST_F(ChangeRunTest, EachStepOnceAndRecordedAsItHappens)
{
    engine.refused["02:00:00:00:00:0C"] = true;   // the socket layer's queue would not take it
    Start();
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Queued, Kind::Queued, Kind::NotSent}));
    EXPECT_EQ(seen.back().row, 9);
    EXPECT_EQ(run.Total(), 2u);

    run.Sent(1);
    engine.left["02:00:00:00:00:0A"] = 1;
    run.Reply(engine, Reply("02:00:00:00:00:0A", 0));
    run.Reply(engine, Reply("02:00:00:00:00:0A", 3));   // a second reply says nothing more
    run.Reply(engine, Reply("02:00:00:00:00:0F", 0));   // nobody's
    run.Sent(-13);
    EXPECT_EQ(Kinds(),
              (std::vector<Kind>{Kind::Queued, Kind::Queued, Kind::NotSent, Kind::Sent, Kind::Replied, Kind::NotSent}));
    EXPECT_EQ(seen[4].row, 5);
    EXPECT_EQ(seen[4].whole, u"Network setup successful");
    EXPECT_EQ(seen[5].row, 7);
    EXPECT_NE(seen[5].whole.find(u"(13)"), std::u16string::npos);
    EXPECT_TRUE(run.Settled());

    // Each ending step was in the log before anyone heard of it; the steps on the way
    // (queued, sent) are not recorded.
    EXPECT_EQ(seen[2].logLinesThen, 1u);
    EXPECT_EQ(seen[4].logLinesThen, 2u);
    EXPECT_EQ(seen[5].logLinesThen, 3u);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("02:00:00:00:00:0C"), std::string::npos);
    EXPECT_NE(lines[1].find("Network setup successful"), std::string::npos);
    EXPECT_NE(lines[2].find("Not sent: "), std::string::npos);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(",10.9.0.1,"), std::string::npos) << line;
        EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;
    }
    const RunCounts counts = run.Counts();
    EXPECT_EQ(counts.successful, 1u);
    EXPECT_EQ(counts.notSent, 2u);

    // Sent again: the two that did not get through, as planned, with the login given now
    // (the run kept none).
    ASSERT_EQ(run.Unfinished(), (std::vector<int>{7, 9}));
    EXPECT_EQ(run.Planned(7)->settings.password[0], '\0');
    const ChangePlan again = run.PlanAgain(run.Unfinished(), {"installer", "typed-now"});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(QueueEngine::Mac(again[1].device), "02:00:00:00:00:0C");
    EXPECT_STREQ(again[1].settings.ipAddress, "10.9.0.50");
    EXPECT_STREQ(again[1].settings.password, "typed-now");
}

TEST_F(ChangeRunTest, NoReplyThenALateOneThatStands)
{
    Start({"02:00:00:00:00:0A"});
    const auto left = Clock::now();
    run.Sent(1, left);
    EXPECT_TRUE(run.Watching());
    EXPECT_FALSE(run.TakeProbeDue());
    run.Tick(left + std::chrono::seconds(9));
    run.Tick(left + std::chrono::seconds(10));
    run.Tick(left + std::chrono::seconds(11));   // said once
    EXPECT_TRUE(run.TakeProbeDue());
    EXPECT_FALSE(run.TakeProbeDue());
    engine.left["02:00:00:00:00:0A"] = 1;
    run.Reply(engine, Reply("02:00:00:00:00:0A", 2));
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Queued, Kind::Sent, Kind::NoReply, Kind::LateReply}));
    EXPECT_EQ(seen[3].whole, u"Failed to set network");
    EXPECT_EQ(LogLines().size(), 2u);   // "No reply", then the reply
    EXPECT_EQ(run.Counts().failed, 1u);
}

// A reply that comes while the request still waits its turn answers something else; the
// request's own reply still counts once it has left.
TEST_F(ChangeRunTest, AReplyBeforeTheRequestLeftCountsForNothing)
{
    Start({"02:00:00:00:00:0A"});
    run.Reply(engine, Reply("02:00:00:00:00:0A", 0));
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Queued}));
    run.Sent(1);
    engine.left["02:00:00:00:00:0A"] = 1;
    run.Reply(engine, Reply("02:00:00:00:00:0A", 0));
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Queued, Kind::Sent, Kind::Replied}));
}

struct EndCase {
    const char* name;
    bool interrupt;                     // else the user's Stop
    std::vector<std::u16string> ends;   // what rows 7, 9 and then 5 (the one out) come to
    bool stillAwaits;                   // the request that is out still takes its reply
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndsEarly : public ChangeRunTest, public testing::WithParamInterface<EndCase> {};

// Row 5's request is out, 7 and 9 wait their turn when the run is stopped or cut short.
TEST_P(EndsEarly, EveryRequestHasItsOutcome)
{
    const EndCase& c = GetParam();
    Start();
    run.Sent(1);
    engine.cancels = 2;
    seen.clear();
    if (c.interrupt)
        run.Interrupt(&engine);
    else
        run.Stop(&engine);
    std::vector<std::u16string> ends;
    for (const Seen& s : seen)
        ends.push_back(s.whole);
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(LogLines().size(), c.ends.size());
    EXPECT_FALSE(run.Sending());

    seen.clear();
    run.Sent(1);   // a late notice finds nothing queued
    engine.left["02:00:00:00:00:0A"] = 1;
    run.Reply(engine, Reply("02:00:00:00:00:0A", 0));
    EXPECT_EQ(seen.size(), c.stillAwaits ? 1u : 0u);
    if (c.interrupt) {
        const RunCounts counts = run.Counts();
        EXPECT_EQ(counts.noReply, 1u);
        EXPECT_EQ(counts.notSent, 2u);
        EXPECT_EQ(counts.pending, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndsEarly,
    testing::Values(
        EndCase{"stop", false, {u"Not sent: stopped before its turn", u"Not sent: stopped before its turn"}, true},
        EndCase{"interrupt",
                true,
                {u"Not sent: interrupted", u"Not sent: interrupted", u"No reply: stopped waiting"},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// A table emptied and filled again gives its keys to other devices: a reply to the
// device a row had before is not the new device's.
TEST_F(ChangeRunTest, ARowGivenToAnotherDeviceTakesOnlyItsReply)
{
    Start({"02:00:00:00:00:0A"});
    run.Interrupt(&engine);
    ChangePlan plan{{Device("02:00:00:00:00:0B"), Device("02:00:00:00:00:0B")}};
    run.Start(engine, plan, {5}, u"10.9.0.1");
    run.Sent(1);
    engine.left["02:00:00:00:00:0A"] = 1;
    engine.left["02:00:00:00:00:0B"] = 1;
    seen.clear();
    run.Reply(engine, Reply("02:00:00:00:00:0A", 0));
    EXPECT_TRUE(seen.empty());
    run.Reply(engine, Reply("02:00:00:00:00:0B", 0));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, Kind::Replied);
}

}   // namespace
