#include "dialog/points_window_warnings.h"

#include "platform/navigation_text.h"
#include "words/diagnostic_words.h"

namespace quorvane {

std::string ShownCp932(std::string_view utf8) {
  return ShownInCp932(utf8);
}

std::string PointWarningText(const Diagnostic& warning) {
  // The row beside the words names the point; CP932 cannot show the character it lacks.
  return ShownInCp932(
      DiagnosticWords(warning, Language::Japanese, {.name_point = false, .show_character = false}));
}

}  // namespace quorvane
