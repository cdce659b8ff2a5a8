#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_language.h"
#include "messages/diagnostic.h"

// The converter's own words about the files named on the command line. Each message is one line
// "program: NAME: reason" (TerminalMessageSink::ReportAbout); these give the NAME and reasons.
namespace quorvane {

// A native name as every message and success line prints it: UTF-8, quoted by QuotedName when
// it holds anything that could play tricks on a terminal; the standard streams as "standard
// input" and "standard output" in the language (a file of that name is quoted, so the two never
// look alike).
[[nodiscard]] std::string PrintedName(std::string_view native_name, CliLanguage language);

// What the core told, as the converter words it from its code and its file: "NAME: reason", or
// "NAME reason" where the words run on from the name. In Japanese the reasons of the core's
// messages are the dialogs' words in UTF-8, on one line. None for what a terminal does not need
// (the completion notice: the success line says it).
[[nodiscard]] std::optional<std::string> DiagnosticLine(const Diagnostic& diagnostic,
                                                        CliLanguage language);

// The dialog answers a wrong type silently by moving the focus; on a terminal it must be said.
[[nodiscard]] std::string WrongInputTypeReason(CliLanguage language);
[[nodiscard]] std::string WrongOutputTypeReason(CliLanguage language);

// A name given as UTF-8 that has no native form (on Windows: no exact CP932 form); nothing is
// opened or made under it.
[[nodiscard]] std::string NotNativeNameMessage(std::string_view utf8_name, CliLanguage language);

}  // namespace quorvane
