#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "dialog/dialog_face.h"

// Texts between the dialog's CP932 and the wide text of the Windows controls.
namespace quorvane {

// A CP932 text (a fixed text, a message, a native name) as the controls show it.
[[nodiscard]] std::wstring ShownText(std::string_view cp932);

// A name that the user gave in wide text: its native name when CP932 holds it exactly.
[[nodiscard]] GivenName GivenFromWide(std::wstring_view wide);

// The user's UTF-8 text (what is typed into the points editor) as a field shows it, and back: a
// character that is no valid UTF-16 (a lone surrogate) becomes U+FFFD rather than losing the line.
[[nodiscard]] std::wstring WideFromUtf8(std::string_view utf8);
[[nodiscard]] std::string Utf8FromWide(std::wstring_view wide);

// The text of a window or control.
[[nodiscard]] std::wstring WindowText(HWND window);

// The text after the program's own name in a command line as Windows gives it
// (GetCommandLineW): the name runs to its closing quote when it starts with one, otherwise to
// the first blank; the blanks after it are skipped. The rest is kept as typed, quotes included.
[[nodiscard]] std::wstring_view ArgumentsText(std::wstring_view command_line);

// The base name of the running program without its extension ("quorvane"): the caption of a
// message that brings none.
[[nodiscard]] std::wstring ProgramBaseName();

}  // namespace quorvane
