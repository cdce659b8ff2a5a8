/*
 * Answers SystemClock() with one shared clock that reads Windows' local time and returns its
 * fields down to the whole second.
 */
#include <windows.h>

#include "platform/local_clock.h"

namespace quorvane {

namespace {

class WindowsLocalClock final : public LocalClock {
 public:
  LocalTime Now() const override {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    // The milliseconds and the weekday of SYSTEMTIME are dropped.
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
  }
};

}  // namespace

const LocalClock& SystemClock() {
  static const WindowsLocalClock clock;
  return clock;
}

}  // namespace quorvane
