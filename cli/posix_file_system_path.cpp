// On Linux a name is the file system's bytes: the path holds them unchanged.

#include <string>

#include "cli/file_system_path.h"

namespace quorvane {

std::filesystem::path FileSystemPath(std::string_view native) {
  return std::filesystem::path(std::string(native));
}

}  // namespace quorvane
