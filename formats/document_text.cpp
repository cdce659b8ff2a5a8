/*
 * Converts CP932 text into UTF-8 for display, first trying the whole string and then going one
 * character at a time, and writes control pictures for bytes a format cannot hold.
 */
#include "formats/document_text.h"

#include "platform/text_codec.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace quorvane {

std::string DisplayText(std::string_view cp932) {
  if (auto whole = Cp932ToUtf8(cp932)) return *whole;

  std::string result;
  for (Cp932Scanner scanner(cp932); !scanner.AtEnd(); scanner.Advance()) {
    const std::string_view character = cp932.substr(scanner.Position(), scanner.CharacterLength());
    // A character cut short at the end of the text becomes U+FFFD even when its bytes convert.
    if (auto converted = Cp932ToUtf8(character); converted && !scanner.IsIncomplete()) {
      result += *converted;
    } else {
      AppendUtf8(result, kReplacementCharacter);
    }
  }
  return result;
}

void AppendControlPicture(std::string& text, unsigned char control) {
  // The control pictures: U+2400 + the byte, and U+2421 for DEL.
  AppendUtf8(text, control == 0x7F ? 0x2421 : static_cast<char32_t>(0x2400 + (control & 0x1F)));
}

}  // namespace quorvane
