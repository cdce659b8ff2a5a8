/*
 * Looks up kDocumentFormats in table order and returns the first match, or nullptr when none
 * matches.
 */
#include "import/document_formats.h"

#include "paths/path_rules.h"

namespace quorvane {

const DocumentFormat* FormatOfFile(std::string_view native_name) {
  for (const DocumentFormat& format : kDocumentFormats) {
    if (ExtensionMatches(native_name, format.extension)) return &format;
  }
  return nullptr;
}

const DocumentFormat* FormatWithExtension(std::string_view extension) {
  for (const DocumentFormat& format : kDocumentFormats) {
    // An exact comparison with no case folding, unlike FormatOfFile.
    if (format.extension == extension) return &format;
  }
  return nullptr;
}

}  // namespace quorvane
