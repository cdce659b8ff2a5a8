#pragma once

#include <string>
#include <vector>

namespace quorvane::bench {

// The bytes of a memory-point file whose 100 entries are all present, with names, digits and
// coordinates; `seed` varies the coordinates so that files differ.
std::vector<char> FullMemImage(int seed = 0);

// Writes FullMemImage(seed) to `path`; false when it could not be written whole.
[[nodiscard]] bool WriteFullMemFile(const std::string& path, int seed = 0);

}  // namespace quorvane::bench
