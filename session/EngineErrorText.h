#pragma once
// What the main window's box says for an engine's failure: the code's name as the first
// line, as it always was, then one plain sentence a user can act on.

#include "Language.h"

#include <cstdint>
#include <string>
#include <string_view>

// `data` is the notification's lparam: the socket layer's error number for ERR_BIND and
// ERR_SEND. `localAddress` is the chosen interface's address. Empty for codes that show
// no box.
std::u16string EngineErrorText(uint32_t code, intptr_t data, std::u16string_view localAddress);
// The same in a language asked for (vantrel-cli's are English).
std::u16string EngineErrorText(uint32_t code, intptr_t data, std::u16string_view localAddress, Language language);
