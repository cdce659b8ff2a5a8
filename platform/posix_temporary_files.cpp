#include "platform/internal/posix_temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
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

// A slot is free (0), taken by a maker that has not made its file yet (1), or names a file that
// a signal removes (2).
constexpr int kFree = 0;
constexpr int kTaken = 1;
constexpr int kRemoved = 2;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
              "the signal handler reads these");

// Zero-initialised static storage: nothing remembered. The states lie together, so that finding
// a free slot or the names to remove reads a few pages; a name's page is touched only once its
// slot is used.
std::atomic<int> slot_state[InterruptCleanup::kSlots];
char slot_path[InterruptCleanup::kSlots][PATH_MAX];
// Where the search for a free slot starts: after the one taken last, so that a set of thousands
// of files does not search the taken ones again for each file.
std::atomic<unsigned> next_slot{0};

// How many HeldOffSignals live, and, in the top bit, that a signal is ending the process.
constexpr unsigned kEnding = 1u << 31;
std::atomic<unsigned> held_off{0};
// The signal that the handler put off while a HeldOffSignals lived in another thread.
std::atomic<int> put_off_signal{0};

sigset_t TerminatingSignals() {
  sigset_t signals;
  ::sigemptyset(&signals);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) ::sigaddset(&signals, signal_number);
  return signals;
}

void RemoveRememberedAndEnd(int signal_number) {
  const int saved_errno = errno;
  const unsigned before = held_off.fetch_or(kEnding);
  if ((before & ~kEnding) != 0) {
    // Another thread is making a file or putting one in place; it takes the signal once done.
    int none = 0;
    put_off_signal.compare_exchange_strong(none, signal_number);
    errno = saved_errno;
    return;
  }
  for (int i = 0; i < InterruptCleanup::kSlots; ++i) {
    if (slot_state[i].load() == kRemoved) ::unlink(slot_path[i]);
  }
  // The default action, now: the process ends as the signal asks.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  ::sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  sigset_t just_this;
  ::sigemptyset(&just_this);
  ::sigaddset(&just_this, signal_number);
  ::raise(signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  ::_exit(128 + signal_number);
}

// A set keeps two descriptors open for each of its files (the temporary file, locked against
// the sweep, and the target) until it is put in place: a set of thousands of files needs more
// than the usual soft limit of 1,024, so the soft limit is raised to the hard one, which asks no
// privilege.
void RaiseDescriptorLimit() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

void InstallHandlers() {
  RaiseDescriptorLimit();
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) continue;
    struct sigaction cleanup {};
    cleanup.sa_handler = RemoveRememberedAndEnd;
    // One of them at a time in a thread; a call that it interrupts goes on.
    cleanup.sa_mask = TerminatingSignals();
    cleanup.sa_flags = SA_RESTART;
    ::sigaction(signal_number, &cleanup, nullptr);
  }
}

}  // namespace

Descriptor CreateLockedTemporary(const std::string& folder, std::string& name, struct stat& info,
                                 int& slot) {
  // A run that sweeps the folder may take the lock of a file made a moment ago, before its maker
  // locked it, and remove it; the maker then makes another.
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = folder + "/" + std::string(kTemporaryPrefix) + std::string(kRandomPart, 'X');
    Descriptor fd =
        InterruptCleanup::Make(slot, name, [](char* path) { return ::mkostemp(path, O_CLOEXEC); });
    if (!fd.IsOpen()) return fd;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) {  // the sweeper holds it and removes it
        InterruptCleanup::Forget(slot);
        continue;
      }
      return fd;  // a file system without flock: nobody can sweep it either
    }
    if (::fstat(fd.Get(), &info) == 0 && info.st_nlink > 0) return fd;
    InterruptCleanup::Forget(slot);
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

HeldOffSignals::HeldOffSignals() {
  const sigset_t terminating = TerminatingSignals();
  ::pthread_sigmask(SIG_BLOCK, &terminating, &previous_);
  ending_ = (held_off.fetch_add(1) & kEnding) != 0;
}

HeldOffSignals::~HeldOffSignals() {
  const int saved_errno = errno;
  const unsigned before = held_off.fetch_sub(1);
  // A signal that arrived for this thread meanwhile is taken here.
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  if (before == (kEnding | 1u)) {
    const int put_off = put_off_signal.load();
    if (put_off != 0) ::raise(put_off);
  }
  errno = saved_errno;
}

Descriptor InterruptCleanup::Make(int& slot, std::string& path, int (*make)(char* path)) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
  slot = kNone;
  // The kernel refuses such a path as well.
  if (path.size() >= sizeof slot_path[0]) {
    errno = ENAMETOOLONG;
    return Descriptor();
  }
  const HeldOffSignals held;
  if (held.Ending()) {
    errno = EINTR;
    return Descriptor();
  }
  int taken = kNone;
  const unsigned start = next_slot.load();
  for (unsigned k = 0; k < kSlots && taken == kNone; ++k) {
    const int i = static_cast<int>((start + k) % kSlots);
    int expected = kFree;
    if (slot_state[i].compare_exchange_strong(expected, kTaken)) taken = i;
  }
  if (taken == kNone) {
    errno = EMFILE;
    return Descriptor();
  }
  next_slot.store(static_cast<unsigned>(taken + 1) % kSlots);
  char* const kept = slot_path[taken];
  std::memcpy(kept, path.c_str(), path.size() + 1);
  Descriptor fd(make(kept));
  if (fd.IsOpen()) {
    path.assign(kept, path.size());
    slot_state[taken].store(kRemoved);
    slot = taken;
  } else {
    const int saved_errno = errno;
    slot_state[taken].store(kFree);
    errno = saved_errno;
  }
  return fd;
}

void InterruptCleanup::Forget(int& slot) {
  if (slot == kNone) return;
  slot_state[slot].store(kFree);
  slot = kNone;
}

}  // namespace quorvane
