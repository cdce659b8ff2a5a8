/*
 * Converts between the dialog layer's CP932 or UTF-8 byte strings and the UTF-16 text of Win32
 * controls, and reads window, command-line and module texts. Each conversion measures with a null
 * buffer first, then converts into a string of exactly that size. A size above INT_MAX or a
 * measure of zero or less gives an empty string. ShownText tries the exact mapping of the platform
 * layer first and falls back to Windows' code page 932 reading only when that mapping fails.
 */
#include "win32/win32_text.h"

#include <climits>
#include <vector>

#include "platform/wide_text.h"

namespace quorvane {

std::wstring ShownText(std::string_view cp932) {
  // An exact mapping is used whenever Cp932ToWide gives one; only its failure reaches the Windows
  // conversion below.
  if (std::optional<std::wstring> exact = Cp932ToWide(cp932)) return *exact;
  // Only showing: a text that has no exact wide form (a CP932 duplicate of a character) is
  // shown as code page 932 reads it.
  if (cp932.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int length = static_cast<int>(cp932.size());
  const int needed = ::MultiByteToWideChar(932, 0, cp932.data(), length, nullptr, 0);
  // A measure of zero or less leaves the string empty, and the second call is made only when there
  // is room to write into.
  std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
  if (needed > 0) ::MultiByteToWideChar(932, 0, cp932.data(), length, wide.data(), needed);
  return wide;
}

GivenName GivenFromWide(std::wstring_view wide) {
  // A UTF-8 conversion that fails becomes an empty string rather than no name.
  return {WideToCp932(wide), WideToUtf8(wide).value_or(std::string())};
}

std::wstring WideFromUtf8(std::string_view utf8) {
  // Empty input returns at once, before the API sees a zero length.
  if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int length = static_cast<int>(utf8.size());
  const int needed = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
  if (needed > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), needed);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int length = static_cast<int>(wide.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
  if (needed > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), needed, nullptr, nullptr);
  }
  return utf8;
}

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // One character more than the length leaves room for GetWindowTextW's terminating null. The
  // string is then cut to the count actually copied, so a length of 5 gives a buffer of 6 and a
  // result of 5.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

std::wstring_view ArgumentsText(std::wstring_view command_line) {
  std::size_t at = 0;
  if (!command_line.empty() && command_line.front() == L'"') {
    const std::size_t close = command_line.find(L'"', 1);
    // For "C:\a b\q.exe"  -x the scan stops after the closing quote, the two blanks are skipped,
    // and -x is left; an unclosed quote makes the whole line the name.
    at = close == std::wstring_view::npos ? command_line.size() : close + 1;
  } else {
    while (at < command_line.size() && command_line[at] > L' ') ++at;
  }
  while (at < command_line.size() && command_line[at] <= L' ' && command_line[at] != L'\0') ++at;
  return command_line.substr(at);
}

std::wstring ProgramBaseName() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut, so the buffer doubles and the call
    // repeats: 260, 520, 1040 characters.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::wstring_view name(path.data(), path.size());
  if (const std::size_t slash = name.find_last_of(L"\\/"); slash != std::wstring_view::npos) {
    name.remove_prefix(slash + 1);
  }
  // dot > 0 keeps a name that only begins with a dot whole, while C:\Tools\quorvane.exe gives
  // quorvane.
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring_view::npos && dot > 0) {
    name = name.substr(0, dot);
  }
  return std::wstring(name);
}

}  // namespace quorvane
