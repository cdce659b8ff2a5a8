/*
 * Answers POSIX questions about standard error: whether it is a terminal and how many columns wide
 * it is. Platform holds no state here.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/standard_streams.h"

namespace quorvane {

ProgramArguments::ProgramArguments(int argc, char** argv)
    : view_(argv, static_cast<std::size_t>(argc)) {}

struct StandardStreams::Platform {};

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

bool StandardStreams::ErrorIsTerminal() const {
  return isatty(STDERR_FILENO) == 1;
}

std::size_t StandardStreams::ErrorColumns() const {
  winsize size{};
  // Gives 0 columns when the size query fails, for example when standard error is redirected.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace quorvane
