/*
 * Picks the converter's language from the locale variables, taking the first one that is set and
 * not empty.
 */
#include "cli/cli_language.h"

#include <cstdlib>

namespace quorvane {

std::optional<CliLanguage> LanguageOfLocale(std::string_view lc_all, std::string_view lc_messages,
                                            std::string_view lang) {
  for (const std::string_view name : {lc_all, lc_messages, lang}) {
    if (name.empty()) continue;
    // Only the first non-empty name counts: LC_ALL "", LC_MESSAGES "C", LANG "ja_JP.UTF-8" gives
    // English, because "C" ends the search.
    return name.starts_with("ja") ? CliLanguage::Japanese : CliLanguage::English;
  }
  return std::nullopt;
}

std::optional<CliLanguage> LanguageOfEnvironment() {
  const auto value = [](const char* name) -> std::string_view {
    const char* text = std::getenv(name);
    return text != nullptr ? text : "";
  };
  return LanguageOfLocale(value("LC_ALL"), value("LC_MESSAGES"), value("LANG"));
}

}  // namespace quorvane
