// The floor that quorvane-convert is measured against: per input only the system calls that a
// safe replacement of the output cannot do without. It reads the 10,804 bytes of the input,
// writes them to a temporary file beside DIR/<base name>.pmf, fsyncs it and renames it over
// that name. No conversion, no locks, no messages; a failure ends the program with status 1.
//
//   quorvane_floor DIR INPUT.mem [INPUT.mem ...]

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kInputSize = 10'804;

bool ReadInput(const char* path, std::array<char, kInputSize>& bytes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  return got == static_cast<ssize_t>(bytes.size());
}

bool ReplaceOutput(const std::string& target, const std::string& temporary_pattern,
                   const std::array<char, kInputSize>& bytes) {
  std::string temporary = temporary_pattern;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool synced = written && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: quorvane_floor DIR INPUT.mem [INPUT.mem ...]\n", stderr);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + '/';
  const std::string temporary_pattern = folder + ".floor-XXXXXX";
  std::array<char, kInputSize> bytes{};
  for (int k = 2; k < argc; ++k) {
    const std::string target = folder + std::string(BaseName(argv[k])) + ".pmf";
    if (!ReadInput(argv[k], bytes) || !ReplaceOutput(target, temporary_pattern, bytes)) {
      std::fprintf(stderr, "quorvane_floor: %s failed\n", argv[k]);
      return 1;
    }
  }
  return 0;
}
