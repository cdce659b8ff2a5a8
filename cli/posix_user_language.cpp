// The user's language on POSIX systems: the locale's messages category, and English for the "C"
// locale that a process without any of its variables runs in.

#include "cli/cli_language.h"

namespace quorvane {

CliLanguage UserLanguage() {
  return LanguageOfEnvironment().value_or(CliLanguage::English);
}

}  // namespace quorvane
