#pragma once

#include <string>
#include <string_view>

// The converter's own words about the files named on the command line. Each message is one line
// "program: NAME: reason" (TerminalMessageSink::ReportAbout); these give the NAME and reasons.
namespace quorvane {

// A native name as every message and success line prints it: UTF-8, quoted by QuotedName when
// it holds anything that could play tricks on a terminal; the standard streams as "standard
// input" and "standard output" (a file of that name is quoted, so the two never look alike).
[[nodiscard]] std::string PrintedName(std::string_view native_name);

// The dialog answers a wrong type silently by moving the focus; on a terminal it must be said.
[[nodiscard]] std::string WrongInputTypeReason();
[[nodiscard]] std::string WrongOutputTypeReason();

// A name given as UTF-8 that has no native form (on Windows: no exact CP932 form); nothing is
// opened or made under it.
std::string NotNativeNameMessage(std::string_view utf8_name);

}  // namespace quorvane
