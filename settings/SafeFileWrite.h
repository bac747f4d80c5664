#pragma once
// Writing a small file of the user's so that nothing planted in its folder is written
// through. The bytes go to a fresh temporary name beside the file, opened only if nothing
// is there yet (a link or a file already there is never opened: another name is tried),
// readable by the user alone, flushed to the disk, then renamed over the file in one step.
// A crash leaves the old file or the new one, never half of one; a link at the file's own
// name is replaced, not followed. One file per system (settings/SafeFileWriteLinux.cpp,
// SafeFileWriteWin32.cpp).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// `file` in the 8-bit form file names take; its folder must exist. False when it cannot
// be written; no temporary file is left behind then. `nextName` gives the number each
// temporary name ends in (eight hex digits), random unless a test says otherwise.
bool WriteFileSafely(const std::string& file, std::string_view bytes, const std::function<uint32_t()>& nextName = {});

// The temporary names WriteFileSafely uses for `file` start with this.
std::string TemporaryPrefix(const std::string& file);

// Appends `bytes` to the user's log `file`, creating it readable by the user alone; never
// through a link, and only to a regular file: anything else at the name (a FIFO, a
// device) is refused without waiting. Past `rotateAt` bytes the file is first renamed to
// `file` + ".1" (the one before that goes), so a log that runs for years stays small. A
// file begun anew starts with `heading`. False when it cannot.
bool AppendFileSafely(const std::string& file, std::string_view bytes, std::uint64_t rotateAt,
                      std::string_view heading = {});
