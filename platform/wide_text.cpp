#include "platform/wide_text.h"

#include <windows.h>

#include <climits>

#include "text/cp932.h"

namespace quorvane {

namespace {

constexpr UINT kCp932 = 932;

std::optional<std::wstring> ToWide(UINT code_page, std::string_view text) {
  if (text.empty()) return std::wstring();
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int length = static_cast<int>(text.size());
  const int needed =
      ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  if (::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                            needed) != needed) {
    return std::nullopt;
  }
  return wide;
}

// `exact` asks for no best-fit characters and no default character; UTF-8 takes
// WC_ERR_INVALID_CHARS instead (a lone surrogate), and has no default character to report.
std::optional<std::string> FromWide(UINT code_page, std::wstring_view wide) {
  if (wide.empty()) return std::string();
  if (wide.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int length = static_cast<int>(wide.size());
  const bool utf8 = code_page == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL used_default = FALSE;
  BOOL* const default_flag = utf8 ? nullptr : &used_default;
  const int needed = ::WideCharToMultiByte(code_page, flags, wide.data(), length, nullptr, 0,
                                           nullptr, default_flag);
  if (needed <= 0 || used_default) return std::nullopt;
  std::string text(static_cast<std::size_t>(needed), '\0');
  if (::WideCharToMultiByte(code_page, flags, wide.data(), length, text.data(), needed, nullptr,
                            default_flag) != needed ||
      used_default) {
    return std::nullopt;
  }
  return text;
}

// 0x80, 0xA0 and 0xFD-0xFF are single bytes without a character; Windows maps them to U+0080
// and private-use code points, which would make a name or a text of bytes that are no text.
bool HasUnassignedSingleByte(std::string_view cp932) {
  for (Cp932Scanner scanner(cp932); !scanner.AtEnd(); scanner.Advance()) {
    const auto byte = static_cast<unsigned char>(cp932[scanner.Position()]);
    if (scanner.CharacterLength() == 1 && (byte == 0x80 || byte == 0xA0 || byte >= 0xFD)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::wstring> Cp932ToWide(std::string_view cp932) {
  if (HasUnassignedSingleByte(cp932)) return std::nullopt;
  std::optional<std::wstring> wide = ToWide(kCp932, cp932);
  // The reverse check catches both a byte sequence that maps to a default character and the
  // duplicates that come back in another spelling.
  if (!wide || FromWide(kCp932, *wide) != cp932) return std::nullopt;
  return wide;
}

std::optional<std::string> WideToCp932(std::wstring_view wide) {
  std::optional<std::string> cp932 = FromWide(kCp932, wide);
  if (!cp932 || HasUnassignedSingleByte(*cp932) || ToWide(kCp932, *cp932) != wide) {
    return std::nullopt;
  }
  return cp932;
}

std::optional<std::wstring> Utf8ToWide(std::string_view utf8) {
  return ToWide(CP_UTF8, utf8);
}

std::optional<std::string> WideToUtf8(std::wstring_view wide) {
  return FromWide(CP_UTF8, wide);
}

}  // namespace quorvane
