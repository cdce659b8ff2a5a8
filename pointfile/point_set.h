#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

// The files of one output: more points than one point file holds go into "a.pmf", "a-2.pmf", …,
// which replace their targets as one set.
namespace quorvane {

// The name of the n-th point file (counted from 1) of an output: "a.pmf", "a-2.pmf".
[[nodiscard]] std::string NumberedOutput(std::string_view output, int n);

// A file that an earlier, longer set of the same output left after the last one written now.
struct SetLeftover {
  std::string path;         // native name
  bool point_file = false;  // it begins with a point file's header line
};

// The files that follow the `files` files of `output` without a gap (the set's next numbers),
// none of which this set wrote: a user would copy them to the card with the rest.
[[nodiscard]] std::vector<SetLeftover> FindSetLeftovers(const FileSystem& file_system,
                                                        std::string_view output, int files);

}  // namespace quorvane
