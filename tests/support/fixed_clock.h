/*
 * A LocalClock whose Now always returns the time given at construction, so any stamp a table takes
 * from it is known in advance.
 */
#pragma once

#include "platform/local_clock.h"

namespace quorvane::test_support {

class FixedClock : public LocalClock {
 public:
  explicit FixedClock(LocalTime time) : time_(time) {}
  LocalTime Now() const override { return time_; }

 private:
  LocalTime time_;
};

// 09:30:05 on 5 January 2024.
inline FixedClock JanuaryFifthClock() {
  return FixedClock({2024, 1, 5, 9, 30, 5});
}

}  // namespace quorvane::test_support
