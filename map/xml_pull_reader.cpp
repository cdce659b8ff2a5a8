/*
 * Turns an XmlFailure into its message; a DOCTYPE takes precedence over the line and the reason.
 */
#include "map/xml_pull_reader.h"

namespace quorvane {

std::string XmlFailureText(const XmlFailure& failure) {
  if (failure.doctype) return "a DOCTYPE declaration is refused (its entities are never expanded)";
  std::string text = failure.line > 0 ? "line " + std::to_string(failure.line) + ": " : "";
  text += "no well-formed XML";
  if (!failure.reason.empty()) text += " (" + failure.reason + ')';
  return text;
}

}  // namespace quorvane
