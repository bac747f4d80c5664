#pragma once
// The change log (ChangeLog.h) read back: each device's last request and its result, for
// the as-built list. The rotated file comes first, then the current one, so that a later
// line replaces an earlier one of the same MAC.

#include "AsBuiltList.h"

#include <string>
#include <string_view>

// From the text of one log file, over what `last` holds already. Lines that are not a
// log's (no heading, a quote not closed, too few cells) are passed over.
void ReadLastChanges(std::string_view logText, LastChanges& last);

// From `file` and its rotated predecessor `file`.1; nothing from a file that is missing,
// unreadable or larger than a log ever grows.
LastChanges LastChangesOf(const std::string& file);
