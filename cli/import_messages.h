#pragma once

#include <string>

#include "import/import_run.h"
#include "import/point_import.h"

// The converter's English lines about points brought in: the values of the import run worded
// for a terminal (the dialogs word the same values in Japanese).
namespace quorvane {

// "feature 3 "Tokyo Tower"".
[[nodiscard]] std::string LabelLine(const PointLabel& label);

// One line about a point, after "program: INPUT: "; a warning about a point that is written
// starts with "warning: ".
[[nodiscard]] std::string PointWarningLine(const PointWarning& warning);

// Why nothing was written for an input that its reader refused.
[[nodiscard]] std::string RefusedDocumentLine(const PreparedInput& input);

// "N points" or "1 point".
[[nodiscard]] std::string PointCount(int count);

}  // namespace quorvane
