// The CP932 <-> UTF-8 codec on Windows goes through UTF-16 with the Win32 conversions.

#include "platform/text_codec.h"
#include "platform/wide_text.h"

namespace quorvane {

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  const std::optional<std::wstring> wide = Cp932ToWide(cp932);
  if (!wide) return std::nullopt;
  return WideToUtf8(*wide);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  const std::optional<std::wstring> wide = Utf8ToWide(utf8);
  if (!wide) return std::nullopt;
  return WideToCp932(*wide);
}

}  // namespace quorvane
