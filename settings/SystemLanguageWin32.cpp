// The user's UI language as Windows keeps it.

#include "LanguageChoice.h"

#include <windows.h>

Language SystemLanguage()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN ? Language::Korean : Language::English;
}
