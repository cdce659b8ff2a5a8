#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "platform/wide_text.h"
#endif

namespace quorvane {

// A native name (platform/native_path.h) as a std::filesystem path, to compare names. A path made
// from plain char is read byte by byte on Windows, where a name is CP932: it goes through its
// wide form there instead.
inline std::filesystem::path FileSystemPath(std::string_view native) {
#ifdef _WIN32
  if (auto wide = Cp932ToWide(native)) return std::filesystem::path(*wide);
#endif
  return std::filesystem::path(std::string(native));
}

}  // namespace quorvane
