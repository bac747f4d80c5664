// The Network dialog on a device table, in the recording window layer, with an engine
// that records what it is asked to send: filling, settings the checked devices differ in,
// the mode and HTTPS toggles, when Sequential is offered, and what Apply asks, sends or
// refuses.

#include "CDialogSetNetwork.h"
#include "ChangeRun.h"
#include "ColumnTable.h"
#include "DeviceModel.h"
#include "FakeEngine.h"
#include "FakeWindowLayer.h"
#include "FieldText.h"
#include "LocalText.h"
#include "RecordFields.h"
#include "Protocol.h"
#include "Resource.h"
#include "StringIds.h"
#include "Strings.h"
#include "SampleDevice.h"
#include "Utf8.h"
#include "Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u16string>;

std::u16string U16(std::string_view utf8)
{
    std::u16string out;
    localtext::FromLocal8(utf8, out);
    return out;
}

DeviceRecord MakeRecord(int index, int mode)
{
    return SampleDevice("00:11:22:33:44:" + std::to_string(10 + index))
        .Address("10.0.0." + std::to_string(20 + index))
        .Login("admin", "pw%" + std::to_string(index))
        .Netmask("255.255.255.0")
        .Gateway("10.0.0.254")
        .Dns1("10.0.0.53")
        .Dns2("8.8.4.4")
        .Master("10.0.0.2")
        .Version("2.1.0")
        .Mode(mode)
        .Ports(80, 443)
        .Product(2, 1, 0)
        .ProbeTarget(1);
}

// Every field, so that a failed comparison shows where two records differ.
std::string Describe(const DeviceRecord& r)
{
    std::ostringstream out;
    out << "mac=" << Text(r.mac) << " result=" << r.changeResult << " shown=" << int(r.shown)
        << " current=" << Text(r.currentIp) << " user=" << Text(r.userId) << " password=" << Text(r.password)
        << " ip=" << Text(r.ipAddress) << " version=" << Text(r.version) << " master=" << Text(r.masterAddress)
        << " mask=" << Text(r.netmask) << " gw=" << Text(r.gateway) << " dns1=" << Text(r.dns1)
        << " dns2=" << Text(r.dns2) << " https=" << int(r.httpsEnabled) << " http=" << r.httpPort
        << " httpsPort=" << r.httpsPort << " kind=" << int(r.productKind) << " model=" << int(r.model)
        << " mode=" << int(r.addressMode) << " licensed=" << int(r.licensed) << " type=" << r.typeNumber
        << " target=" << int(r.probeTarget);
    return out.str();
}

std::string U8(std::u16string_view text) { return utf8::FromUtf16(text); }

bool Contains(const std::vector<int>& rows, int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

class DialogSetNetwork : public testing::Test {
protected:
    DialogSetNetwork() { SetLanguage(Language::English); }
    ~DialogSetNetwork() override
    {
        if (w)
            system.Destroy(*w);
        SetLanguage(Language::Korean);
    }

    // A table of `rows` devices with `checked` ticked; the first checked one is in `firstMode`.
    void MakeTable(int rows, const std::vector<int>& checked, int firstMode = 1)
    {
        for (int i = 0; i < rows; ++i) {
            const bool isFirstChecked = !checked.empty() && i == checked.front();
            const int device = devices.Hear(MakeRecord(i, isFirstChecked ? firstMode : 1)).device;
            records.push_back(&devices.Record(device));
            devices.SetResult(device, u"earlier");
            devices.SetChecked(device, Contains(checked, i));
        }
    }
    // The dialog on the table and the recording engine, opened as the main window does:
    // its plan goes to a change run on the engine, when there is one.
    FakeWindow& OpenDialog(bool withEngine = true)
    {
        dialog.devices = &devices;
        dialog.planSent = [this, withEngine](const ChangePlan& plan, const std::vector<int>& rows,
                                             const std::vector<int>&) {
            if (withEngine)
                run.Start(engine, plan, rows, u"192.168.0.10");
        };
        w = &system.Open(dialog, IDD_NETWORK);
        return *w;
    }
    Texts ResultColumn() const
    {
        Texts texts;
        for (int device = 0; device < devices.Count(); ++device)
            texts.push_back(devices.Row(device).cells[COL_RESULT]);
        return texts;
    }
    Texts Boxes() const
    {
        Texts texts;
        for (const BoxShown& box : system.boxes)
            texts.push_back(box.text);
        return texts;
    }

    FakeWindowSystem system;
    DeviceModel devices{FillRecordCells, 100};
    std::vector<DeviceRecord*> records;   // the table's, by row
    EngineLog log;
    FakeEngine engine{log, nullptr, &system};
    ChangeRun run{std::chrono::seconds(10), ""};
    CDialogSetNetwork dialog{system};
    FakeWindow* w = nullptr;
};

struct SequentialCase {
    const char* name;
    int rows;
    std::vector<int> checked;
    int firstMode;
    bool visible, enabled;
};
void PrintTo(const SequentialCase& c, std::ostream* os) { *os << c.name; }

class SequentialOffered : public DialogSetNetwork, public testing::WithParamInterface<SequentialCase> {};

TEST_P(SequentialOffered, FromTwoCheckedRows)
{
    const SequentialCase& c = GetParam();
    MakeTable(c.rows, c.checked, c.firstMode);
    OpenDialog();
    EXPECT_EQ(w->IsDlgItemVisible(IDC_NET_SEQUENTIAL), c.visible);
    EXPECT_EQ(w->IsDlgItemEnabled(IDC_NET_SEQUENTIAL), c.enabled);
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_SEQUENTIAL));
    // One checked row's address; several rows' differ, and none is shown.
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_IP),
              c.checked.size() == 1 ? U16(Text(records[c.checked.front()]->ipAddress)) : u"");
}

