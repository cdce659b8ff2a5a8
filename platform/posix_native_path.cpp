// File names on Linux: the file system's bytes, converted only to be shown.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/native_path.h"
#include "platform/text_codec.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr char kUnshownCharacter = '?';

// A kana and a following combining voicing mark (U+3099) or semi-voicing mark (U+309A) as one
// character, the way a name copied from a Mac (decomposed) was typed; 0 when they do not compose.
char32_t ComposeKana(char32_t kana, char32_t mark) {
  // か to と and は to ほ, in hiragana; katakana lie 0x60 above. The voiced form follows its kana.
  constexpr std::array<char32_t, 20> kVoiceable = {
      0x304B, 0x304D, 0x304F, 0x3051, 0x3053, 0x3055, 0x3057, 0x3059, 0x305B, 0x305D,
      0x305F, 0x3061, 0x3064, 0x3066, 0x3068, 0x306F, 0x3072, 0x3075, 0x3078, 0x307B};
  const bool katakana = kana >= 0x30A0 && kana <= 0x30FF;
  const char32_t hiragana = katakana ? kana - 0x60 : kana;
  const bool is_ha_row = hiragana >= 0x306F && hiragana <= 0x307B;
  for (const char32_t base : kVoiceable) {
    if (hiragana != base) continue;
    if (mark == 0x3099) return kana + 1;
    if (mark == 0x309A && is_ha_row) return kana + 2;
    return 0;
  }
  if (mark != 0x3099) return 0;
  switch (kana) {
    case 0x3046:
      return 0x3094;  // ゔ
    case 0x309D:
      return 0x309E;  // ゞ
    case 0x30A6:
      return 0x30F4;  // ヴ
    case 0x30EF:
      return 0x30F7;  // ヷ
    case 0x30F0:
      return 0x30F8;  // ヸ
    case 0x30F1:
      return 0x30F9;  // ヹ
    case 0x30F2:
      return 0x30FA;  // ヺ
    case 0x30FD:
      return 0x30FE;  // ヾ
    default:
      return 0;
  }
}

// One character as CP932: itself, its look-alike, or the mark of a character not shown.
std::string ShownCharacter(char32_t code_point) {
  if (auto cp932 = Utf8ToCp932(EncodeUtf8(code_point)); cp932 && !cp932->empty()) return *cp932;
  return std::string(1, kUnshownCharacter);
}

}  // namespace

std::optional<std::string> NativePathFromUtf8(std::string_view utf8) {
  return std::string(utf8);
}

std::optional<std::string> Utf8FromNativePath(std::string_view native) {
  if (!IsUtf8(native)) return std::nullopt;
  return std::string(native);
}

std::string DisplayName(std::string_view native) {
  const bool utf8 = IsUtf8(native);
  if (utf8) {
    if (auto whole = Utf8ToCp932(native)) return *whole;
  } else if (Cp932ToUtf8(native)) {
    return std::string(native);  // a Shift-JIS name, shown as it was written
  }

  std::string shown;
  for (std::size_t position = 0; position < native.size();) {
    Utf8Character character = DecodeUtf8At(native, position);
    if (!character.valid) {
      shown += kUnshownCharacter;
      ++position;
      continue;
    }
    position += character.length;
    if (position < native.size()) {
      const Utf8Character next = DecodeUtf8At(native, position);
      if (next.valid) {
        if (const char32_t composed = ComposeKana(character.code, next.code)) {
          character.code = composed;
          position += next.length;
        }
      }
    }
    shown += ShownCharacter(character.code);
  }
  return shown;
}

}  // namespace quorvane
