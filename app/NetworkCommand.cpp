// The Network command of the main window: the typed login goes into the checked rows'
// records, the Result column is emptied, and the Network dialog runs modally.

#include "CVantrelDlg.h"

#include "ApplyChecks.h"
#include "CCheckListCtrl.h"
#include "CDialogSetNetwork.h"
#include "DialogTemplate.h"
#include "FieldText.h"
#include "LocalText.h"

#include <QLineEdit>
#include <QPointer>

#include <string_view>

namespace {

constexpr qsizetype LOGIN_CHARACTERS = 31;   // the login boxes are read this far and no further

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

}  // namespace

void CVantrelDlg::OnNetwork() {
    if (!CopyCredentialsToChecked()) return;

    // The dialog is a child of this window, so the window's teardown may delete it first.
    QPointer<CDialogSetNetwork> dialog = new CDialogSetNetwork(this);
    settingsDialog = dialog;
    dialog->checkList = deviceList;
    dialog->engine = engine.get();
    dialog->exec();
    delete dialog.data();
    settingsDialog = nullptr;
}

int CVantrelDlg::CopyCredentialsToChecked() {
    auto* userBox = DlgItemAs<QLineEdit>(*this, IDC_USER_ID);
    auto* passwordBox = DlgItemAs<QLineEdit>(*this, IDC_PASSWORD);
    const QByteArray userId = LeadingUnits8(userBox ? userBox->text() : QString(), LOGIN_CHARACTERS);
    const QByteArray password = LeadingUnits8(passwordBox ? passwordBox->text() : QString(), LOGIN_CHARACTERS);

    // A login cut short is a wrong login on every device it is sent to, so one that does
    // not fit its field is refused rather than cut.
    const bool userFits = static_cast<std::size_t>(userId.size()) <= LOGIN_TEXT_BYTES;
    const bool passwordFits = static_cast<std::size_t>(password.size()) <= LOGIN_TEXT_BYTES;

    bool sawChecked = false;
    for (int i = 0; userFits && passwordFits && i < deviceList->GetItemCount(); ++i) {
        if (!deviceList->GetCheck(i)) continue;
        DeviceRecord* record = deviceList->GetItemData(i);
        if (!record) continue;
        localtext::WriteField(record->userId, sizeof record->userId, View(userId));
        localtext::WriteField(record->password, sizeof record->password, View(password));
        sawChecked = true;
    }

    ClearResultColumn();

    if (!userFits || !passwordFits) {
        ShowMessageBox(QStringLiteral("The %1 is too long for the devices: it may take at most %2 bytes, "
                                      "and each character outside plain ASCII takes two to four.")
                           .arg(userFits ? QStringLiteral("Password") : QStringLiteral("User ID"))
                           .arg(LOGIN_TEXT_BYTES),
                       QString());
    }
    return sawChecked ? 1 : 0;
}

void CVantrelDlg::ClearResultColumn() {
    for (int i = 0; i < deviceList->GetItemCount(); ++i) deviceList->SetItemText(i, RESULT_COLUMN, QString());
    deviceList->viewport()->repaint();   // at once, not at the next paint cycle
}