INSTANTIATE_TEST_SUITE_P(Table, SequentialOffered,
                         testing::Values(SequentialCase{"none_checked", 3, {}, 1, false, true},
                                         SequentialCase{"one_of_three", 3, {1}, 1, false, true},
                                         SequentialCase{"two_static", 3, {0, 2}, 1, true, true},
                                         SequentialCase{"two_first_in_DHCP", 3, {1, 2}, 0, true, false},
                                         // Modes that differ: Sequential waits for Static.
                                         SequentialCase{"two_first_in_mode_2", 2, {0, 1}, 2, true, false}));

struct FillCase {
    const char* name;
    int mode;
    bool https, staticChecked, dhcpChecked, addressBoxesEnabled;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillsFromFirstChecked : public DialogSetNetwork, public testing::WithParamInterface<FillCase> {};

TEST_P(FillsFromFirstChecked, Record)
{
    const FillCase& c = GetParam();
    MakeTable(2, {1}, c.mode);
    DeviceRecord& first = *records[1];
    first.httpsEnabled = c.https ? 1 : 0;
    first.httpPort = 8080;
    first.httpsPort = 65535;
    Put(first.masterAddress, localtext::ToLocal8(u"마스터"));   // Korean text, shown as UTF-16
    OpenDialog();

    EXPECT_EQ(w->IsDlgButtonChecked(IDC_NET_STATIC), c.staticChecked);
    EXPECT_EQ(w->IsDlgButtonChecked(IDC_NET_DHCP), c.dhcpChecked);
    for (int id : {IDC_NET_IP, IDC_NET_NETMASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2})
        EXPECT_EQ(w->IsDlgItemEnabled(id), c.addressBoxesEnabled) << "item " << id;
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_MASTER));
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_IP), u"10.0.0.21");
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_NETMASK), u"255.255.255.0");
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_GATEWAY), u"10.0.0.254");
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_DNS1), u"10.0.0.53");
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_DNS2), u"8.8.4.4");
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_MASTER), u"마스터");
    EXPECT_EQ(w->IsDlgButtonChecked(IDC_NET_HTTPS), c.https);
    EXPECT_EQ(w->IsDlgItemEnabled(IDC_NET_HTTP_PORT), !c.https);
    EXPECT_EQ(w->IsDlgItemEnabled(IDC_NET_HTTPS_PORT), c.https);
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_HTTP_PORT), u"8080");
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_HTTPS_PORT), u"65535");
    for (int id : {IDC_NET_IP, IDC_NET_DNS2, IDC_NET_HTTP_PORT})
        EXPECT_EQ(w->GetDlgItemCueText(id), u"") << "item " << id;
    EXPECT_FALSE(w->IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
}

INSTANTIATE_TEST_SUITE_P(Table, FillsFromFirstChecked,
                         testing::Values(FillCase{"static_http", 1, false, true, false, true},
                                         FillCase{"DHCP_https", 0, true, false, true, false},
                                         FillCase{"mode_2", 2, false, false, false, false}));

TEST_F(DialogSetNetwork, TogglesModeAndHttps)
{
    MakeTable(2, {0, 1}, 1);
    OpenDialog();
    w->Click(IDC_NET_SEQUENTIAL);
    EXPECT_TRUE(w->IsDlgButtonChecked(IDC_NET_SEQUENTIAL));
    w->TypeText(IDC_NET_IP, u"10.1.2.3");

    w->Click(IDC_NET_DHCP);
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_SEQUENTIAL));
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_SEQUENTIAL));
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_IP));
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_STATIC));
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_IP), u"10.1.2.3");   // kept while disabled

    w->Click(IDC_NET_STATIC);
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_SEQUENTIAL));
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_SEQUENTIAL));   // enabled again, still unchecked
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_DNS2));
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_DHCP));

    w->TypeText(IDC_NET_HTTP_PORT, u"81");
    w->TypeText(IDC_NET_HTTPS_PORT, u"444");
    w->Click(IDC_NET_HTTPS);
    EXPECT_TRUE(w->IsDlgButtonChecked(IDC_NET_HTTPS));
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_HTTP_PORT));
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_HTTPS_PORT));
    w->Click(IDC_NET_HTTPS);
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_HTTPS));
    EXPECT_FALSE(w->IsDlgButtonPartlyChecked(IDC_NET_HTTPS));   // the devices agreed: two states
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_HTTP_PORT));
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_HTTPS_PORT));
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_HTTP_PORT), u"81");
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_HTTPS_PORT), u"444");
    EXPECT_TRUE(log.setNetwork.empty());
    EXPECT_FALSE(w->Ended());
}

