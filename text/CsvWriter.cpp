/*
 * Builds CSV lines in out_, one field at a time. Text fields pass through CsvField, numbers only
 * through Quoted, and Append sets the commas until EndLine closes the line.
 */
#include "CsvWriter.h"

#include "NeutralText.h"
#include "Utf8.h"

namespace {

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
    const std::string text = CsvText(utf8);
    // The apostrophe goes on before quoting, so that it ends up inside the quotes: =A,1 becomes
    // "'=A,1".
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
    // The flag, not the content, decides on the comma, so an empty first field still gets one
    // after it.
    if (fieldInLine_)
        out_ += ',';
    out_ += field;
    fieldInLine_ = true;
}
