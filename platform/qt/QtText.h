#pragma once
// The layer's texts are UTF-16 like QString's, so they cross over without conversion.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

inline QString ToQString(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline std::u16string ToU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}
