#pragma once
// Message boxes whose buttons speak the program's language. The system names them in the
// user's UI language, which the language setting may have overruled.

#include "Win32Api.h"

#include <string_view>

// MessageBoxW with `type`'s buttons renamed from the string table; its result.
int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);
