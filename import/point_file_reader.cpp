/*
 * Answers any bytes with a NotThisFormat failure and a fixed text, giving no points.
 */
#include "import/point_file_reader.h"

namespace quorvane {

ImportResult ReadPointFile(std::string_view /*bytes*/) {
  ImportResult result;
  result.failure = ImportFailure::NotThisFormat;
  result.failure_text = "point files are not read back yet";
  return result;
}

}  // namespace quorvane
