#pragma once
// Tests write and read a record's fixed text fields as the program does, by field.

#include "LocalText.h"

#include <cstddef>
#include <string>

template <std::size_t N>
void Put(char (&field)[N], const std::string& text)
{
    localtext::WriteField(field, N, text);
}

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return std::string(localtext::ReadField(field, N));
}
