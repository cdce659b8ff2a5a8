#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/standard_streams.h"

namespace quorvane {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

struct StandardStreams::Platform {};

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

bool StandardStreams::ErrorIsTerminal() const {
  return isatty(STDERR_FILENO) == 1;
}

std::size_t StandardStreams::ErrorColumns() const {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace quorvane
