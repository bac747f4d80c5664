#include "Language.h"

#include <atomic>

namespace {
// Set before the engine's threads start; atomic only so that a late reader never tears.
std::atomic<Language> chosen{Language::Korean};
}   // namespace

void SetLanguage(Language language) { chosen.store(language, std::memory_order_relaxed); }

Language CurrentLanguage() { return chosen.load(std::memory_order_relaxed); }
