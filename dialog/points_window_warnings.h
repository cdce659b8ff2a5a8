#pragma once

#include <string>
#include <string_view>

#include "import/point_import.h"

namespace quorvane {

// A UTF-8 text from a document as the window can show it in CP932: as the navigation shows a
// point's name (ShownInCp932), whole.
[[nodiscard]] std::string ShownCp932(std::string_view utf8);

// What the warnings column says of one thing that happened to a point, CP932.
[[nodiscard]] std::string PointWarningText(const Diagnostic& warning);

}  // namespace quorvane
