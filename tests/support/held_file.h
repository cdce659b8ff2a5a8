#pragma once

#include <cstdint>
#include <filesystem>

namespace quorvane::test_support {

// Another program that holds a file without sharing it, until the object goes away: on Linux its
// own descriptor with an exclusive flock(2), as a second converter or flock(1) has it; on
// Windows its own handle opened with share mode 0.
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // False when the file could not be taken (missing, or held by someone else already).
  bool Held() const { return held_; }

 private:
  std::intptr_t handle_ = -1;  // the descriptor or the handle, whichever the platform has
  bool held_ = false;
};

// True when someone else holds the file without sharing right now.
bool IsHeldByAnother(const std::filesystem::path& path);

}  // namespace quorvane::test_support
