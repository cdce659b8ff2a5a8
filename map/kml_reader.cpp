/*
 * Reads no KML: every text, whatever it holds, fails as not this format.
 */
#include "map/kml_reader.h"

namespace quorvane {

ImportResult ReadKml(std::string_view /*text*/) {
  ImportResult result;
  result.failure = ImportFailure::NotThisFormat;
  result.failure_text = "KML is not read yet";
  return result;
}

}  // namespace quorvane
