#pragma once
// A plan file opened in the main window: chosen in the open-file box, or given on the
// command line and opened once the first scan has settled; read, checked, previewed,
// asked about once, then sent through the window's one way of sending a change.

#include "ChangePlan.h"
#include "ScanSettle.h"

#include <optional>
#include <string>
#include <vector>

class CVantrelDlg;

class PlanCommand {
public:
    explicit PlanCommand(CVantrelDlg& dialog) : dialog_(dialog) {}

    std::string onStart;   // a plan file opened once the first scan has settled; empty: none

    void ChooseAndOpen();   // the open-file box, then Open
    void Open(const std::string& file);
    void OpenWhenSettled();   // onStart, once the first probe's answers stop coming
    void OnTick();            // the window's plan timer

private:
    void Preview(const std::vector<PlanLine>& lines, const std::vector<int>& devices, std::vector<std::u16string> notes,
                 const std::optional<std::string>& start);

    CVantrelDlg& dialog_;
    ScanSettle settle_;   // the plan timer's looks
};
