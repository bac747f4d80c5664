#include "WholeCharacterBuffer.h"

#include <utility>

namespace {

// How many bytes a character with this first byte has; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}   // namespace

std::size_t WholeCharactersLength(std::string_view text)
{
    // Back over at most three continuation bytes to the byte that starts the last
    // character; it is unfinished when its sequence wants more than the bytes there are.
    std::size_t start = text.size();
    for (std::size_t back = 0; back < 3 && start > 0 && IsContinuation(static_cast<unsigned char>(text[start - 1]));
         ++back)
        --start;
    if (start == 0)
        return text.size();
    const std::size_t lead = start - 1;
    const std::size_t wanted = SequenceLength(static_cast<unsigned char>(text[lead]));
    if (wanted > 1 && text.size() - lead < wanted)
        return lead;
    return text.size();
}

WholeCharacterBuffer::WholeCharacterBuffer(Sink sink, std::size_t capacity)
    : sink_(std::move(sink)), capacity_(capacity)
{
}

WholeCharacterBuffer::~WholeCharacterBuffer() { HandOn(true); }

WholeCharacterBuffer::int_type WholeCharacterBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    waiting_ += traits_type::to_char_type(c);
    if (waiting_.size() >= capacity_ && !HandOn(false))
        return traits_type::eof();
    return c;
}

std::streamsize WholeCharacterBuffer::xsputn(const char* text, std::streamsize count)
{
    waiting_.append(text, static_cast<std::size_t>(count));
    if (waiting_.size() >= capacity_ && !HandOn(false))
        return 0;
    return count;
}

int WholeCharacterBuffer::sync() { return HandOn(false) ? 0 : -1; }

bool WholeCharacterBuffer::HandOn(bool everything)
{
    const std::size_t length = everything ? waiting_.size() : WholeCharactersLength(waiting_);
    if (length == 0)
        return true;
    const bool written = sink_(std::string_view(waiting_).substr(0, length));
    waiting_.erase(0, length);   // written or lost: never twice
    return written;
}
