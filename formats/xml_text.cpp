/*
 * Escapes UTF-8 a byte at a time; the reserve covers the common case where no byte needs a
 * reference.
 */
#include "formats/xml_text.h"

#include "formats/document_text.h"

namespace quorvane {

std::string XmlText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '\'':
        text += "&apos;";
        break;
      case '\r':
        text += "&#13;";
        break;
      case '\t':
      case '\n':
        text += c;
        break;
      default:
        // A byte of a multi-byte UTF-8 sequence is 0x80 or above, so only C0 controls reach the
        // picture.
        if (static_cast<unsigned char>(c) < 0x20) {
          AppendControlPicture(text, static_cast<unsigned char>(c));
        } else {
          text += c;
        }
    }
  }
  return text;
}

}  // namespace quorvane
