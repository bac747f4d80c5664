// Text handed on in whole UTF-8 characters, however it was cut: what a console or a pipe
// gets from vantrel-cli on Windows, where each write shows at once.

#include "WholeCharacterBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(WholeCharacters, LengthStopsBeforeAnUnfinishedCharacter)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t whole;
    } cases[] = {
        {"empty", "", 0},
        {"ascii", "scan\n", 5},
        {"hangul_whole", "\xEA\xB0\x80", 3},
        {"hangul_first_byte", "a\xEA", 1},
        {"hangul_two_of_three", "a\xEA\xB0", 1},
        {"two_byte_half", "\xC3", 0},
        {"four_byte_three_of_four", "x\xF0\x9F\x98", 1},
        {"four_byte_whole", "\xF0\x9F\x98\x80", 4},
        {"stray_continuation", "a\x80", 2},   // no UTF-8: nothing is waited for
        {"continuations_only", "\x80\x80\x80\x80", 4},
        {"lead_that_starts_nothing", "a\xFF", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeCharactersLength(c.text), c.whole);
    }
}

struct Recorder {
    std::vector<std::string> writes;
    WholeCharacterBuffer::Sink Sink()
    {
        return [this](std::string_view bytes) {
            writes.emplace_back(bytes);
            return true;
        };
    }
};

// std::cerr flushes after every <<: a character cut between two of them is held until
// its last byte comes, and goes out whole.
TEST(WholeCharacters, EveryWriteEndsOnACharacter)
{
    Recorder recorder;
    {
        WholeCharacterBuffer buffer(recorder.Sink());
        std::ostream out(&buffer);
        out << std::unitbuf;
        out << "vantrel-cli: \xEA";   // the first byte of U+AC00
        out << "\xB0";
        out << "\x80\xEB\x82\x98 1\n";
        out << "\xF0\x9F";   // half of a four-byte character, then the stream ends
    }
    EXPECT_EQ(recorder.writes, (std::vector<std::string>{"vantrel-cli: ", "\xEA\xB0\x80\xEB\x82\x98 1\n",
                                                         "\xF0\x9F"}));   // the end hands on everything
}

// A long text goes out in pieces as the buffer fills, each one whole; nothing is lost
// or repeated.
TEST(WholeCharacters, FullBufferHandsOnWholePieces)
{
    Recorder recorder;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "\xED\x98\x84";   // 300 bytes of three-byte characters
    {
        WholeCharacterBuffer buffer(recorder.Sink(), 32);
        std::ostream out(&buffer);
        for (char c : text)
            out.put(c);   // one byte at a time, the worst case
        out.flush();
    }
    std::string joined;
    for (const std::string& write : recorder.writes) {
        EXPECT_EQ(write.size() % 3, 0u) << write.size();
        EXPECT_LE(write.size(), 32u);
        joined += write;
    }
    EXPECT_GT(recorder.writes.size(), 1u);
    EXPECT_EQ(joined, text);
}

// A sink that cannot write makes the stream fail, as a closed pipe should.
TEST(WholeCharacters, FailedWriteFailsTheStream)
{
    WholeCharacterBuffer buffer([](std::string_view) { return false; });
    std::ostream out(&buffer);
    out << "lost" << std::flush;
    EXPECT_TRUE(out.bad());
}

}   // namespace