struct ApplyCase {
    const char* name;
    int rows;
    std::vector<int> checked;
    int firstMode;
    bool tickSequential;   // before the mode button below is clicked
    const char* click;     // "static", "dhcp" or "" for neither
    std::u16string ip;
    bool refused;
    std::vector<std::string> sent;   // one address per checked row, in table order
    int sentMode;
    std::u16string warning = {};      // asked with the change's summary before sending
    std::u16string alsoListed = {};   // refused: the warnings the refusal's box lists too
};
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplySends : public DialogSetNetwork, public testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplySends, OneRequestPerCheckedRowOrRefuses)
{
    const ApplyCase& c = GetParam();
    MakeTable(c.rows, c.checked, c.firstMode);
    OpenDialog();
    if (c.tickSequential)
        w->Click(IDC_NET_SEQUENTIAL);
    if (std::string_view(c.click) == "static")
        w->Click(IDC_NET_STATIC);
    if (std::string_view(c.click) == "dhcp")
        w->Click(IDC_NET_DHCP);
    w->TypeText(IDC_NET_IP, c.ip);
    // The table's addresses lie in several subnets: without a gateway none is outside its own.
    w->TypeText(IDC_NET_GATEWAY, u"");
    w->answerYes = true;
    const Texts resultsBefore = ResultColumn();

    w->Click(IDC_NET_APPLY);

    if (c.refused) {
        EXPECT_TRUE(w->questions.empty());
        EXPECT_EQ(Boxes(), Texts{u"Please Check IP Address, Max IP Number Is 254" + c.alsoListed});
        EXPECT_FALSE(w->Ended());
        EXPECT_TRUE(log.setNetwork.empty());
        EXPECT_EQ(ResultColumn(), resultsBefore);
        return;
    }
    EXPECT_TRUE(system.boxes.empty());
    ASSERT_EQ(w->questions.size(), 1u);
    const std::u16string& question = w->questions.front().text;
    EXPECT_NE(question.find(u"IP Address: "), std::u16string::npos) << U8(question);
    if (c.warning.empty())
        EXPECT_TRUE(question.ends_with(u"\n\nSend the settings?")) << U8(question);
    else
        EXPECT_TRUE(question.ends_with(u"\n\n" + c.warning + u"\n\nSend the settings anyway?")) << U8(question);
    EXPECT_TRUE(w->Ended());
    EXPECT_EQ(w->Result(), IDOK);
    ASSERT_EQ(log.setNetwork.size(), c.sent.size());
    for (std::size_t k = 0; k < c.sent.size(); ++k) {
        SCOPED_TRACE(k);
        const SetNetworkCall& call = log.setNetwork[k];
        EXPECT_EQ(Text(call.device.mac), Text(records[c.checked[k]]->mac));
        EXPECT_EQ(Text(call.settings.ipAddress), c.sent[k]);
        EXPECT_EQ(call.settings.addressMode, c.sentMode);
        EXPECT_TRUE(call.busyCursor);
    }
    EXPECT_EQ(system.waitCursorDepth, 0);
    for (int i = 0; i < c.rows; ++i)
        EXPECT_EQ(ResultColumn()[static_cast<std::size_t>(i)], Contains(c.checked, i) ? u"Sending..." : u"")
            << "row " << i;
}

