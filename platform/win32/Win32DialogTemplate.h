#pragma once
// A dialog template of res/ as the platform's dialog manager reads it: an extended
// template (DLGTEMPLATEEX and its items) built in memory, so that the one table in res/
// is the only source of every dialog's layout.

#include "DialogTemplate.h"

#include <cstdint>
#include <vector>

// The template's words, the first of them DWORD-aligned as the dialog manager needs.
std::vector<uint16_t> BuildDialogTemplate(const DialogTemplate& dialog);
