#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_language.h"
#include "messages/message_sink.h"

namespace quorvane {

// Writes messages on a terminal stream, one line each, "program: text" in UTF-8. What the core
// tells is worded here from its code (DiagnosticLine), and held until the caller knows how its
// conversion ended, so that they are written after the progress line is erased. Nothing waits for
// the user, there is no one to dismiss a message.
class TerminalMessageSink : public MessageSink {
 public:
  TerminalMessageSink(std::ostream& stream, std::string application_name, CliLanguage language);

  // The language every line is worded in.
  [[nodiscard]] CliLanguage Language() const { return language_; }

  void Tell(const Diagnostic& diagnostic) override;

  // Writes the held messages in the order they came and forgets them. The run's own word that an
  // input was not read is left out after a message about the same file, which said why.
  void Flush();

  // Writes one of the converter's own messages about a file (UTF-8), "program: NAME: text".
  void ReportAbout(std::string_view printed_name, std::string_view utf8_text);

  // Writes one of the converter's own messages (UTF-8) at once, captioned with the application
  // name.
  void Report(std::string_view utf8_text);

 private:
  std::ostream& stream_;
  std::string application_name_;
  CliLanguage language_;
  std::vector<Diagnostic> held_;
};

}  // namespace quorvane