using Sent = std::vector<std::string>;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ApplySends,
    testing::Values(
        ApplyCase{"one_row_253", 1, {0}, 1, false, "", u"192.168.0.253", false, Sent{"192.168.0.253"}, 1},
        ApplyCase{"one_row_254_refused", 1, {0}, 1, false, "", u"192.168.0.254", true, Sent{}, 0},
        ApplyCase{"four_rows_sequential_from_250", 4, {0, 1, 2, 3}, 1, true, "", u"192.168.0.250", false,
                  Sent{"192.168.0.250", "192.168.0.251", "192.168.0.252", "192.168.0.253"}, 1},
        ApplyCase{"five_rows_from_250_refused_sequential", 5, {0, 1, 2, 3, 4}, 1, true, "", u"192.168.0.250", true,
                  Sent{}, 0},
        // Refused, with the warning it would meet next in the same box.
        ApplyCase{"five_rows_from_250_refused_same_address", 5, {0, 1, 2, 3, 4}, 1, false, "", u"192.168.0.250", true,
                  Sent{}, 0, u"", u"\n5 devices would all get 192.168.0.250. Tick Sequential to number them upwards "
                                 u"instead."},
        ApplyCase{"three_rows_one_address_asked", 3, {0, 1, 2}, 1, false, "", u"10.0.0.7", false,
                  Sent{"10.0.0.7", "10.0.0.7", "10.0.0.7"}, 1,
                  u"3 devices would all get 10.0.0.7. Tick Sequential to number them upwards instead."},
        ApplyCase{"sequential_skips_unchecked_rows", 4, {0, 2, 3}, 1, true, "", u"10.0.0.100", false,
                  Sent{"10.0.0.100", "10.0.0.101", "10.0.0.102"}, 1},
        ApplyCase{"leading_zeros", 1, {0}, 1, false, "", u"192.168.001.010", false, Sent{"192.168.1.10"}, 1},
        ApplyCase{"doubled_dots", 1, {0}, 1, false, "", u"1..2.3.4", false, Sent{"1.2.3.4"}, 1},
        // A start address that is not four parts of 0 to 255 would reach the devices as
        // an address nobody typed.
        ApplyCase{"static_10_0_0_300_refused", 1, {0}, 1, false, "", u"10.0.0.300", true, Sent{}, 0},
        ApplyCase{"static_10_1_refused", 1, {0}, 1, false, "", u"10.1", true, Sent{}, 0},
        ApplyCase{"static_empty_refused", 1, {0}, 1, false, "", u"", true, Sent{}, 0},
        ApplyCase{"static_five_parts_refused", 1, {0}, 1, false, "", u"1.2.3.4.5", true, Sent{}, 0},
        // In DHCP mode the disabled box is still read, the old lenient way.
        ApplyCase{"DHCP_10_0_0_300", 1, {0}, 1, false, "dhcp", u"10.0.0.300", false, Sent{"10.0.1.44"}, 0},
        ApplyCase{"DHCP_10_1", 1, {0}, 1, false, "dhcp", u"10.1", false, Sent{"10.1.0.0"}, 0},
        ApplyCase{"DHCP_empty", 1, {0}, 1, false, "dhcp", u"", false, Sent{"0.0.0.0"}, 0},
        // DHCP gives each device an address of the server's: one typed address is no clash.
        ApplyCase{"DHCP_clears_sequential", 2, {0, 1}, 1, true, "dhcp", u"10.0.0.9", false,
                  Sent{"10.0.0.9", "10.0.0.9"}, 0},
        ApplyCase{"DHCP_10_0_0_254_refused", 1, {0}, 1, false, "dhcp", u"10.0.0.254", true, Sent{}, 0},
        ApplyCase{"static_after_a_DHCP_record_sequential_unticked", 2, {0, 1}, 0, false, "static", u"10.0.0.9", false,
                  Sent{"10.0.0.9", "10.0.0.9"}, 1,
                  u"2 devices would all get 10.0.0.9. Tick Sequential to number them upwards instead."},
        // Mode 2, neither button picked: the mode is sent as it is, the address read leniently.
        ApplyCase{"mode_2_kept", 1, {0}, 2, false, "", u"10.0.0.300", false, Sent{"10.0.1.44"}, 2}));
// clang-format on

// What the boxes edit goes to every checked device; everything else, the login and
// current address among it, is each device's own.
TEST_F(DialogSetNetwork, ApplyCarriesEachRecordWithEditedBoxes)
{
    MakeTable(3, {1, 2}, 1);
    OpenDialog();
    w->TypeText(IDC_NET_IP, u"172.16.0.10");
    w->TypeText(IDC_NET_NETMASK, u"255.255.0.0");
    w->TypeText(IDC_NET_GATEWAY, u"172.16.255.254");
    w->TypeText(IDC_NET_DNS1, u"1.1.1.1");
    w->TypeText(IDC_NET_DNS2, u"");
    w->TypeText(IDC_NET_MASTER, u"172.16.0.2");
    w->Click(IDC_NET_HTTPS);
    w->TypeText(IDC_NET_HTTP_PORT, u" 8080 ");
    w->TypeText(IDC_NET_HTTPS_PORT, u"65535");
    w->Click(IDC_NET_SEQUENTIAL);
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);

    ASSERT_EQ(log.setNetwork.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        DeviceRecord expected = *records[1 + k];
        Put(expected.netmask, "255.255.0.0");
        Put(expected.gateway, "172.16.255.254");
        Put(expected.dns1, "1.1.1.1");
        Put(expected.dns2, "");
        Put(expected.masterAddress, "172.16.0.2");
        expected.httpsEnabled = 1;
        expected.httpPort = 8080;
        expected.httpsPort = 65535;
        Put(expected.ipAddress, k == 0 ? "172.16.0.10" : "172.16.0.11");
        const DeviceRecord& actual = log.setNetwork[k].settings;
        EXPECT_EQ(Describe(actual), Describe(expected));
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof expected), 0);
        EXPECT_EQ(std::memcmp(&log.setNetwork[k].device, records[1 + k], sizeof(DeviceRecord)), 0);
    }
}

// The change goes to the checked rows the table shows, in the order it shows them: a
// checked row the filter hides keeps its address, and is one the new address may collide with.
TEST_F(DialogSetNetwork, SendsToTheShownCheckedRowsInTheirOrder)
{
    MakeTable(4, {0, 1, 2, 3}, 1);
    DeviceRecord updated = *records[1];
    Put(updated.version, "3.0.0");
    devices.Hear(updated);
    devices.SetSort({COL_ADDRESS, true});
    devices.SetFilter(u"2.1.0");   // not the row at 10.0.0.21
    ASSERT_EQ(devices.ShownCount(), 3);
    OpenDialog();
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_IP), u"");   // the shown checked rows' addresses differ
    w->Click(IDC_NET_SEQUENTIAL);
    w->TypeText(IDC_NET_IP, u"10.0.0.19");
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);

    ASSERT_EQ(w->questions.size(), 1u);
    EXPECT_EQ(w->questions[0].text, u"IP Address: 3 values, 10.0.0.19 to 10.0.0.21, for all 3 (3 change)\n\n"
                                    u"00:11:22:33:44:10: the new address 10.0.0.21 is held by the listed device "
                                    u"00:11:22:33:44:11, which this change leaves alone.\n\nSend the settings anyway?");
    ASSERT_EQ(log.setNetwork.size(), 3u);
    const std::vector<int> order{3, 2, 0};
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(Text(log.setNetwork[k].device.mac), Text(records[order[k]]->mac)) << k;
        EXPECT_EQ(Text(log.setNetwork[k].settings.ipAddress), "10.0.0." + std::to_string(19 + k)) << k;
    }
    EXPECT_EQ(ResultColumn(), (Texts{u"Sending...", u"", u"Sending...", u"Sending..."}));
}

