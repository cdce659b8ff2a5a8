#pragma once

#include <expat.h>

namespace quorvane {

// The functions of Expat that the XML pull reader uses. The system's libexpat.so.1 is loaded
// when the first GPX or KML is read, not when the program starts: a conversion that reads no XML
// loads no XML library, and the program carries no copy of Expat, so that the system's security
// updates of it reach the program too.
struct ExpatFunctions {
  decltype(&::XML_ParserCreate) parser_create = nullptr;
  decltype(&::XML_ParserFree) parser_free = nullptr;
  decltype(&::XML_SetUserData) set_user_data = nullptr;
  decltype(&::XML_SetElementHandler) set_element_handler = nullptr;
  decltype(&::XML_SetCharacterDataHandler) set_character_data_handler = nullptr;
  decltype(&::XML_SetStartDoctypeDeclHandler) set_start_doctype_decl_handler = nullptr;
  decltype(&::XML_SetUnknownEncodingHandler) set_unknown_encoding_handler = nullptr;
  decltype(&::XML_StopParser) stop_parser = nullptr;
  decltype(&::XML_Parse) parse = nullptr;
  decltype(&::XML_GetCurrentLineNumber) get_current_line_number = nullptr;
  decltype(&::XML_GetErrorCode) get_error_code = nullptr;
};

// The library's file, as the loader finds it.
inline constexpr const char* kExpatLibrary = "libexpat.so.1";

// Expat's functions; none when the library cannot be loaded.
[[nodiscard]] const ExpatFunctions* Expat();

}  // namespace quorvane
