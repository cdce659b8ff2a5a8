/*
 * Holds a file so that other openers are refused, and tests whether someone else holds one. On
 * Windows it opens with share mode 0; elsewhere it takes a non-blocking exclusive flock on its own
 * descriptor.
 */
#include "support/held_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quorvane::test_support {

#ifdef _WIN32

namespace {
HANDLE OpenUnshared(const std::filesystem::path& path) {
  return ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}
}  // namespace

HeldFile::HeldFile(const std::filesystem::path& path) {
  const HANDLE handle = OpenUnshared(path);
  held_ = handle != INVALID_HANDLE_VALUE;
  if (held_) handle_ = reinterpret_cast<std::intptr_t>(handle);
}

HeldFile::~HeldFile() {
  if (held_) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool IsHeldByAnother(const std::filesystem::path& path) {
  const HANDLE handle = OpenUnshared(path);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
    return false;
  }
  // An open that fails for any other reason, such as a missing file, does not count as held.
  return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

#else

HeldFile::HeldFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  handle_ = fd;
  // handle_ keeps the descriptor even when the lock fails, so the destructor still closes it.
  held_ = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

HeldFile::~HeldFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool IsHeldByAnother(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Closing the probing descriptor also drops any lock it happened to get.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

#endif

}  // namespace quorvane::test_support