struct RefusalCase {
    const char* name;
    int box;
    std::u16string text;
    std::u16string message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusesAndStaysOpen : public DialogSetNetwork, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusesAndStaysOpen, ThenSendsOnceCorrected)
{
    const RefusalCase& c = GetParam();
    MakeTable(2, {0}, 1);
    OpenDialog();
    const std::u16string good = w->GetDlgItemText(c.box);
    w->TypeText(c.box, c.text);
    w->Click(IDC_NET_APPLY);
    EXPECT_EQ(Boxes(), Texts{c.message});
    EXPECT_EQ(w->focus, c.box);
    EXPECT_FALSE(w->Ended());
    EXPECT_TRUE(log.setNetwork.empty());
    EXPECT_EQ(ResultColumn(), (Texts{u"earlier", u"earlier"}));

    // Corrected, the same dialog asks, and sends.
    w->TypeText(c.box, good);
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);
    EXPECT_EQ(system.boxes.size(), 1u);
    EXPECT_EQ(w->questions.size(), 1u);
    EXPECT_TRUE(w->Ended());
    EXPECT_EQ(log.setNetwork.size(), 1u);
}

const std::u16string tooLong = u" text is too long for the device: it may take at most 19 bytes, "
                               u"and each character outside plain ASCII takes two to four.";

// One character more than 19 bytes of the 8-bit set hold (UTF-8 on Linux, the ANSI code
// page on Windows): 7 Hangul syllables (21 bytes) in UTF-8, 10 (20 bytes) in code page 949.
std::u16string Over19Bytes(char16_t c)
{
    return std::u16string(19 / localtext::ToLocal8(std::u16string(1, c)).size() + 1, c);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusesAndStaysOpen,
    testing::Values(
        RefusalCase{"Http_Port_70000", IDC_NET_HTTP_PORT, u"70000", u"Http Port must be a number from 0 to 65535."},
        // The settings no device can work with, named with the first device.
        RefusalCase{"Netmask_with_gaps", IDC_NET_NETMASK, u"255.0.255.0",
                    u"00:11:22:33:44:10: the Netmask 255.0.255.0 is not a netmask: its ones must come first and "
                    u"without gaps, as in 255.255.255.0."},
        RefusalCase{"Gateway_not_an_address", IDC_NET_GATEWAY, u"10.0.0",
                    u"00:11:22:33:44:10: the Gateway \u201c10.0.0\u201d is not a dotted IPv4 address such as "
                    u"192.168.0.10."},
        RefusalCase{"Http_Port_0", IDC_NET_HTTP_PORT, u"0",
                    u"00:11:22:33:44:10: the Http Port must be a number from 1 to 65535, not 0."},
        RefusalCase{"network_address", IDC_NET_IP, u"10.0.0.0",
                    u"00:11:22:33:44:10: the IP Address 10.0.0.0 is the network address of its subnet 10.0.0.0/24, "
                    u"not a device's."},
        RefusalCase{"Https_Port_65536", IDC_NET_HTTPS_PORT, u"65536", u"Https Port must be a number from 0 to 65535."},
        RefusalCase{"IP_Address_Hangul_over_19_bytes", IDC_NET_IP, Over19Bytes(u'가'), u"The IP Address" + tooLong},
        RefusalCase{"Netmask_Hangul_over_19_bytes", IDC_NET_NETMASK, Over19Bytes(u'나'), u"The Netmask" + tooLong},
        // Two bytes each in UTF-8 and in code page 949 alike.
        RefusalCase{"Master_address_ligatures_over_19_bytes", IDC_NET_MASTER, Over19Bytes(u'\u00E6'),
                    u"The Master address" + tooLong}));

// Every refusal at once, the boxes' own (a port out of range) and the plan's (fields that
// are no addresses, a netmask with gaps), each on its line; the first one's box gets the
// focus.
TEST_F(DialogSetNetwork, EveryRefusalInOneBox)
{
    MakeTable(1, {0}, 1);
    OpenDialog();
    w->TypeText(IDC_NET_HTTP_PORT, u"70000");
    w->TypeText(IDC_NET_NETMASK, u"255.0.255.0");
    w->TypeText(IDC_NET_GATEWAY, u"10.0.0");
    w->TypeText(IDC_NET_DNS1, u"dns");
    w->Click(IDC_NET_APPLY);
    EXPECT_EQ(Boxes(), Texts{u"Http Port must be a number from 0 to 65535.\n"
                             u"00:11:22:33:44:10: the Gateway \u201c10.0.0\u201d is not a dotted IPv4 address such as "
                             u"192.168.0.10.\n"
                             u"00:11:22:33:44:10: the DNS 1 \u201cdns\u201d is not a dotted IPv4 address such as "
                             u"192.168.0.10.\n"
                             u"00:11:22:33:44:10: the Netmask 255.0.255.0 is not a netmask: its ones must come first "
                             u"and without gaps, as in 255.255.255.0."});
    EXPECT_EQ(w->focus, IDC_NET_HTTP_PORT);
    EXPECT_FALSE(w->Ended());
    EXPECT_TRUE(log.setNetwork.empty());
}

