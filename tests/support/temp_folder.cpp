/*
 * Makes a folder with a new name under the system's temporary folder and deletes it, with its
 * contents, when the object is destroyed. Free helpers turn test paths into native names and read
 * or write whole files in binary.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include "platform/wide_text.h"
#endif

namespace quorvane::test_support {

TempFolder::TempFolder() {
#ifdef _WIN32
  // No mkdtemp: a random name that create_directory finds unused.
  std::random_device seed;
  std::mt19937 random(seed());
  // Tries up to 100 names. create_directory returns false for a name that already exists, so the
  // loop stops at the first folder it actually made.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / ("quorvane-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) path_ = candidate;
  }
  if (path_.empty()) throw std::runtime_error("no temporary folder could be made");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in the string's own buffer, so `pattern` then holds the
  // new folder's name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempFolder::~TempFolder() {
  // Each step uses the error_code overloads, so the destructor never throws, even if the folder is
  // already gone.
  std::error_code ignored;
  // Restore rights a test may have taken away so that removal can go through.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // The `add` option adds the owner's rights to whatever the entry has instead of replacing
    // them.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted because the order of directory_iterator is not fixed.
  std::sort(names.begin(), names.end());
  return names;
}

std::string NativeName(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::optional<std::string> cp932 = WideToCp932(path.wstring());
  // ADD_FAILURE marks the test failed but lets it continue, so the caller gets an empty string.
  if (!cp932) ADD_FAILURE() << "no CP932 form: " << path;
  return cp932.value_or("");
#else
  return path.string();
#endif
}

std::vector<unsigned char> ReadAllBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Raw bytes, whitespace included. A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAllBytes(const std::filesystem::path& path, std::string_view bytes) {
  // trunc makes shorter content replace an existing file completely.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quorvane::test_support
