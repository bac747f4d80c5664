#pragma once
// Texts between the window layer (UTF-16), the templates (UTF-8) and the platform's wide
// strings. File names leave the layer as UTF-8, whatever the ANSI code page.

#include <string>
#include <string_view>

std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
