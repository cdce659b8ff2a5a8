#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test_support {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // Names of the entries in the folder, sorted.
  std::vector<std::string> Listing() const;

 private:
  std::filesystem::path path_;
};

// The native name (platform/native_path.h) of a path that a test made: on Linux its bytes, on
// Windows its CP932 form (empty, failing the test, when it has none).
std::string NativeName(const std::filesystem::path& path);

std::vector<unsigned char> ReadAllBytes(const std::filesystem::path& path);
void WriteAllBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quorvane::test_support
