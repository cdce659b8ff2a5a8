/*
 * Holds the core's diagnostics in held_ and writes them only at Flush. Report and ReportAbout
 * write the converter's own lines at once, each flushed so it shows before any later output.
 */
#include "cli/terminal_message_sink.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cli/cli_messages.h"

namespace quorvane {

TerminalMessageSink::TerminalMessageSink(std::ostream& stream, std::string application_name,
                                         CliLanguage language)
    : stream_(stream), application_name_(std::move(application_name)), language_(language) {}

void TerminalMessageSink::Tell(const Diagnostic& diagnostic) {
  held_.push_back(diagnostic);
}

void TerminalMessageSink::Flush() {
  for (auto message = held_.begin(); message != held_.end(); ++message) {
    // Any earlier message about the same file, whatever its cause, hides an InputNotRead. Example:
    // with "x cannot be opened" then "x not read" held, only the first is written.
    const bool restated = message->Is(MessageCause::InputNotRead) &&
                          std::any_of(held_.begin(), message, [&](const Diagnostic& earlier) {
                            return earlier.file == message->file;
                          });
    if (restated) continue;
    if (const std::optional<std::string> line = DiagnosticLine(*message, language_)) Report(*line);
  }
  held_.clear();
}

void TerminalMessageSink::ReportAbout(std::string_view printed_name, std::string_view utf8_text) {
  std::string text(printed_name);
  text += ": ";
  text += utf8_text;
  Report(text);
}

void TerminalMessageSink::Report(std::string_view utf8_text) {
  stream_ << application_name_ << ": " << utf8_text << '\n' << std::flush;
}

}  // namespace quorvane
