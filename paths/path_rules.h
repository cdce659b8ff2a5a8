#pragma once

#include <string>
#include <string_view>

#include "platform/native_path.h"

// The rules that split a file name into its parts, shared by the reader, the conversion run, the
// dialog and the command-line converter. Each takes the rule set of a platform; without one, the
// native platform's (platform/native_path.h). Results are kept whole, however long.
//
// - Windows: a name is CP932, judged character by character, so the second byte of a double-byte
//   character (0x5C in 表 or ソ) is never a separator or a dot; '\' and '/' separate folders and
//   "X:" is a drive.
// - Posix: a name is bytes; '/' alone separates folders, there is no drive, and no byte is taken
//   with the one before it (the bytes of a UTF-8 name scanned as CP932 could swallow a '/').
namespace quorvane {

struct PathParts {
  std::string drive;      // "C:" or empty (always empty for Posix)
  std::string folder;     // up to and including the last separator, or empty
  std::string base_name;  // up to, not including, the last dot after the folder
  std::string extension;  // that last dot and the rest, or empty
};

PathParts SplitPath(std::string_view path, PathStyle style = kNativePathStyle);

// A separator is added after a folder that does not end in one ('\' for Windows, '/' for Posix).
std::string JoinPath(std::string_view drive, std::string_view folder, std::string_view base_name,
                     std::string_view extension, PathStyle style = kNativePathStyle);

// `extension` is given without its dot ("mem"), as the program names every extension; a leading
// dot is accepted too, as by JoinPath. The ASCII letters a-z of both sides are folded.
[[nodiscard]] bool ExtensionMatches(std::string_view path, std::string_view extension,
                                    PathStyle style = kNativePathStyle);

}  // namespace quorvane
