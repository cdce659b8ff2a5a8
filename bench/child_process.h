#pragma once

#include <string>
#include <vector>

namespace quorvane::bench {

// What child processes cost, summed over the children measured into it.
struct Cost {
  double wall_ms = 0;    // from each start to its end
  double cpu_ms = 0;     // user and system time of the children
  long peak_rss_kb = 0;  // largest child
};

enum class ChildErrors { Shown, ThrownAway };

// Runs `arguments` (the program's full path first) to its end with its output thrown away, and
// its error output too unless it is to be shown; adds its wall and CPU time and peak memory to
// `cost`. False when it could not be started or did not succeed.
[[nodiscard]] bool RunChild(const std::vector<std::string>& arguments, Cost& cost,
                            ChildErrors errors = ChildErrors::Shown);

}  // namespace quorvane::bench
