/*
 * Reads the system clock as local time through localtime_r, behind one shared instance that holds
 * no state.
 */
#include <ctime>

#include "platform/local_clock.h"

namespace quorvane {

namespace {

class SystemLocalClock final : public LocalClock {
 public:
  LocalTime Now() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: March 2024 reads as 124 and 2, returned as 2024
    // and 3.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }
};

}  // namespace

const LocalClock& SystemClock() {
  static const SystemLocalClock clock;
  return clock;
}

}  // namespace quorvane
