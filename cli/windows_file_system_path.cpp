// On Windows a name is CP932: the path is made from its exact wide form.

#include <string>

#include "cli/file_system_path.h"
#include "platform/wide_text.h"

namespace quorvane {

std::filesystem::path FileSystemPath(std::string_view native) {
  if (auto wide = Cp932ToWide(native)) return std::filesystem::path(*wide);
  return std::filesystem::path(std::string(native));
}

}  // namespace quorvane
