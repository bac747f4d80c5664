#pragma once
// Files from outside read with a limit: never more than the limit and one byte, so that
// a huge file or an endless one (/dev/zero, a pipe that never ends) is refused at once.

#include <cstddef>
#include <string>

enum class BoundedRead { Read, Unreadable, TooLarge };

// The start of the UTF-8 `path`: its whole content into `text` when it holds at most
// `limit` bytes (Read), else the first `limit` bytes (TooLarge). `othersMayRead` tells
// whether users other than its owner may read it, when the caller wants to know.
BoundedRead ReadBounded(const std::string& path, std::size_t limit, std::string& text, bool* othersMayRead = nullptr);
