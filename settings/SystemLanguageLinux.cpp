// The user's UI language from the locale variables.

#include "LanguageChoice.h"

#include <cstdlib>

Language SystemLanguage()
{
    return LanguageFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}
