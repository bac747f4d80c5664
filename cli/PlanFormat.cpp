#include "PlanFormat.h"

#include "DottedAddress.h"
#include "LocalText.h"
#include "Utf8.h"

#include <algorithm>
#include <unordered_map>

namespace {

SheetCell Text(std::string text) { return {std::move(text), SheetCell::Kind::Text}; }

}   // namespace

Sheet PlanSheet(const ChangePlan& plan, const std::vector<PlanFinding>& findings)
{
    // Each request's warnings: the findings that name its device, and those of an address
    // it shares, in the findings' order. Looked up by MAC and address, not searched for.
    std::unordered_map<std::string, std::vector<std::size_t>> byMac;
    std::unordered_map<uint32_t, std::vector<std::size_t>> sharedAt;
    for (std::size_t k = 0; k < findings.size(); ++k) {
        byMac[findings[k].mac].push_back(k);
        if (findings[k].fault == PlanFault::SameAddress)
            sharedAt[findings[k].address].push_back(k);
    }
    const auto indexes = [](const auto& index, const auto& key) {
        const auto found = index.find(key);
        return found == index.end() ? std::vector<std::size_t>() : found->second;
    };

    Sheet sheet;
    sheet.columns = {"mac", "address_now", "address_new", "changes", "warnings"};
    sheet.rows.reserve(plan.size());
    for (const ChangeRequest& request : plan) {
        const std::string mac = MacOf(request.device);
        const std::optional<uint32_t> address = DottedNumber(localtext::ReadField(request.settings.ipAddress, 20));
        std::string changes, warnings;
        for (const SettingChange& change : ChangedSettings(request)) {
            changes += (changes.empty() ? "" : "; ") + change.name + " " + utf8::FromUtf16(change.before) + " -> "
                     + utf8::FromUtf16(change.after);
        }
        std::vector<std::size_t> mine = indexes(byMac, mac);
        if (request.settings.addressMode == 1 && address) {
            const std::vector<std::size_t> shared = indexes(sharedAt, *address);
            mine.insert(mine.end(), shared.begin(), shared.end());
            std::sort(mine.begin(), mine.end());
            mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
        }
        for (const std::size_t k : mine)
            warnings += (warnings.empty() ? "" : "; ") + utf8::FromUtf16(findings[k].message);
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
