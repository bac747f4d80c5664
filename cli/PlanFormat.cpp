#include "PlanFormat.h"

#include "LocalText.h"
#include "Utf8.h"

namespace {

SheetCell Text(std::string text) { return {std::move(text), SheetCell::Kind::Text}; }

}   // namespace

Sheet PlanSheet(const ChangePlan& plan, const std::vector<PlanFinding>& findings)
{
    Sheet sheet;
    sheet.columns = {"mac", "address_now", "address_new", "changes", "warnings"};
    for (const ChangeRequest& request : plan) {
        const std::string mac = MacOf(request.device);
        const std::optional<uint32_t> address = DottedNumber(localtext::ReadField(request.settings.ipAddress, 20));
        std::string changes, warnings;
        for (const SettingChange& change : ChangedSettings(request)) {
            changes += (changes.empty() ? "" : "; ") + change.name + " " + utf8::FromUtf16(change.before) + " -> "
                     + utf8::FromUtf16(change.after);
        }
        for (const PlanFinding& finding : findings) {
            const bool shared = finding.fault == PlanFault::SameAddress && request.settings.addressMode == 1 && address
                             && finding.address == *address;
            if (finding.mac == mac || shared)
                warnings += (warnings.empty() ? "" : "; ") + utf8::FromUtf16(finding.message);
        }
        sheet.rows.push_back({Text(FieldUtf8(request.device.mac)), Text(FieldUtf8(request.device.ipAddress)),
                              Text(FieldUtf8(request.settings.ipAddress)), Text(changes), Text(warnings)});
    }
    return sheet;
}

PlanVerdict Judge(const std::vector<PlanFinding>& findings)
{
    PlanVerdict verdict;
    for (const PlanFinding& finding : findings) {
        // One address for two devices would take both off the network: never sent from a script.
        const bool refused = IsRefusal(finding.fault) || finding.fault == PlanFault::SameAddress;
        (refused ? verdict.refused : verdict.overrulable).push_back(&finding);
    }
    return verdict;
}
