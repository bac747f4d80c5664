#include "ChangeLog.h"

#include "CsvWriter.h"
#include "FilePath.h"
#include "LocalText.h"
#include "SafeFileWrite.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

std::u16string Local(std::string_view field)
{
    std::u16string text;
    localtext::FromLocal8(field, text);
    return text;
}

template <std::size_t N>
std::u16string Field(const char (&field)[N])
{
    return Local(localtext::ReadField(field, N));
}

// UTC, to the second, as ISO 8601: the same on every PC of a site.
std::string TimeText(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}   // namespace

std::string ChangeLogHeading()
{
    CsvWriter out;
    for (const char* name : {"time", "interface", "mac", "address_before", "mode", "ip", "netmask", "gateway", "dns1",
                             "dns2", "master", "https", "http_port", "https_port", "result"})
        out.Text(std::string_view(name));
    out.EndLine();
    return out.Out();
}

std::string ChangeLogLine(const ChangeLogEntry& entry)
{
    const DeviceRecord& device = entry.request.device;
    const DeviceRecord& sent = entry.request.settings;
    CsvWriter out;
    out.Text(TimeText(entry.time));
    out.Text(entry.interfaceAddress);
    out.Text(Field(device.mac));
    out.Text(Field(device.ipAddress));
    out.Text(std::string_view(sent.addressMode == 1 ? "static" : sent.addressMode == 0 ? "dhcp" : "other"));
    for (const std::u16string& text : {Field(sent.ipAddress), Field(sent.netmask), Field(sent.gateway),
                                       Field(sent.dns1), Field(sent.dns2), Field(sent.masterAddress)})
        out.Text(text);
    out.Text(SwitchText(sent.httpsEnabled != 0));
    out.Number(std::to_string(sent.httpPort));
    out.Number(std::to_string(sent.httpsPort));
    out.Text(entry.result);
    out.EndLine();
    return out.Out();
}

bool AppendChangeLog(const std::string& file, const ChangeLogEntry& entry)
{
    if (file.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(PathFromUtf8(file).parent_path(), error);
    // The mark goes in with the heading, so only a file begun anew (the first, or the one
    // after a rotation) gets it, never the middle of one.
    return AppendFileSafely(file, ChangeLogLine(entry), CHANGE_LOG_ROTATE_BYTES,
                            std::string(UTF8_BOM) + ChangeLogHeading());
}

std::string NotAChangeLog(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::symlink_status(PathFromUtf8(file), error).type()) {
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::directory: return "a folder";
    case fs::file_type::symlink: return "a link";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::regular:
    case fs::file_type::not_found:
    case fs::file_type::none: return {};
    default: return "a file of another kind";
    }
}
