// The Network command of the main window: the typed login into the checked rows, the
// Result column emptied, and the Network dialog run modally on the window's engine.
// The window runs on the recording window layer, a fake engine and no adapters.

#include "CCheckListCtrl.h"
#include "CDialogSetNetwork.h"
#include "CVantrelDlg.h"
#include "FakeEngine.h"
#include "FakeWindowLayer.h"
#include "LocalText.h"
#include "Protocol.h"
#include "Resource.h"
#include "Secrets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u16string>;

template <std::size_t N>
std::string Bytes(const char (&field)[N])
{
    return std::string(localtext::ReadField(field, N));
}

EngineEvent Announcement(int index)
{
    EngineEvent event;
    ClearEvent(event);
    event.code = SCAN_MSG_DEVICE;
    DeviceRecord& r = event.record;
    localtext::WriteField(r.mac, sizeof r.mac, "00:11:22:33:44:5" + std::to_string(index));
    localtext::WriteField(r.currentIp, sizeof r.currentIp, "10.0.0." + std::to_string(30 + index));
    localtext::WriteField(r.ipAddress, sizeof r.ipAddress, "10.0.0." + std::to_string(30 + index));
    localtext::WriteField(r.netmask, sizeof r.netmask, "255.255.255.0");
    r.addressMode = 1;
    r.httpPort = 80;
    r.httpsPort = 443;
    return event;
}

class NetworkCommand : public testing::Test {
protected:
    NetworkCommand()
    {
        dialog.adapterSource = [] { return std::optional(std::vector<AdapterInfo>{}); };
        dialog.session.engineFactory = [this](std::u16string_view, std::u16string_view, std::u16string_view) {
            return std::make_unique<FakeEngine>(log, nullptr, &system);
        };
        window = &system.Open(dialog, IDD_MAIN);
        for (int i = 0; i < 3; ++i)
            dialog.AddOrUpdateRow(Announcement(i));
        for (int i = 0; i < 3; ++i)
            dialog.SetResult(i, u"old");
    }
    ~NetworkCommand() override { system.Destroy(*window); }

    void CheckRows(const std::vector<int>& rows)
    {
        for (int row : rows)
            window->UserCheckRow(IDC_DEVICE_LIST, row, true);
    }
    void TypeLogin(std::u16string_view user, std::u16string_view password)
    {
        window->TypeText(IDC_USER_ID, user);
        window->TypeText(IDC_PASSWORD, password);
    }
    Texts ResultColumn() const
    {
        Texts texts;
        for (int i = 0; i < dialog.deviceList.GetItemCount(); ++i)
            texts.push_back(dialog.deviceList.GetItemText(i, COL_RESULT));
        return texts;
    }
    const DeviceRecord& Row(int row) const { return *dialog.deviceList.GetItemData(row); }

    FakeWindowSystem system;
    EngineLog log;
    CVantrelDlg dialog{system};
    FakeWindow* window = nullptr;
};

// The login as typed in UTF-16, and the bytes expected in the record afterwards.
struct LoginCase {
    const char* name;
    std::u16string user, password;
    std::string storedUser, storedPassword;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoginCase. Failures then show the case's name instead of a raw dump.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

// The parameter is added here and not in NetworkCommand, which also serves a plain TEST_F.
class CopiesLogin : public NetworkCommand, public testing::WithParamInterface<LoginCase> {};

TEST_P(CopiesLogin, ToCheckedRowsOnly)
{
    const LoginCase& c = GetParam();
    CheckRows({0, 2});
    TypeLogin(c.user, c.password);
    EXPECT_EQ(dialog.CopyCredentialsToChecked(), 1);
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Bytes(Row(row).userId), c.storedUser);
        EXPECT_EQ(Bytes(Row(row).password), c.storedPassword);
    }
    EXPECT_EQ(Bytes(Row(1).userId), "");
    EXPECT_EQ(Bytes(Row(1).password), "");
    EXPECT_EQ(ResultColumn(), (Texts{u"old", u"old", u"old"}));   // the last change's results stay
    EXPECT_TRUE(system.boxes.empty());
}

// Bytes of one Hangul syllable in the 8-bit set: 3 in UTF-8, 2 in code page 949.
const std::size_t hangulWidth = localtext::ToLocal8(u"\uAC00").size();

// As many Hangul syllables as the 50-byte field takes whole with its NUL: 16 (48 bytes) in
// UTF-8, 24 (48 bytes) in code page 949.
const std::u16string hangulFitting(49 / hangulWidth, u'\uAC00');

// Two limits meet here. Text is first cut to 31 characters, so 40 become 31. The Hangul login has
// only 16 or 24 characters, so it is stored whole and tests the limit in bytes. The percent signs
// would change if the text were ever used as a format string.
INSTANTIATE_TEST_SUITE_P(
    Table, CopiesLogin,
    testing::Values(LoginCase{"plain", u"admin", u"secret", "admin", "secret"},
                    LoginCase{"40_characters_first_31", std::u16string(40, u'u'), std::u16string(35, u'p'),
                              std::string(31, 'u'), std::string(31, 'p')},
                    LoginCase{"percent_signs_literal", u"%s%d", u"50%off%%", "%s%d", "50%off%%"},
                    LoginCase{"empty", u"", u"", "", ""},
                    LoginCase{"Hangul_48_bytes", hangulFitting, u"x", localtext::ToLocal8(hangulFitting), "x"}));

