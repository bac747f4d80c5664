// The window's Export, edited, is a plan for vantrel-cli: its headings are read, its
// columns a plan does not know skipped, its words for the mode and HTTPS understood.

#include "ApplyPlan.h"
#include "ColumnTable.h"
#include "DeviceCsv.h"
#include "DeviceTexts.h"
#include "LocalText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns two device records and their table cells into CSV with DeviceCsv and gives that same text
// to ParsePlan, so the writer and the reader are held to the same headings and words. The second
// record starts as a copy of the first and then gets its own MAC, address mode and HTTPS setting,
// so the checks can tell whether each plan line took its settings from its own row.
TEST(ExportAsPlan, EveryRowIsAPlanLineWithItsSettings)
{
    DeviceRecord a{}, b{};
    localtext::WriteField(a.mac, sizeof a.mac, "02:56:44:00:00:01");
    localtext::WriteField(a.ipAddress, sizeof a.ipAddress, "10.9.0.101");
    localtext::WriteField(a.netmask, sizeof a.netmask, "255.255.255.0");
    localtext::WriteField(a.gateway, sizeof a.gateway, "10.9.0.254");
    a.addressMode = 1;
    a.httpPort = 80;
    a.httpsEnabled = 1;
    a.httpsPort = 8443;
    b = a;
    localtext::WriteField(b.mac, sizeof b.mac, "02:56:44:00:00:02");
    b.addressMode = 0;
    b.httpsEnabled = 0;
    RowCells cellsA, cellsB;
    cellsA[COL_NO] = u" 1";
    cellsA[COL_MAC] = u"02:56:44:00:00:01";
    cellsA[COL_ADDRESS] = u"10.9.0.101";
    cellsA[COL_RESULT] = u"Network setup successful";
    cellsB = cellsA;
    cellsB[COL_NO] = u" 2";
    cellsB[COL_MAC] = u"02:56:44:00:00:02";
    const std::string csv = DeviceCsv(ColumnHeadings(), {{&cellsA, &a}, {&cellsB, &b}});

    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParsePlan(csv, lines, errors)) << (errors.empty() ? "" : errors.front()) << "\n" << csv;
    // Fatal, because lines[0] and lines[1] are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].mac, "02:56:44:00:00:01");
    EXPECT_EQ(lines[0].given.addressMode, std::optional<uint8_t>(1));
    EXPECT_EQ(lines[0].given.addressTexts[static_cast<std::size_t>(ChangeField::Ip)],
              std::optional<std::string>("10.9.0.101"));
    EXPECT_EQ(lines[0].given.addressTexts[static_cast<std::size_t>(ChangeField::Gateway)],
              std::optional<std::string>("10.9.0.254"));
    EXPECT_EQ(lines[0].given.httpsEnabled, std::optional<bool>(true));
    // Index 1 is the HTTPS port: 8443 went into httpsPort, 80 into httpPort. Ports and addresses
    // stay text in a plan line, while the mode and HTTPS become values.
    EXPECT_EQ(lines[0].given.portTexts[1], std::optional<std::string>("8443"));
    EXPECT_EQ(lines[1].given.addressMode, std::optional<uint8_t>(0));
    EXPECT_EQ(lines[1].given.httpsEnabled, std::optional<bool>(false));
}

}   // namespace
