#include "platform/internal/posix_temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

namespace quorvane {

namespace {

constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkostemp

bool IsTemporaryName(std::string_view name) {
  return name.size() == kTemporaryPrefix.size() + kRandomPart && name.starts_with(kTemporaryPrefix);
}

struct RememberedName {
  char path[PATH_MAX];
  volatile sig_atomic_t set;
};

// Zero-initialised static storage: nothing remembered.
RememberedName remembered[2];

void RemoveRememberedAndEnd(int signal_number) {
  for (RememberedName& entry : remembered) {
    if (entry.set != 0) ::unlink(entry.path);
  }
  // SA_RESETHAND has put the default action back; SA_NODEFER lets it happen now.
  ::raise(signal_number);
}

void InstallHandlers() {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) continue;
    struct sigaction cleanup {};
    cleanup.sa_handler = RemoveRememberedAndEnd;
    ::sigemptyset(&cleanup.sa_mask);
    cleanup.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(signal_number, &cleanup, nullptr);
  }
}

}  // namespace

Descriptor CreateLockedTemporary(const std::string& folder, std::string& name, struct stat& info) {
  // A run that sweeps the folder may take the lock of a file made a moment ago, before its maker
  // locked it, and remove it; the maker then makes another.
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = folder + "/" + std::string(kTemporaryPrefix) + std::string(kRandomPart, 'X');
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.IsOpen()) return fd;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) continue;  // the sweeper holds it and removes it
      return fd;  // a file system without flock: nobody can sweep it either
    }
    if (::fstat(fd.Get(), &info) == 0 && info.st_nlink > 0) return fd;
  }
  errno = EEXIST;
  return Descriptor();
}

void RemoveLeftovers(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folder_fd = ::dirfd(listing);
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    Descriptor fd(
        ::openat(folder_fd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != user) {
      continue;
    }
    // A free lock: the process that wrote it is gone. The name must still be that file.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat named {};
    if (::fstatat(folder_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      ::unlinkat(folder_fd, entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

bool InterruptCleanup::Remember(Slot slot, const std::string& name) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
  RememberedName& entry = remembered[slot];
  entry.set = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (name.size() >= sizeof entry.path) return false;
  std::memcpy(entry.path, name.c_str(), name.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  entry.set = 1;
  return true;
}

void InterruptCleanup::Forget(Slot slot) {
  remembered[slot].set = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace quorvane
