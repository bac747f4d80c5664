#include "CDialogSetNetwork.h"

#include "ApplyChecks.h"
#include "CCheckListCtrl.h"
#include "CDiscoveryBase.h"
#include "DialogTemplate.h"
#include "FieldText.h"
#include "LocalText.h"
#include "MessageBoxSeam.h"
#include "ParseDottedAddress.h"
#include "Protocol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

const QString kStartAddressRefusal = QStringLiteral("Please Check IP Address, Max IP Number Is 254");

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

template <std::size_t N>
QString FieldToText(const char (&field)[N]) {
    const std::string_view text = localtext::ReadField(field, N);
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the busy cursor up while the requests go out; the UI thread is held meanwhile.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

CDialogSetNetwork::CDialogSetNetwork(QWidget* parent) : CDialogSetBase(parent) {
    ClearEvent(settings);
    BuildDialog(*this, 147);
    // Apply (1) and Enter reach accept(); Cancel (2) and Esc close without sending.
    connect(Button(IDC_NET_STATIC), &QAbstractButton::clicked, this, &CDialogSetNetwork::OnStatic);
    connect(Button(IDC_NET_DHCP), &QAbstractButton::clicked, this, &CDialogSetNetwork::OnDhcp);
    connect(Button(IDC_NET_HTTPS), &QAbstractButton::clicked, this, &CDialogSetNetwork::OnHttps);
}

bool CDialogSetNetwork::OnInitDialog() {
    CDialogSetBase::OnInitDialog();
    QAbstractButton* sequential = Button(IDC_NET_SEQUENTIAL);
    sequential->setVisible(false);

    bool seenFirst = false;
    for (int i = 0; checkList && i < checkList->GetItemCount(); ++i) {
        if (!checkList->GetCheck(i)) continue;
        if (seenFirst) {
            sequential->setVisible(true);
            break;
        }
        seenFirst = true;
        if (const DeviceRecord* row = checkList->GetItemData(i)) {
            settings.code = SCAN_MSG_DEVICE;
            std::memcpy(&settings.record, row, sizeof settings.record);
            FillFromEvent(settings);
        }
    }
    return true;
}

void CDialogSetNetwork::FillFromEvent(const EngineEvent& event) {
    if (event.code != SCAN_MSG_DEVICE) return;
    const DeviceRecord& record = event.record;

    const int mode = record.addressMode;
    if (mode == 1) {
        Button(IDC_NET_STATIC)->setChecked(true);
    } else if (mode == 0) {
        Button(IDC_NET_DHCP)->setChecked(true);
        Button(IDC_NET_SEQUENTIAL)->setEnabled(false);
        Button(IDC_NET_SEQUENTIAL)->setChecked(false);
    }
    EnableAddressBoxes(mode == 1);

    Edit(IDC_NET_IP)->setText(FieldToText(record.ipAddress));
    Edit(IDC_NET_NETMASK)->setText(FieldToText(record.netmask));
    Edit(IDC_NET_GATEWAY)->setText(FieldToText(record.gateway));
    Edit(IDC_NET_DNS1)->setText(FieldToText(record.dns1));
    Edit(IDC_NET_DNS2)->setText(FieldToText(record.dns2));
    Edit(IDC_NET_MASTER)->setText(FieldToText(record.masterAddress));

    Button(IDC_NET_HTTPS)->setChecked(record.httpsEnabled != 0);
    ShowPortBoxesFor(record.httpsEnabled != 0);
    Edit(IDC_NET_HTTP_PORT)->setText(QString::number(record.httpPort));
    Edit(IDC_NET_HTTPS_PORT)->setText(QString::number(record.httpsPort));
}

void CDialogSetNetwork::OnStatic() {
    settings.record.addressMode = 1;
    Button(IDC_NET_SEQUENTIAL)->setEnabled(true);
    EnableAddressBoxes(true);
}

void CDialogSetNetwork::OnDhcp() {
    settings.record.addressMode = 0;
    Button(IDC_NET_SEQUENTIAL)->setEnabled(false);
    Button(IDC_NET_SEQUENTIAL)->setChecked(false);
    EnableAddressBoxes(false);
}

void CDialogSetNetwork::OnHttps() {
    const bool on = Button(IDC_NET_HTTPS)->isChecked();
    settings.record.httpsEnabled = on ? 1 : 0;
    ShowPortBoxesFor(on);
}

void CDialogSetNetwork::accept() { OnApply(); }

void CDialogSetNetwork::OnApply() {
    DeviceRecord& record = settings.record;
    if (Button(IDC_NET_STATIC)->isChecked()) {
        record.addressMode = 1;
    } else if (Button(IDC_NET_DHCP)->isChecked()) {
        record.addressMode = 0;
    }   // neither: a mode the device reported that this dialog does not offer; keep it

    if (!ReadAddressTexts()) return;
    record.httpsEnabled = Button(IDC_NET_HTTPS)->isChecked() ? 1 : 0;
    if (!ReadPorts()) return;

    // In static mode the start address is what the devices will take, so it must be the
    // address the user typed, not a lenient reading of a mistyped one.
    QLineEdit* ipBox = Edit(IDC_NET_IP);
    if (record.addressMode == 1 && !IsPlainStartAddress(View(ipBox->text().toLocal8Bit()))) {
        ShowOkMessageBox(this, kStartAddressRefusal);
        ipBox->setFocus();
        return;
    }

    const uint32_t start = ParseDottedAddress(record.ipAddress);
    if (static_cast<int>(start & 0xFF) + CountCheckedRows() > 254) {
        ShowOkMessageBox(this, kStartAddressRefusal);
        return;
    }

    QAbstractButton* sequentialBox = Button(IDC_NET_SEQUENTIAL);
    const bool sequential = record.addressMode == 1 && sequentialBox->isVisibleTo(this) && sequentialBox->isChecked();

    if (checkList) {
        MarkCheckedSending();
        SendToCheckedRows(start, sequential);
    }
    QDialog::accept();
}

QAbstractButton* CDialogSetNetwork::Button(int id) const { return DlgItemAs<QAbstractButton>(*this, id); }

QLineEdit* CDialogSetNetwork::Edit(int id) const { return DlgItemAs<QLineEdit>(*this, id); }

int CDialogSetNetwork::CountCheckedRows() const {
    int count = 0;
    for (int i = 0; checkList && i < checkList->GetItemCount(); ++i) {
        if (checkList->GetCheck(i)) ++count;
    }
    return count;
}

void CDialogSetNetwork::EnableAddressBoxes(bool enable) {
    for (int id : {IDC_NET_IP, IDC_NET_NETMASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2}) Edit(id)->setEnabled(enable);
}

void CDialogSetNetwork::ShowPortBoxesFor(bool httpsOn) {
    Edit(IDC_NET_HTTP_PORT)->setEnabled(!httpsOn);
    Edit(IDC_NET_HTTPS_PORT)->setEnabled(httpsOn);
}

bool CDialogSetNetwork::ReadAddressTexts() {
    DeviceRecord& record = settings.record;
    struct Box {
        int id;
        char* field;
        const char* label;
    };
    const Box boxes[] = {
        {IDC_NET_IP, record.ipAddress, "IP Address"},   {IDC_NET_NETMASK, record.netmask, "Netmask"},
        {IDC_NET_GATEWAY, record.gateway, "Gateway"},   {IDC_NET_DNS1, record.dns1, "DNS 1"},
        {IDC_NET_DNS2, record.dns2, "DNS 2"},           {IDC_NET_MASTER, record.masterAddress, "Master address"},
    };
    QByteArray texts[std::size(boxes)];
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        QLineEdit* box = Edit(boxes[k].id);
        texts[k] = LeadingUnits8(box->text(), ADDRESS_TEXT_BYTES);
        if (static_cast<std::size_t>(texts[k].size()) > ADDRESS_TEXT_BYTES) {
            ShowOkMessageBox(this, QStringLiteral("The %1 text is too long for the device: it may take at most %2 bytes, "
                                                "and each character outside plain ASCII takes two to four.")
                                     .arg(QLatin1String(boxes[k].label))
                                     .arg(ADDRESS_TEXT_BYTES));
            box->setFocus();
            return false;
        }
    }
    for (std::size_t k = 0; k < std::size(boxes); ++k) localtext::WriteField(boxes[k].field, 20, View(texts[k]));
    return true;
}

