#pragma once

#include <optional>
#include <string>
#include <string_view>

// Code page 932 and UTF-8 <-> UTF-16, the wide text of the Windows API, converted with code
// page 932 itself whatever the system's ANSI code page is. A conversion succeeds only when it
// is exact: a character that code page 932 cannot hold, a best-fit look-alike, or a byte
// sequence that is no character gives std::nullopt. Windows only.
namespace quorvane {

// Exact both ways: the result converts back to the very bytes given. CP932 duplicates (the NEC
// and IBM copies of the same character) are refused as well, since their wide name would reach
// a file of another byte spelling.
std::optional<std::wstring> Cp932ToWide(std::string_view cp932);
std::optional<std::string> WideToCp932(std::wstring_view wide);

std::optional<std::wstring> Utf8ToWide(std::string_view utf8);
std::optional<std::string> WideToUtf8(std::wstring_view wide);

}  // namespace quorvane
