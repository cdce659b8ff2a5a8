#include "cli/import_messages.h"

#include <algorithm>
#include <string_view>

#include "cli/cli_texts.h"
#include "words/diagnostic_words.h"

namespace quorvane {

namespace {

// Texts from the document may hold anything; a control character must not reach the terminal.
std::string Printable(std::string text) {
  std::ranges::replace_if(
      text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return text;
}

}  // namespace

std::string PointCount(int count, CliLanguage language) {
  if (count == 1) return std::string(Words(language, CliText::OnePoint));
  return Worded(language, CliText::Points, {std::to_string(count)});
}

std::string PointWarningLine(const Diagnostic& warning, CliLanguage language) {
  std::string line = DiagnosticWords(warning, language);
  // Only --strict skips a point for a character; the line says what to leave out to keep it.
  if (warning.Is(PointWarningKind::CharacterRefused)) line += " (--strict)";
  // A point that is written all the same is warned about; a skipped one says so itself, and a
  // reader's word on what it passed over is no warning.
  if (!warning.point_skipped && warning.CodeOf<PointWarningKind>()) {
    line = Worded(language, CliText::Warning, {line});
  }
  return Printable(std::move(line));
}

std::string RefusedDocumentLine(const PreparedInput& input, CliLanguage language) {
  switch (input.status) {
    case PrepareStatus::Unreadable:
    case PrepareStatus::NotThisFormat:
      return Worded(
          language, CliText::NothingWritten,
          {Printable(input.problem ? DiagnosticWords(*input.problem, language) : std::string())});
    case PrepareStatus::NoInput:
      return std::string(Words(language, CliText::NoDocumentInput));
    case PrepareStatus::Prepared:
    case PrepareStatus::NotRead:
      break;
  }
  return Worded(language, CliText::NothingWritten,
                {DiagnosticWords({.code = MessageCause::ReadFailed}, language)});
}

}  // namespace quorvane