bool CDialogSetNetwork::ReadPorts() {
    struct Box {
        int id;
        uint16_t* field;
        const char* label;
    };
    const Box boxes[] = {{IDC_NET_HTTP_PORT, &settings.record.httpPort, "Http Port"},
                         {IDC_NET_HTTPS_PORT, &settings.record.httpsPort, "Https Port"}};
    uint16_t values[2] = {};
    for (std::size_t k = 0; k < 2; ++k) {
        QLineEdit* box = Edit(boxes[k].id);
        const std::optional<uint16_t> port = ReadPortNumber(View(box->text().trimmed().toLocal8Bit()));
        if (!port) {
            ShowOkMessageBox(this, QStringLiteral("%1 must be a number from 0 to 65535.").arg(QLatin1String(boxes[k].label)));
            box->setFocus();
            return false;
        }
        values[k] = *port;
    }
    *boxes[0].field = values[0];
    *boxes[1].field = values[1];
    return true;
}

void CDialogSetNetwork::SendToCheckedRows(uint32_t start, bool sequential) {
    if (!engine) return;   // the rows keep "Sending...": there is nothing to send with
    BusyCursor busy;
    for (int i = 0; i < checkList->GetItemCount(); ++i) {
        if (!checkList->GetCheck(i)) continue;
        const DeviceRecord* device = checkList->GetItemData(i);
        if (!device) continue;
        char address[20];
        std::snprintf(address, sizeof address, "%u.%u.%u.%u", start >> 24, (start >> 16) & 0xFFu, (start >> 8) & 0xFFu,
                      start & 0xFFu);
        localtext::WriteField(settings.record.ipAddress, sizeof settings.record.ipAddress, address);
        engine->SetNetwork(*device, settings.record);   // sends, then pauses 300 ms
        if (sequential) ++start;
    }
}
