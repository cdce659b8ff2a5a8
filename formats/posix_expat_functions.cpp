/*
 * Looks up Expat's functions in its shared library at run time, all or none, and keeps one table
 * of them for the whole program; a null table means no XML document can be parsed.
 */
#include <optional>

#include "formats/expat_functions.h"
#include "platform/posix_shared_library.h"

namespace quorvane {

namespace {

std::optional<ExpatFunctions> Load() {
  const std::optional<SharedLibrary> library = SharedLibrary::Load(kExpatLibrary);
  ExpatFunctions f;
  // The checks stop at the first failure, so a library that lacks any one function counts as not
  // loaded, and the partly filled table is dropped.
  if (!library || !library->Find("XML_ParserCreate", f.parser_create) ||
      !library->Find("XML_ParserFree", f.parser_free) ||
      !library->Find("XML_SetUserData", f.set_user_data) ||
      !library->Find("XML_SetElementHandler", f.set_element_handler) ||
      !library->Find("XML_SetCharacterDataHandler", f.set_character_data_handler) ||
      !library->Find("XML_SetStartDoctypeDeclHandler", f.set_start_doctype_decl_handler) ||
      !library->Find("XML_SetUnknownEncodingHandler", f.set_unknown_encoding_handler) ||
      !library->Find("XML_StopParser", f.stop_parser) || !library->Find("XML_Parse", f.parse) ||
      !library->Find("XML_GetCurrentLineNumber", f.get_current_line_number) ||
      !library->Find("XML_GetErrorCode", f.get_error_code)) {
    return std::nullopt;
  }
  return f;
}

}  // namespace

const ExpatFunctions* Expat() {
  // Loaded once, by whichever thread reads the first XML document, and never changed after.
  static const std::optional<ExpatFunctions> loaded = Load();
  // The pointer stays valid for the rest of the program, since it points into a function-local
  // static.
  return loaded ? &*loaded : nullptr;
}

}  // namespace quorvane
