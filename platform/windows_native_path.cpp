// On Windows a name is CP932 already: the window system's and the terminal's UTF-8 names are
// converted exactly, and a message shows a name as it is.

#include "platform/native_path.h"
#include "platform/text_codec.h"

namespace quorvane {

std::optional<std::string> NativePathFromUtf8(std::string_view utf8) {
  return Utf8ToCp932(utf8);
}

std::optional<std::string> Utf8FromNativePath(std::string_view native) {
  return Cp932ToUtf8(native);
}

std::string DisplayName(std::string_view native) {
  return std::string(native);
}

}  // namespace quorvane