// Many devices with one fault: ten lines, then how many more.
TEST_F(DialogSetNetwork, TenLinesThenHowManyMore)
{
    MakeTable(12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1);
    OpenDialog();
    w->Click(IDC_NET_SEQUENTIAL);
    w->TypeText(IDC_NET_IP, u"10.0.0.100");
    w->TypeText(IDC_NET_NETMASK, u"255.0.255.0");
    w->Click(IDC_NET_APPLY);
    ASSERT_EQ(system.boxes.size(), 1u);
    const std::u16string& text = system.boxes[0].text;
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 10);
    EXPECT_TRUE(text.starts_with(u"00:11:22:33:44:10: the Netmask 255.0.255.0"));
    EXPECT_NE(text.find(u"\n00:11:22:33:44:19: the Netmask"), std::u16string::npos);
    EXPECT_EQ(text.find(u"00:11:22:33:44:20"), std::u16string::npos);
    EXPECT_TRUE(text.ends_with(FormatString(IDS_LINES_MORE, {u"2"})));
    EXPECT_TRUE(log.setNetwork.empty());
}

// The PC's own address on the chosen interface is given to no device, with or without
// Sequential; the box names the interface.
TEST_F(DialogSetNetwork, ThePcsOwnAddressIsRefused)
{
    MakeTable(3, {0, 1, 2}, 1);
    dialog.ownAddress = OwnAddressOf(u"10.0.0.21", u"eth0 ( 10.0.0.21 ) ");
    OpenDialog();
    w->Click(IDC_NET_SEQUENTIAL);
    w->TypeText(IDC_NET_IP, u"10.0.0.20");
    w->Click(IDC_NET_APPLY);
    EXPECT_EQ(Boxes(), Texts{FormatString(IDS_OWN_ADDRESS, {u"00:11:22:33:44:11", u"10.0.0.21", u"eth0"})});
    EXPECT_EQ(w->focus, IDC_NET_IP);
    EXPECT_FALSE(w->Ended());
    EXPECT_TRUE(log.setNetwork.empty());
    EXPECT_TRUE(w->questions.empty());

    w->TypeText(IDC_NET_IP, u"10.0.0.22");   // past it: sent
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);
    EXPECT_TRUE(w->Ended());
    EXPECT_EQ(log.setNetwork.size(), 3u);
}

// A DHCP device with HTTPS off that announced HTTPS port 0: its port is kept as it is (its
// box disabled) and the change goes; a 0 typed into a box that sets a port is refused.
TEST_F(DialogSetNetwork, AnAnnouncedPortZeroIsKeptATypedOneRefused)
{
    MakeTable(1, {0}, 0);
    records[0]->httpsPort = 0;
    OpenDialog();
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_HTTPS_PORT));
    w->TypeText(IDC_NET_HTTP_PORT, u"0");
    w->Click(IDC_NET_APPLY);
    EXPECT_EQ(Boxes(), Texts{u"00:11:22:33:44:10: the Http Port must be a number from 1 to 65535, not 0."});
    EXPECT_TRUE(log.setNetwork.empty());

    w->TypeText(IDC_NET_HTTP_PORT, u"8080");
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);
    EXPECT_TRUE(w->Ended());
    ASSERT_EQ(log.setNetwork.size(), 1u);
    EXPECT_EQ(log.setNetwork[0].settings.httpsPort, 0);
    EXPECT_EQ(log.setNetwork[0].settings.httpPort, 8080);
}

// The DHCP device that announced HTTPS port 0 checked with others: its 0 is its own, kept
// as it is, and the others keep theirs; nothing stops a gateway from reaching them all.
TEST_F(DialogSetNetwork, AnnouncedPortZeroAmongOthersIsNoRefusal)
{
    MakeTable(2, {0, 1}, 0);
    records[0]->httpsPort = 0;
    OpenDialog();
    EXPECT_EQ(w->GetDlgItemText(IDC_NET_HTTPS_PORT), u"");   // 0 and 443
    w->TypeText(IDC_NET_GATEWAY, u"10.0.0.1");
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);
    EXPECT_TRUE(system.boxes.empty());
    ASSERT_EQ(log.setNetwork.size(), 2u);
    EXPECT_EQ(log.setNetwork[0].settings.httpsPort, 0);
    EXPECT_EQ(log.setNetwork[1].settings.httpsPort, 443);
    EXPECT_EQ(log.setNetwork[0].settings.addressMode, 0);
    EXPECT_EQ(log.setNetwork[1].settings.addressMode, 1);
    EXPECT_EQ(Text(log.setNetwork[1].settings.gateway), "10.0.0.1");
}

