#include "LoggedDatagram.h"

#include <charconv>

namespace {

// The text after "key": up to the next comma or brace (numbers) or quote (strings).
std::optional<std::string_view> Value(std::string_view line, std::string_view key, bool quoted)
{
    const std::string pattern = "\"" + std::string(key) + "\":" + (quoted ? "\"" : "");
    const std::size_t start = line.find(pattern);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t from = start + pattern.size();
    const std::size_t end = line.find_first_of(quoted ? "\"" : ",}", from);
    if (end == std::string_view::npos)
        return std::nullopt;
    return line.substr(from, end - from);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <typename T>
bool Number(std::string_view text, T& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}   // namespace

std::optional<LoggedDatagram> ParseLoggedDatagram(std::string_view line)
{
    const auto from = Value(line, "from", true);
    const auto to = Value(line, "to", true);
    const auto len = Value(line, "len", false);
    const auto type = Value(line, "type", false);
    const auto hex = Value(line, "hex", true);
    if (!from || !to || !len || !type || !hex || hex->size() % 2 != 0)
        return std::nullopt;

    LoggedDatagram d;
    d.from = std::string(*from);
    d.to = std::string(*to);
    if (!Number(*len, d.len) || !Number(*type, d.type))
        return std::nullopt;
    d.bytes.reserve(hex->size() / 2);
    for (std::size_t i = 0; i < hex->size(); i += 2) {
        const int high = HexDigit((*hex)[i]);
        const int low = HexDigit((*hex)[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        d.bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    if (d.bytes.size() != d.len)
        return std::nullopt;
    if (const auto time = Value(line, "time_us", false); time && !Number(*time, d.timeUs))
        return std::nullopt;
    return d;
}
