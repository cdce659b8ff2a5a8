#pragma once

#include <optional>
#include <string>
#include <string_view>

// How this platform names files: the one place that decides it. Every file name that the program
// holds is a native name and goes to the file system exactly as the user gave it.
//
// - Linux: a name is the file system's bytes (usually UTF-8, but any bytes but NUL). It is never
//   converted for a file operation; only a message converts it, to show it (DisplayName).
//   Folders are separated by '/' alone.
// - Windows: a name is CP932, converted exactly to the wide API by the file layer; '\', '/' and
//   the drive colon separate its parts, and the second byte of a double-byte character is never
//   one of them.
namespace quorvane {

enum class PathStyle {
  Windows,  // '\', '/' and "X:", over CP932 characters
  Posix,    // '/' alone, over bytes
};

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// A name that a window system or a terminal gives as UTF-8 (Qt's file dialogs, typed text) as
// the native name; std::nullopt when it has no exact native form (on Windows: no CP932 form).
std::optional<std::string> NativePathFromUtf8(std::string_view utf8);

// The exact UTF-8 form of a native name, to put it back into a text field; std::nullopt when it
// has none (on Linux: bytes that are not UTF-8, such as a Shift-JIS name from an old disk).
std::optional<std::string> Utf8FromNativePath(std::string_view native);

// The name as a message shows it, in CP932; never fails. On Linux a UTF-8 name is shown as the
// navigation shows a text (navigation_text.h): a character that CP932 has only as a look-alike
// is shown by it (U+2212 as －, U+301C as ～), a kana with a separate voicing mark (as Mac file
// names come) and any other character whose NFKC form CP932 has is shown in that form, and any
// other character, a control character too, is shown as '?'. A name that is not UTF-8 but is
// whole CP932 (a legacy Shift-JIS name) is shown as it is; any other run of bytes that forms no
// character is shown as '?'.
std::string DisplayName(std::string_view native);

}  // namespace quorvane
