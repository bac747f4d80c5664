// The change log: what one line records (and that the login is not among it), the file
// kept for the user alone, never written through a link, and rotated when it grows; each
// file begun starts with the byte-order mark a spreadsheet needs, and only there.

#include "ChangeLog.h"
#include "CsvWriter.h"
#include "LocalText.h"
#include "RecordFields.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <chrono>
#include <future>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

ChangeLogEntry Entry(const std::string& result = "Network setup successful")
{
    ChangeLogEntry e;
    e.time = std::chrono::system_clock::from_time_t(1798761600);   // 2027-01-01T00:00:00Z
    e.interfaceAddress = u"10.9.0.1";
    ClearRecord(e.request.device);
    Put(e.request.device.mac, "02:56:44:00:00:01");
    Put(e.request.device.ipAddress, "10.9.0.101");
    e.request.settings = e.request.device;
    Put(e.request.settings.ipAddress, "10.9.0.201");
    Put(e.request.settings.netmask, "255.255.255.0");
    Put(e.request.settings.gateway, "=HYPERLINK(\"x\")");   // as a device might hand it over
    Put(e.request.settings.userId, "installer");
    Put(e.request.settings.password, "s3cret");
    e.request.settings.addressMode = 1;
    e.request.settings.httpPort = 80;
    e.request.settings.httpsPort = 443;
    localtext::FromLocal8(result, e.result);
    return e;
}

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ChangeLog, OneLineAnOutcomeWithoutTheLogin)
{
    EXPECT_EQ(ChangeLogHeading(), "time,interface,mac,address_before,mode,ip,netmask,gateway,dns1,dns2,master,https,"
                                  "http_port,https_port,result\r\n");
    const std::string line = ChangeLogLine(Entry());
    EXPECT_EQ(line, "2027-01-01T00:00:00Z,10.9.0.1,02:56:44:00:00:01,10.9.0.101,static,10.9.0.201,255.255.255.0,"
                    "\"'=HYPERLINK(\"\"x\"\")\",,,,off,80,443,Network setup successful\r\n");
    EXPECT_EQ(line.find("s3cret"), std::string::npos);
    EXPECT_EQ(line.find("installer"), std::string::npos);
}

TEST(ChangeLog, AppendsUnderOneHeadingAndRotates)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path file = dir.Path() / "vantrel" / "changes.csv";   // its folder is made
    ASSERT_TRUE(AppendChangeLog(file.string(), Entry()));
    ASSERT_TRUE(AppendChangeLog(file.string(), Entry("No reply")));
    const std::string bom(UTF8_BOM);
    const std::string text = Read(file);
    EXPECT_EQ(text, bom + ChangeLogHeading() + ChangeLogLine(Entry()) + ChangeLogLine(Entry("No reply")));
#ifndef _WIN32
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
#endif

    // Past the limit the old file moves aside whole and a new one starts with the mark
    // and its heading.
    std::filesystem::resize_file(file, CHANGE_LOG_ROTATE_BYTES);
    ASSERT_TRUE(AppendChangeLog(file.string(), Entry("Failed to set network")));
    EXPECT_EQ(Read(file), bom + ChangeLogHeading() + ChangeLogLine(Entry("Failed to set network")));
    std::filesystem::path old = file;
    old += ".1";
    EXPECT_EQ(std::filesystem::file_size(old), CHANGE_LOG_ROTATE_BYTES);
    EXPECT_TRUE(Read(old).starts_with(bom + ChangeLogHeading()));
}

// A log an earlier version began, without the mark, is only appended to: a mark in the
// middle of a file would be a stray character in a cell.
TEST(ChangeLog, AppendingToAFileWithoutTheMarkAddsNone)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path file = dir.Path() / "changes.csv";
    const std::string before = ChangeLogHeading() + ChangeLogLine(Entry());
    std::ofstream(file, std::ios::binary) << before;
    ASSERT_TRUE(AppendChangeLog(file.string(), Entry("No reply")));
    const std::string text = Read(file);
    EXPECT_EQ(text, before + ChangeLogLine(Entry("No reply")));
    EXPECT_EQ(text.find(UTF8_BOM), std::string::npos);
}

#ifndef _WIN32
TEST(ChangeLog, NeverWritesThroughALink)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path target = dir.Path() / "elsewhere";
    std::ofstream(target) << "keep";
    const std::filesystem::path file = dir.Path() / "changes.csv";
    std::filesystem::create_symlink(target, file);
    EXPECT_FALSE(AppendChangeLog(file.string(), Entry()));
    EXPECT_EQ(Read(target), "keep");
    EXPECT_EQ(NotAChangeLog(file.string()), "a link");
}

// A FIFO at the log's name is refused at once, with or without a reader at its other end
// (without one, an open that waits would wait for ever; with one, the line would go to
// the reader). Should the append wait all the same, the test opens the reader that lets
// it go on and fails.
TEST(ChangeLog, RefusesAFifoWithoutWaiting)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path file = dir.Path() / "changes.csv";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(NotAChangeLog(file.string()), "a FIFO");
    for (const bool reader : {false, true}) {
        const int readEnd = reader ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        auto appended = std::async(std::launch::async, [&] { return AppendChangeLog(file.string(), Entry()); });
        const bool ended = appended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        const int released = ended ? -1 : ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_TRUE(ended) << "reader " << reader;
        EXPECT_FALSE(appended.get()) << "reader " << reader;
        for (const int fd : {readEnd, released}) {
            if (fd < 0)
                continue;
            char byte = 0;
            EXPECT_LE(::read(fd, &byte, 1), 0) << "nothing reached the reader";
            ::close(fd);
        }
    }
}
#endif

TEST(ChangeLog, NothingThereOrAFileIsNoFault)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path file = dir.Path() / "changes.csv";
    EXPECT_EQ(NotAChangeLog(file.string()), "");
    ASSERT_TRUE(AppendChangeLog(file.string(), Entry()));
    EXPECT_EQ(NotAChangeLog(file.string()), "");
    EXPECT_EQ(NotAChangeLog(dir.Path().string()), "a folder");
}

TEST(ChangeLog, NoFileNoRecord) { EXPECT_FALSE(AppendChangeLog("", Entry())); }

}   // namespace
