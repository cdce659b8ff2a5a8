/*
 * Gives a native file name as UTF-8 text. When it cannot be converted, its display form is used
 * instead.
 */
#include "cli/display_text.h"

#include "platform/native_path.h"
#include "platform/text_codec.h"

namespace quorvane {

std::string ShownName(std::string_view native_path) {
  if (auto utf8 = Utf8FromNativePath(native_path)) return *utf8;
  return DisplayText(DisplayName(native_path));
}

}  // namespace quorvane
