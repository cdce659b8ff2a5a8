/*
 * Makes a uniquely named folder with mkdtemp and removes it with its contents on destruction; an
 * empty path marks failure, and Made() guards both uses.
 */
#include "bench/scratch_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace quorvane::bench {

ScratchFolder::ScratchFolder(const std::filesystem::path& parent, std::string_view prefix) {
  std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (Made()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace quorvane::bench
