#pragma once

#include <string>

#include "cli/cli_language.h"
#include "import/import_run.h"
#include "import/point_import.h"

// The converter's lines about points brought in: the values of the import run worded for a
// terminal in the user's language (the dialogs word the same values in Japanese).
namespace quorvane {

// One line about a point, after "program: INPUT: "; a warning about a point that is written
// starts with "warning: " ("警告: ").
[[nodiscard]] std::string PointWarningLine(const Diagnostic& warning, CliLanguage language);

// Why nothing was written for an input that its reader refused.
[[nodiscard]] std::string RefusedDocumentLine(const PreparedInput& input, CliLanguage language);

// "N points" or "1 point".
[[nodiscard]] std::string PointCount(int count, CliLanguage language);

}  // namespace quorvane
