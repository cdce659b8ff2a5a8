// File names on Linux: the file system's bytes, converted only to be shown.

#include <optional>

#include "platform/native_path.h"
#include "platform/navigation_text.h"
#include "platform/text_codec.h"
#include "text/utf8.h"

namespace quorvane {

std::optional<std::string> NativePathFromUtf8(std::string_view utf8) {
  return std::string(utf8);
}

std::optional<std::string> Utf8FromNativePath(std::string_view native) {
  if (!IsUtf8(native)) return std::nullopt;
  return std::string(native);
}

std::string DisplayName(std::string_view native) {
  // A Shift-JIS name, shown as it was written.
  if (!IsUtf8(native) && Cp932ToUtf8(native)) return std::string(native);
  return ShownInCp932(native);
}

}  // namespace quorvane