struct TooLongCase {
    const char* name;
    std::u16string user, password;
    std::u16string named;
};
void PrintTo(const TooLongCase& c, std::ostream* os) { *os << c.name; }

class RefusesLogin : public NetworkCommand, public testing::WithParamInterface<TooLongCase> {};

TEST_P(RefusesLogin, ThatDoesNotFit)
{
    const TooLongCase& c = GetParam();
    CheckRows({0, 1});
    TypeLogin(c.user, c.password);
    EXPECT_EQ(dialog.CopyCredentialsToChecked(), 0);
    ASSERT_EQ(system.boxes.size(), 1u);
    EXPECT_TRUE(system.boxes[0].text.starts_with(u"The " + c.named + u" is too long"))
        << testing::PrintToString(system.boxes[0].text);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Bytes(Row(row).userId), "");
        EXPECT_EQ(Bytes(Row(row).password), "");
    }
    EXPECT_EQ(ResultColumn(), (Texts{u"old", u"old", u"old"}));

    // Network then opens nothing.
    dialog.OnNetwork();
    EXPECT_TRUE(system.modalRuns.empty());
}

// One syllable more: 51 bytes in UTF-8, 50 in code page 949, more than the field takes.
const std::u16string hangulTooMany(49 / hangulWidth + 1, u'\uAC00');

// 17 or 25 syllables are under the 31-character cut, so only the byte limit can refuse them. In
// the Password case the user ID would fit but must stay unwritten too, so both texts have to be
// tested before either is stored.
INSTANTIATE_TEST_SUITE_P(Table, RefusesLogin,
                         testing::Values(TooLongCase{"User_ID", hangulTooMany, u"secret", u"User ID"},
                                         TooLongCase{"Password", u"admin", hangulTooMany, u"Password"}));

TEST_F(NetworkCommand, WithoutCheckedRowNoDialogOpens)
{
    TypeLogin(u"admin", u"secret");
    window->EnableDlgItem(IDC_NETWORK, true);   // as after a Clear
    window->Click(IDC_NETWORK);
    EXPECT_TRUE(system.modalRuns.empty());
    EXPECT_EQ(dialog.settingsDialog, nullptr);
    EXPECT_EQ(ResultColumn(), (Texts{u"old", u"old", u"old"}));
    EXPECT_TRUE(log.setNetwork.empty());
}

struct RunCase {
    const char* name;
    bool apply;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunsDialog : public NetworkCommand, public testing::WithParamInterface<RunCase> {};

TEST_P(RunsDialog, OnCheckedRows)
{
    const bool apply = GetParam().apply;
    CheckRows({1, 2});
    TypeLogin(u"installer", u"pa%ss");
    bool wiredToWindow = false;
    Texts resultsWhileOpen;
    system.OnModal(IDD_NETWORK, [&](FakeWindow& network) {
        auto* seen = dynamic_cast<CDialogSetNetwork*>(&network.Events());
        ASSERT_NE(seen, nullptr);
        wiredToWindow =
            dialog.settingsDialog == seen && seen->devices != nullptr && seen->planSent && network.Owner() == window;
        resultsWhileOpen = ResultColumn();
        network.answerYes = true;   // the question with what will change
        network.Click(apply ? IDC_NET_APPLY : IDC_NET_CANCEL);
    });
    window->Click(IDC_NETWORK);

    EXPECT_TRUE(wiredToWindow);
    EXPECT_EQ(resultsWhileOpen, (Texts{u"old", u"old", u"old"}));   // emptied only once Apply sends
    EXPECT_EQ(system.modalRuns, (std::vector<ModalRun>{{IDD_NETWORK, IDD_MAIN, apply ? IDOK : IDCANCEL}}));
    EXPECT_EQ(dialog.settingsDialog, nullptr);
    // The login stays in the checked rows' records only while requests wait to be sent.
    EXPECT_EQ(Bytes(Row(2).userId), apply ? "installer" : "");
    EXPECT_EQ(Bytes(Row(2).password), apply ? "pa%ss" : "");
    if (apply) {
        EXPECT_TRUE(DumpsBlocked());
    }
    if (!apply) {
        EXPECT_TRUE(log.setNetwork.empty());
        EXPECT_EQ(ResultColumn(), (Texts{u"old", u"old", u"old"}));   // Cancel keeps the last results
        return;
    }
    ASSERT_EQ(log.setNetwork.size(), 2u);
    EXPECT_EQ(Bytes(log.setNetwork[0].device.mac), "00:11:22:33:44:51");
    EXPECT_EQ(Bytes(log.setNetwork[1].device.mac), "00:11:22:33:44:52");
    EXPECT_EQ(Bytes(log.setNetwork[1].settings.userId), "installer");
    EXPECT_EQ(Bytes(log.setNetwork[1].settings.currentIp), "10.0.0.32");   // each device's own record
    EXPECT_EQ(ResultColumn(), (Texts{u"", u"Sending...", u"Sending..."}));
}

INSTANTIATE_TEST_SUITE_P(Table, RunsDialog, testing::Values(RunCase{"Cancel", false}, RunCase{"Apply", true}));

}   // namespace
