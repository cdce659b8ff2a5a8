/*
 * Answers any CSV text with a NotThisFormat failure and a fixed text, giving no points.
 */
#include "map/csv_reader.h"

namespace quorvane {

ImportResult ReadCsv(std::string_view /*text*/) {
  ImportResult result;
  result.failure = ImportFailure::NotThisFormat;
  result.failure_text = "CSV is not read yet";
  return result;
}

}  // namespace quorvane
