#pragma once

#include <filesystem>
#include <string_view>

namespace quorvane::bench {

// A new folder of a bench's own below `parent` ("<parent>/<prefix>-XXXXXX"), removed with all it
// holds when the bench is through with it.
class ScratchFolder {
 public:
  ScratchFolder(const std::filesystem::path& parent, std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // False when it could not be made; errno tells why.
  [[nodiscard]] bool Made() const { return !path_.empty(); }
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quorvane::bench
