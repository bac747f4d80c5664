#pragma once
// A stream buffer that hands its text on in whole UTF-8 characters: no write ends inside
// a character, however the text was cut into << calls (std::cerr flushes after each), so
// that a console, or a program reading a pipe, never gets half of one. The Windows console
// seam puts one under std::cout and one under std::cerr (ConsoleSystemWin32.cpp).

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

// The length of the longest start of `text` that ends on a whole character: all of it,
// unless it ends in the first bytes of a character whose rest has not come yet. Bytes
// that are no UTF-8 at all count as whole, so that nothing is held back for ever.
std::size_t WholeCharactersLength(std::string_view text);

class WholeCharacterBuffer : public std::streambuf {
public:
    // Writes bytes on; false when they could not be written.
    using Sink = std::function<bool(std::string_view bytes)>;

    // Text is handed on at each flush, and whenever `capacity` bytes are waiting.
    explicit WholeCharacterBuffer(Sink sink, std::size_t capacity = 64 * 1024);
    // Hands on what is left, an unfinished character too: nothing more will come.
    ~WholeCharacterBuffer() override;
    WholeCharacterBuffer(const WholeCharacterBuffer&) = delete;
    WholeCharacterBuffer& operator=(const WholeCharacterBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool HandOn(bool everything);

    Sink sink_;
    std::size_t capacity_;
    std::string waiting_;
};
