// The user's language on Windows: the user interface language, unless the environment names a
// locale as a POSIX shell on Windows (MSYS2, Cygwin) or a script pinning the language does.

#include <windows.h>

#include "cli/cli_language.h"

namespace quorvane {

CliLanguage UserLanguage() {
  if (const std::optional<CliLanguage> named = LanguageOfEnvironment()) return *named;
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? CliLanguage::Japanese
                                                                      : CliLanguage::English;
}

}  // namespace quorvane
