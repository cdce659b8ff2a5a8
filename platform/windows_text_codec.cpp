// The CP932 <-> UTF-8 codec on Windows goes through UTF-16 with the Win32 conversions.

#include <windows.h>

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

std::optional<std::string> NfkcForm(std::string_view utf8) {
  const std::optional<std::wstring> wide = Utf8ToWide(utf8);
  if (!wide) return std::nullopt;
  if (wide->empty()) return std::string();
  const int length = static_cast<int>(wide->size());
  // The first call estimates the length; a form longer than the estimate asks again with the
  // length the failed call gives back.
  int estimate = NormalizeString(NormalizationKC, wide->data(), length, nullptr, 0);
  for (int round = 0; round < 4 && estimate > 0; ++round) {
    std::wstring normal(static_cast<std::size_t>(estimate), L'\0');
    const int written =
        NormalizeString(NormalizationKC, wide->data(), length, normal.data(), estimate);
    if (written > 0) {
      normal.resize(static_cast<std::size_t>(written));
      return WideToUtf8(normal);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    estimate = -written;
  }
  return std::nullopt;
}

}  // namespace quorvane
