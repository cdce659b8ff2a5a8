#include "paths/path_rules.h"

#include <cstddef>

#include "text/ascii_text.h"
#include "text/cp932.h"

namespace quorvane {

namespace {

constexpr bool IsWindowsSeparator(char byte) {
  return byte == '\\' || byte == '/';
}

// Calls `visit(position, byte)` for every byte that is a character by itself: under the Windows
// rules the CP932 single-byte characters (the second byte of 表 or ソ is skipped), under the
// Posix rules every byte.
template <typename Visit>
void ForEachSingleByte(std::string_view text, PathStyle style, Visit visit) {
  if (style == PathStyle::Posix) {
    for (std::size_t i = 0; i < text.size(); ++i) visit(i, text[i]);
    return;
  }
  for (Cp932Scanner scan(text); !scan.AtEnd(); scan.Advance()) {
    if (scan.CharacterLength() == 1) visit(scan.Position(), text[scan.Position()]);
  }
}

bool IsSeparator(char byte, PathStyle style) {
  return style == PathStyle::Posix ? byte == '/' : IsWindowsSeparator(byte);
}

// True when the last character of `text` is a separator; under the Windows rules a double-byte
// character is taken as a whole, so a folder ending in 表 does not end in a separator.
bool EndsWithSeparator(std::string_view text, PathStyle style) {
  bool last_is_separator = false;
  std::size_t last_end = 0;
  ForEachSingleByte(text, style, [&](std::size_t position, char byte) {
    last_is_separator = IsSeparator(byte, style);
    last_end = position + 1;
  });
  return last_is_separator && last_end == text.size();
}

// ASCII a-z to A-Z over the characters of the rule set; no other byte changes.
std::string FoldToUpper(std::string_view text, PathStyle style) {
  std::string folded(text);
  ForEachSingleByte(text, style,
                    [&](std::size_t position, char byte) { folded[position] = AsciiUpper(byte); });
  return folded;
}

}  // namespace

PathParts SplitPath(std::string_view path, PathStyle style) {
  PathParts parts;
  std::string_view rest = path;
  if (style == PathStyle::Windows && path.size() >= 2 && path[1] == ':') {
    parts.drive = std::string(path.substr(0, 2));
    rest = path.substr(2);
  }

  std::size_t folder_end = 0;  // just after the last separator
  std::size_t last_dot = std::string_view::npos;
  ForEachSingleByte(rest, style, [&](std::size_t position, char byte) {
    if (IsSeparator(byte, style)) {
      folder_end = position + 1;
    } else if (byte == '.') {
      last_dot = position;
    }
  });

  parts.folder = std::string(rest.substr(0, folder_end));
  // A dot inside a folder name does not start an extension.
  if (last_dot != std::string_view::npos && last_dot >= folder_end) {
    parts.base_name = std::string(rest.substr(folder_end, last_dot - folder_end));
    parts.extension = std::string(rest.substr(last_dot));
  } else {
    parts.base_name = std::string(rest.substr(folder_end));
  }
  return parts;
}

std::string JoinPath(std::string_view drive, std::string_view folder, std::string_view base_name,
                     std::string_view extension, PathStyle style) {
  std::string path;
  if (style == PathStyle::Windows && !drive.empty()) {
    path += drive.front();
    path += ':';
  }
  if (!folder.empty()) {
    path += folder;
    if (!EndsWithSeparator(folder, style)) path += style == PathStyle::Posix ? '/' : '\\';
  }
  path += base_name;
  if (!extension.empty()) {
    if (extension.front() != '.') path += '.';
    path += extension;
  }
  return path;
}

bool ExtensionMatches(std::string_view path, std::string_view extension, PathStyle style) {
  std::string dotted(extension);
  if (!dotted.empty() && dotted.front() != '.') dotted.insert(dotted.begin(), '.');
  return FoldToUpper(SplitPath(path, style).extension, style) == FoldToUpper(dotted, style);
}

}  // namespace quorvane