struct CloseCase {
    const char* name;
    bool escape;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosesWithoutSending : public DialogSetNetwork, public testing::WithParamInterface<CloseCase> {};

TEST_P(ClosesWithoutSending, AsCancelled)
{
    MakeTable(2, {0, 1}, 1);
    OpenDialog();
    if (GetParam().escape)
        w->Close();
    else
        w->Click(IDC_NET_CANCEL);
    EXPECT_TRUE(w->Ended());
    EXPECT_EQ(w->Result(), IDCANCEL);
    EXPECT_TRUE(log.setNetwork.empty());
    EXPECT_EQ(ResultColumn(), (Texts{u"earlier", u"earlier"}));
}

INSTANTIATE_TEST_SUITE_P(Table, ClosesWithoutSending,
                         testing::Values(CloseCase{"Cancel_button", false}, CloseCase{"Esc", true}));

TEST_F(DialogSetNetwork, EnterApplies)
{
    MakeTable(1, {0}, 1);
    OpenDialog();
    w->answerYes = true;
    w->PressEnter();
    EXPECT_EQ(w->questions.size(), 1u);
    EXPECT_EQ(w->questions[0].text, u"No setting changes on any device.\n\nSend the settings?");
    EXPECT_TRUE(w->Ended());
    EXPECT_EQ(w->Result(), IDOK);
    EXPECT_EQ(log.setNetwork.size(), 1u);
}

struct QuestionCase {
    const char* name;
    std::u16string ip, gateway;
    std::u16string question;
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class AsksFirst : public DialogSetNetwork, public testing::WithParamInterface<QuestionCase> {};

// What a user may know better about is asked, No the default: No sends nothing and keeps
// the dialog open, Yes sends.
TEST_P(AsksFirst, NoSendsNothingYesSends)
{
    const QuestionCase& c = GetParam();
    MakeTable(3, {0}, 1);
    // Rows 1 and 2 stay as they are, at 10.0.0.21 and 10.0.0.22.
    OpenDialog();
    w->TypeText(IDC_NET_IP, c.ip);
    w->TypeText(IDC_NET_GATEWAY, c.gateway);
    w->Click(IDC_NET_APPLY);
    ASSERT_EQ(w->questions.size(), 1u);
    EXPECT_EQ(w->questions[0].text, c.question);
    EXPECT_FALSE(w->Ended());
    EXPECT_TRUE(log.setNetwork.empty());

    w->answerYes = true;
    w->Click(IDC_NET_APPLY);
    EXPECT_TRUE(w->Ended());
    EXPECT_EQ(log.setNetwork.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AsksFirst,
    testing::Values(QuestionCase{"gateway_outside_the_subnet", u"10.0.1.5", u"10.0.0.254",
                                 u"IP Address: 10.0.1.5 (now 10.0.0.20)\n\n"
                                 u"00:11:22:33:44:10: the Gateway 10.0.0.254 is outside the subnet 10.0.1.0/24 of the "
                                 u"new address 10.0.1.5.\n\nSend the settings anyway?"},
                    QuestionCase{"address_a_listed_device_holds", u"10.0.0.22", u"10.0.0.254",
                                 u"IP Address: 10.0.0.22 (now 10.0.0.20)\n\n"
                                 u"00:11:22:33:44:10: the new address 10.0.0.22 is held by the listed device "
                                 u"00:11:22:33:44:12, which this change leaves alone.\n\nSend the settings anyway?"}));

// In DHCP mode the device takes no address field of ours: the boxes are read as the
// devices' tools always read them, the first 19 characters, and sent as typed.
TEST_F(DialogSetNetwork, DhcpSendsTheAddressBoxesAsTyped)
{
    MakeTable(1, {0}, 1);
    OpenDialog();
    w->Click(IDC_NET_DHCP);
    w->TypeText(IDC_NET_GATEWAY, u"172.16.255.254.extra.text");   // 25 characters: first 19 read
    w->TypeText(IDC_NET_MASTER, u"마스터");                       // 9 bytes in UTF-8, 6 in code page 949
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);
    ASSERT_EQ(log.setNetwork.size(), 1u);
    EXPECT_EQ(Text(log.setNetwork[0].settings.gateway), "172.16.255.254.extr");
    EXPECT_EQ(Text(log.setNetwork[0].settings.masterAddress), localtext::ToLocal8(u"마스터"));
}

TEST_F(DialogSetNetwork, WithoutEngineMarksRowsAndCloses)
{
    MakeTable(3, {0, 2}, 1);
    OpenDialog(false);
    w->answerYes = true;   // one address for both rows
    w->Click(IDC_NET_APPLY);
    EXPECT_TRUE(w->Ended());
    EXPECT_EQ(ResultColumn(), (Texts{u"Sending...", u"", u"Sending..."}));
    EXPECT_EQ(system.waitCursorDepth, 0);
}

// Devices that differ: each box they differ in is empty with a grey "varies (N values)"
// and the values in its tooltip, HTTPS partly checked with both port boxes open, no mode
// button picked; Apply with only the gateway typed sends each device its own settings
// with that gateway, and its own address.
class DialogOnDevicesThatDiffer : public DialogSetNetwork {
protected:
    void SetUp() override
    {
        MakeTable(3, {0, 1, 2}, 1);
        records[1]->httpsEnabled = 1;
        records[1]->httpPort = 8080;
        records[2]->httpsPort = 8443;
        records[1]->addressMode = 0;
        Put(records[2]->dns2, "");
        Put(records[0]->masterAddress, "10.0.0.3");
        OpenDialog();
    }
};

TEST_F(DialogOnDevicesThatDiffer, SaysSoInEachItem)
{
    struct Shown {
        int box;
        std::u16string cue, tip;
    };
    const Shown differ[] = {
        {IDC_NET_IP, u"varies (3 values)",
         u"The checked devices have 3 values: 10.0.0.20, 10.0.0.21, 10.0.0.22\nLeft "
         u"empty, each device keeps its own; typed, it goes to every checked device."},
        {IDC_NET_DNS2, u"varies (2 values)",
         u"The checked devices have 2 values: 8.8.4.4, (none)\nLeft empty, each "
         u"device keeps its own; typed, it goes to every checked device."},
        {IDC_NET_MASTER, u"varies (2 values)",
         u"The checked devices have 2 values: 10.0.0.3, 10.0.0.2\nLeft empty, "
         u"each device keeps its own; typed, it goes to every checked device."},
        {IDC_NET_HTTP_PORT, u"varies (2 values)",
         u"The checked devices have 2 values: 80, 8080\nLeft empty, each "
         u"device keeps its own; typed, it goes to every checked device."},
        {IDC_NET_HTTPS_PORT, u"varies (2 values)",
         u"The checked devices have 2 values: 443, 8443\nLeft empty, each "
         u"device keeps its own; typed, it goes to every checked device."},
    };
    for (const Shown& box : differ) {
        EXPECT_EQ(w->GetDlgItemText(box.box), u"") << box.box;
        EXPECT_EQ(w->GetDlgItemCueText(box.box), box.cue) << box.box;
        EXPECT_EQ(w->GetDlgItemTip(box.box), box.tip) << box.box;
    }
    // What they agree in shows as it always did.
    for (const auto& [box, text] : {std::pair{IDC_NET_NETMASK, u"255.255.255.0"},
                                    {IDC_NET_GATEWAY, u"10.0.0.254"},
                                    {IDC_NET_DNS1, u"10.0.0.53"}}) {
        EXPECT_EQ(w->GetDlgItemText(box), text) << box;
        EXPECT_EQ(w->GetDlgItemCueText(box), u"") << box;
        EXPECT_EQ(w->GetDlgItemTip(box), u"") << box;
    }
    EXPECT_TRUE(w->IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_HTTPS));
    EXPECT_EQ(w->GetDlgItemTip(IDC_NET_HTTPS),
              u"HTTPS is on in 1 of the checked devices and off in 2. Left like this, each device keeps its own.");
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_HTTP_PORT));
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_HTTPS_PORT));
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_STATIC));
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_DHCP));
    EXPECT_EQ(w->GetDlgItemTip(IDC_NET_STATIC),
              u"The checked devices have 2 modes: static, DHCP\nPick none, and each device keeps its own.");
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_GATEWAY));
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_SEQUENTIAL));   // until Static is picked

    // The HTTPS box goes round its three states, the port boxes following.
    w->Click(IDC_NET_HTTPS);
    EXPECT_TRUE(w->IsDlgButtonChecked(IDC_NET_HTTPS));
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_HTTP_PORT));
    w->Click(IDC_NET_HTTPS);
    EXPECT_FALSE(w->IsDlgButtonChecked(IDC_NET_HTTPS));
    EXPECT_FALSE(w->IsDlgItemEnabled(IDC_NET_HTTPS_PORT));
    w->Click(IDC_NET_HTTPS);
    EXPECT_TRUE(w->IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_HTTP_PORT));
    EXPECT_TRUE(w->IsDlgItemEnabled(IDC_NET_HTTPS_PORT));
}

