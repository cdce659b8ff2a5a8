#pragma once

#include <optional>
#include <string_view>

#include "words/language.h"

// The language of every line the converter prints: one language per line, chosen once at start
// from the user's settings. The dialogs speak Japanese only; the converter follows the user.
namespace quorvane {

// The faces' one list of languages: the words of the floors below come in the same ones.
using CliLanguage = Language;

// The language that the locale's messages category names, by POSIX's order: LC_ALL overrides
// LC_MESSAGES, which overrides LANG, and an empty value counts as unset. A name starting with "ja"
// (ja, ja_JP.UTF-8, ja_JP.eucJP) is Japanese, any other (C, POSIX, en_US.UTF-8) English. None
// when all three are unset or empty: the platform's own setting decides then. The locale need not
// be installed: only its name is read.
[[nodiscard]] std::optional<CliLanguage> LanguageOfLocale(std::string_view lc_all,
                                                          std::string_view lc_messages,
                                                          std::string_view lang);

// LanguageOfLocale of this process's environment.
[[nodiscard]] std::optional<CliLanguage> LanguageOfEnvironment();

// The user's language, decided once by main: the environment's locale names when they name one
// (so that a script, a test or help2man can choose), else the platform's own setting (POSIX: the
// "C" locale, English; Windows: the user interface language).
[[nodiscard]] CliLanguage UserLanguage();

}  // namespace quorvane
