#include "cli/display_text.h"

#include "text/cp932.h"
#include "platform/native_path.h"
#include "platform/text_codec.h"

namespace quorvane {

namespace {
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
}  // namespace

std::string DisplayText(std::string_view cp932) {
  if (auto whole = Cp932ToUtf8(cp932)) return *whole;

  std::string result;
  for (Cp932Scanner scanner(cp932); !scanner.AtEnd(); scanner.Advance()) {
    const std::string_view character = cp932.substr(scanner.Position(), scanner.CharacterLength());
    if (auto converted = Cp932ToUtf8(character); converted && !scanner.IsIncomplete()) {
      result += *converted;
    } else {
      result += kReplacementCharacter;
    }
  }
  return result;
}

void AppendControlPicture(std::string& text, unsigned char control) {
  if (control == 0x7F) {
    text += "\xE2\x90\xA1";
    return;
  }
  // U+2400 + the byte, three bytes in UTF-8: E2 90 80+byte.
  text += "\xE2\x90";
  text += static_cast<char>(0x80 + (control & 0x1F));
}

std::string ShownName(std::string_view native_path) {
  if (auto utf8 = Utf8FromNativePath(native_path)) return *utf8;
  return DisplayText(DisplayName(native_path));
}

}  // namespace quorvane