TEST_F(DialogOnDevicesThatDiffer, WhatIsLeftIsEachDevicesOwn)
{
    w->TypeText(IDC_NET_GATEWAY, u"10.0.0.1");
    w->answerYes = true;
    w->Click(IDC_NET_APPLY);
    ASSERT_EQ(w->questions.size(), 1u);
    EXPECT_EQ(w->questions[0].text, u"Gateway: 10.0.0.1 for all 3 (3 now 10.0.0.254)\n\nSend the settings?");
    ASSERT_EQ(log.setNetwork.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        DeviceRecord expected = *records[k];
        Put(expected.gateway, "10.0.0.1");
        EXPECT_EQ(Describe(log.setNetwork[k].settings), Describe(expected));
        EXPECT_EQ(std::memcmp(&log.setNetwork[k].settings, &expected, sizeof expected), 0);
    }
}

// A 0 typed into a box the devices differ in is refused, also for the device that has 0:
// the checks judge what the change sets.
TEST_F(DialogOnDevicesThatDiffer, AZeroTypedIsRefused)
{
    records[0]->httpPort = 0;
    w->TypeText(IDC_NET_HTTP_PORT, u"0");
    w->Click(IDC_NET_APPLY);
    ASSERT_EQ(system.boxes.size(), 1u);
    EXPECT_NE(system.boxes[0].text.find(u"00:11:22:33:44:10: the Http Port must be a number from 1 to 65535, not 0."),
              std::u16string::npos);
    EXPECT_TRUE(log.setNetwork.empty());
}

}   // namespace
