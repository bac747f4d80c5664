// The chosen interface when the system's list is read again, and the entry and size the
// window remembers between runs.

#include "InterfaceChoice.h"
#include "MainWindowKit.h"
#include "TempDir.h"
#include "WindowMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

InterfaceList::AdapterSource Giving(std::vector<AdapterInfo>& adapters)
{
    return [&adapters] { return std::optional(adapters); };
}

struct RereadCase {
    const char* name;
    std::function<void(std::vector<AdapterInfo>&)> change;   // to the two adapters, eth1 chosen
    bool changed;
    int kept;   // where eth1 is now; -1: gone
};
void PrintTo(const RereadCase& c, std::ostream* os) { *os << c.name; }

class InterfaceChoiceReread : public testing::TestWithParam<RereadCase> {};

TEST_P(InterfaceChoiceReread, KeepsTheChosenEntryOnlyWhileItIsTheSame)
{
    const RereadCase& c = GetParam();
    std::vector<AdapterInfo> adapters = TwoAdapters();
    InterfaceList list;
    InterfaceChoice choice(list);
    choice.Enumerate(Giving(adapters));
    choice.Choose(1);
    ASSERT_EQ(std::u16string(choice.Chosen()->ipText), u"10.20.30.40");

    c.change(adapters);
    const InterfaceChoice::Reread reread = choice.EnumerateAgain(Giving(adapters));
    EXPECT_EQ(reread.changed, c.changed);
    EXPECT_EQ(reread.kept, c.kept);
    if (c.kept >= 0 || !c.changed) {
        ASSERT_NE(choice.Chosen(), nullptr);
        EXPECT_EQ(std::u16string(choice.Chosen()->ipText), u"10.20.30.40");   // the new record
    } else {
        EXPECT_EQ(choice.Chosen(), nullptr);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, InterfaceChoiceReread, testing::Values(
    RereadCase{"same_list", [](auto&) {}, false, 1},
    RereadCase{"another_entry_came_before_it", [](auto& a) {
        AdapterInfo third = a[0]; third.name = third.description = "eth2"; third.addresses = {{"172.16.0.5", "255.255.0.0"}};
        a.insert(a.begin(), third); }, true, 2},
    RereadCase{"another_entry_went", [](auto& a) { a.erase(a.begin()); }, true, 0},
    RereadCase{"its_address_changed", [](auto& a) { a[1].addresses = {{"10.20.30.41", "255.255.0.0"}}; }, true, -1},
    RereadCase{"its_gateway_changed", [](auto& a) { a[1].firstGateway = "0.0.0.0"; }, true, -1},
    RereadCase{"it_went", [](auto& a) { a.pop_back(); }, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(InterfaceChoice, AGatewaylessLinkIsSaid)
{
    std::vector<AdapterInfo> adapters = TwoAdapters();
    adapters[1].firstGateway = "0.0.0.0";
    InterfaceList list;
    InterfaceChoice choice(list);
    choice.Enumerate(Giving(adapters));
    EXPECT_FALSE(choice.ChosenWithoutGateway());   // nothing chosen
    choice.Choose(0);
    EXPECT_FALSE(choice.ChosenWithoutGateway());
    choice.Choose(1);
    EXPECT_TRUE(choice.ChosenWithoutGateway());
    choice.Choose(2);   // no such entry
    EXPECT_EQ(choice.Chosen(), nullptr);
    EXPECT_FALSE(choice.ChosenWithoutGateway());
}

TEST(WindowMemory, TheEntryAndSizeComeBackNextRun)
{
    TempDir dir;
    const std::string file = (dir.Path() / "window.conf").string();
    std::vector<AdapterInfo> adapters = TwoAdapters();
    InterfaceList list;
    InterfaceChoice choice(list);
    choice.Enumerate(Giving(adapters));
    WindowMemory::Remember(file, list.at(1), list.at(1)->ipText, {0, 0, 900, 700});

    // The same address on another adapter is second best to the same adapter.
    AdapterInfo moved = adapters[1];
    moved.name = moved.description = "wlan0";
    adapters.insert(adapters.begin(), moved);
    choice.Enumerate(Giving(adapters));
    WindowMemory memory;
    memory.Read(file);
    EXPECT_EQ(memory.Entry(list), 2);
    adapters.erase(adapters.begin() + 2);
    choice.Enumerate(Giving(adapters));
    EXPECT_EQ(memory.Entry(list), 0);
    adapters.erase(adapters.begin());
    choice.Enumerate(Giving(adapters));
    EXPECT_EQ(memory.Entry(list), -1);

    // The size: at least the least, at most the room (0: room unknown).
    const Rect least{0, 0, 800, 600};
    EXPECT_EQ(memory.OpeningSize(least, {0, 0, 1920, 1080}), (Rect{0, 0, 900, 700}));
    EXPECT_EQ(memory.OpeningSize(least, {0, 0, 850, 0}), (Rect{0, 0, 850, 700}));
    EXPECT_EQ(memory.OpeningSize({0, 0, 1000, 800}, {0, 0, 1920, 1080}), (Rect{0, 0, 1000, 800}));

    // Nothing remembered: the least; no file: nothing written.
    WindowMemory none;
    none.Read("");
    EXPECT_EQ(none.OpeningSize(least, {0, 0, 1920, 1080}), least);
    EXPECT_EQ(none.Entry(list), -1);
    WindowMemory::Remember("", list.at(0), list.at(0)->ipText, {0, 0, 1, 1});
}

}   // namespace
