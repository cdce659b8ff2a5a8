#pragma once

#include <filesystem>
#include <string_view>

namespace quorvane {

// A native name (platform/native_path.h) as a std::filesystem path, to compare names. A path made
// from plain char is read byte by byte on Windows, where a name is CP932: it goes through its
// wide form there instead (windows_file_system_path.cpp).
[[nodiscard]] std::filesystem::path FileSystemPath(std::string_view native);

}  // namespace quorvane
