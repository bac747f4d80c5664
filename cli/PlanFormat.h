#pragma once
// A change plan as --dry-run prints it: per device its MAC, its address now and the one
// its request carries, each setting the request changes, and what the checks found.

#include "PlanChecks.h"
#include "RecordFormat.h"

Sheet PlanSheet(const ChangePlan& plan, const std::vector<PlanFinding>& findings);

// The findings as the command line acts on them: those no --force may overrule, and those
// it may.
struct PlanVerdict {
    std::vector<const PlanFinding*> refused;
    std::vector<const PlanFinding*> overrulable;
};
PlanVerdict Judge(const std::vector<PlanFinding>& findings);
