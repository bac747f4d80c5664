#pragma once
// The language of the program's texts, chosen once at start-up (app/LanguageChoice.h)
// before any window exists. Until then, and in every test that does not choose, Korean.

enum class Language {
    Korean,
    English,
};

void SetLanguage(Language language);
Language CurrentLanguage();
