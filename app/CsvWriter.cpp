#include "CsvWriter.h"

#include "NeutralText.h"
#include "Utf8.h"

namespace {

std::string WithoutControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        char32_t c = 0;
        const bool wellFormed = NextCodePoint(text, at, c);
        if (!wellFormed || (IsControlCharacter(c) && c != '\t' && c != '\r' && c != '\n'))
            out += "\xEF\xBF\xBD";
        else
            out.append(text, start, at - start);
    }
    return out;
}

bool StartsFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string Quoted(std::string_view text)
{
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos
                    || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

}   // namespace

std::string CsvField(std::string_view utf8)
{
    const std::string text = WithoutControls(utf8);
    return StartsFormula(text) ? Quoted("'" + text) : Quoted(text);
}

std::string CsvField(std::u16string_view text) { return CsvField(utf8::FromUtf16(text)); }

void CsvWriter::Text(std::string_view utf8) { Append(CsvField(utf8)); }

void CsvWriter::Text(std::u16string_view text) { Append(CsvField(text)); }

void CsvWriter::Number(std::string_view digits) { Append(Quoted(digits)); }

void CsvWriter::EndLine()
{
    out_ += "\r\n";
    fieldInLine_ = false;
}

void CsvWriter::Append(std::string_view field)
{
    if (fieldInLine_)
        out_ += ',';
    out_ += field;
    fieldInLine_ = true;
}
