// The device list's context menu: a row's web pages, copying, the export, the as-built
// list, opening a plan and the user's own settings file. (The About item is in the window
// menu, which the layer shows on the window's background.)

#include "CVantrelDlg.h"

#include "AsBuiltList.h"
#include "ColumnTable.h"
#include "CsvWriter.h"
#include "DeviceCsv.h"
#include "DeviceTexts.h"
#include "FieldText.h"
#include "FilePath.h"
#include "SettingsFile.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <fstream>

namespace {

std::u16string Utf8Text(std::string_view text)
{
    std::u16string out;
    utf8::ToUtf16(text, out);
    return out;
}

// The save box opens on `file` in the user's documents folder, not in the program's (or
// wherever the process was started).
std::u16string DocumentsFileName(const char* file)
{
    const std::string folder = DocumentsFolder();
    std::u16string name;
    utf8::ToUtf16(folder.empty() ? std::string(file) : Utf8FromPath(PathFromUtf8(folder) / file), name);
    return name;
}

std::u16string RowText(const RowCells& cells)
{
    std::u16string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        std::u16string_view cell = cells[c];
        // The number cell is stored with a leading space, " 1" for the first device, which should
        // not be pasted along.
        while (!cell.empty() && cell.front() == u' ')
            cell.remove_prefix(1);
        // The tab goes in even before an empty cell, so later cells keep their column when pasted.
        if (c)
            text += u'\t';
        text += cell;
    }
    return text;
}

}   // namespace

void CVantrelDlg::OnContextMenu(int id, int row)
{
    if (id != IDC_DEVICE_LIST)
        return;
    const int device = DeviceOfRow(row);
    std::vector<PopupItem> items;
    if (device >= 0) {
        const DeviceRecord& record = *table.Row(device).record;
        items.push_back({IDM_OPEN_HTTP, std::u16string(LoadString(IDS_MENU_OPEN_HTTP)), true});
        if (record.httpsEnabled)
            items.push_back({IDM_OPEN_HTTPS, FormatString(IDS_MENU_OPEN_HTTPS, {DecimalText(record.httpsPort)}), true});
        items.push_back({});
        items.push_back({IDM_COPY_MAC, std::u16string(LoadString(IDS_MENU_COPY_MAC)), true});
        items.push_back({IDM_COPY_ADDRESS, std::u16string(LoadString(IDS_MENU_COPY_ADDRESS)), true});
        items.push_back({IDM_COPY_ROW, std::u16string(LoadString(IDS_MENU_COPY_ROW)), true});
        items.push_back({});
    }
    // The last change again, to the devices it did not get through to (Stop, then this).
    if (const std::size_t unfinished = session.RowsToRetry().size(); unfinished != 0 && !status.sending) {
        items.push_back({IDM_RETRY_CHANGE,
                         FormatString(IDS_MENU_RETRY_CHANGE, {DecimalText(static_cast<int64_t>(unfinished))}), true});
        items.push_back({});
    }
    items.push_back({IDM_EXPORT, std::u16string(LoadString(IDS_MENU_EXPORT)), DeviceCount() != 0});
    items.push_back({IDM_EXPORT_AS_BUILT, std::u16string(LoadString(IDS_MENU_AS_BUILT)), DeviceCount() != 0});
    items.push_back({IDM_APPLY_PLAN, std::u16string(LoadString(IDS_MENU_APPLY_PLAN)), DeviceCount() != 0});
    // Where the record of the changes is, for the site owner.
    if (!session.settings.changeLogFile.empty())
        items.push_back({IDM_COPY_CHANGE_LOG,
                         FormatString(IDS_MENU_COPY_CHANGE_LOG, {Utf8Text(session.settings.changeLogFile)}), true});
    // A login, timeout or language of the user's own, where a user may write.
    if (!userSettingsFile.empty())
        items.push_back({IDM_EDIT_SETTINGS, FormatString(IDS_MENU_EDIT_SETTINGS, {Utf8Text(userSettingsFile)}), true});
    OnRowCommand(window->TrackPopupMenu(items), row);
}

void CVantrelDlg::OnRowCommand(unsigned command, int row)
{
    if (command == IDM_EXPORT || command == IDM_EXPORT_AS_BUILT) {
        const bool asBuilt = command == IDM_EXPORT_AS_BUILT;
        const std::string file = window->GetSaveFileName(
            LoadString(asBuilt ? IDS_AS_BUILT_CAPTION : IDS_EXPORT_CAPTION),
            DocumentsFileName(asBuilt ? "as-built.csv" : "devices.csv"), LoadString(IDS_EXPORT_FILTER), u"*.csv");
        if (file.empty())
            return;
        std::ofstream out(PathFromUtf8(file), std::ios::binary | std::ios::trunc);
        out << UTF8_BOM << (asBuilt ? AsBuiltText() : ExportText());
        out.close();
        if (!out)
            MessageBox(LoadString(IDS_EXPORT_FAILED));
        return;
    }
    if (command == IDM_APPLY_PLAN) {
        plan.ChooseAndOpen();
        return;
    }
    if (command == IDM_COPY_CHANGE_LOG) {
        system.SetClipboardText(Utf8Text(session.settings.changeLogFile));
        return;
    }
    if (command == IDM_EDIT_SETTINGS) {
        EditUserSettings();
        return;
    }
    if (command == IDM_RETRY_CHANGE) {
        OnRetryChange();
        return;
    }
    const int device = DeviceOfRow(row);
    if (device < 0)
        return;
    const DeviceRow& chosen = table.Row(device);
    switch (command) {
    case IDM_OPEN_HTTP: OpenWebPage(row, false); break;
    case IDM_OPEN_HTTPS: OpenWebPage(row, true); break;
    case IDM_COPY_MAC: system.SetClipboardText(chosen.cells[COL_MAC]); break;
    case IDM_COPY_ADDRESS: system.SetClipboardText(chosen.cells[COL_ADDRESS]); break;
    case IDM_COPY_ROW: system.SetClipboardText(RowText(chosen.cells)); break;
    default: break;
    }
}

void CVantrelDlg::EditUserSettings()
{
    const std::u16string shown = Utf8Text(userSettingsFile);
    if (!MakeUserSettingsFile(userSettingsFile, system.ProgramFolder()))
        MessageBox(FormatString(IDS_SETTINGS_NOT_MADE, {shown}));
    else if (!system.OpenTextFile(userSettingsFile))
        MessageBox(FormatString(IDS_SETTINGS_NOT_OPENED, {shown}));
}

std::string CVantrelDlg::ExportText()
{
    // The shown rows, in the shown order: what the user sees is what the file holds.
    const RowCells headings = ColumnHeadings();
    std::vector<CsvRow> rows;
    for (int r = 0; r < ShownRowCount(); ++r) {
        const DeviceRow& row = table.Row(table.DeviceAt(r));
        rows.push_back({&row.cells, row.record.get()});
    }
    return DeviceCsv(headings, rows);
}

std::string CVantrelDlg::AsBuiltText() { return AsBuiltCsv(AsBuilt(table, session.LoggedChanges())); }
