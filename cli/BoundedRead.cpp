#include "BoundedRead.h"

#include "ConsoleSystem.h"

#include <cstdio>

BoundedRead ReadBounded(const std::string& path, std::size_t limit, std::string& text, bool* othersMayRead)
{
    text.clear();
    std::FILE* file = console::OpenFile(path);
    if (!file)
        return BoundedRead::Unreadable;
    // Straight into `text`: a stream buffer would keep a copy of the file (a password
    // file's secret) in memory that is freed unwiped.
    std::setvbuf(file, nullptr, _IONBF, 0);
    if (othersMayRead)
        *othersMayRead = console::OthersMayRead(file);
    text.resize(limit + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const std::size_t n = std::fread(text.data() + got, 1, text.size() - got, file);
        if (n == 0)
            break;
        got += n;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        text.clear();
        return BoundedRead::Unreadable;
    }
    text.resize(got > limit ? limit : got);
    return got > limit ? BoundedRead::TooLarge : BoundedRead::Read;
}
