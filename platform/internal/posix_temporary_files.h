#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/internal/posix_descriptor.h"

// The temporary files of the Linux file layer: ".quorvane-XXXXXX" beside the file they are to
// replace. Each is locked (flock) for as long as it is open, so that a leftover of a process that
// was killed outright (its lock is free) can be told from a file being written and removed by a
// later run. A SIGINT, SIGTERM or SIGHUP removes the file of the write in progress.
namespace quorvane {

inline constexpr std::string_view kTemporaryPrefix = ".quorvane-";

// A new temporary file in `folder`, locked and kept for removal by a terminating signal in
// `slot` (InterruptCleanup); `name` receives its path and `info` what fstat says of it. A closed
// descriptor when the folder takes no new file (errno says why).
Descriptor CreateLockedTemporary(const std::string& folder, std::string& name, struct stat& info,
                                 int& slot);

// Removes this user's temporary files in `folder` that no process holds locked.
void RemoveLeftovers(const std::string& folder);

// While one lives, SIGINT, SIGTERM and SIGHUP wait: in this thread they are blocked, and the
// handler that runs in another thread puts the signal off until the last of these has gone, then
// takes it. What is done under one is seen by the handler wholly or not at all: a file made and
// its name kept, a file renamed into place and its name forgotten.
class HeldOffSignals {
 public:
  HeldOffSignals();
  ~HeldOffSignals();
  HeldOffSignals(const HeldOffSignals&) = delete;
  HeldOffSignals& operator=(const HeldOffSignals&) = delete;

  // True when a signal is already ending the process: nothing new may be made.
  [[nodiscard]] bool Ending() const { return ending_; }

 private:
  sigset_t previous_;
  bool ending_;
};

// The names that a terminating signal must not leave behind: the temporary files being written
// and the empty files made to hold new targets' names, two for each file of a set of files that
// are all written before any is put in place. This is the one piece of process-wide
// state of the file layer: a signal handler can reach nothing else. The names are kept in fixed
// buffers, since the handler may not allocate; the handler removes them and lets the signal end
// the process as it would have. The handlers are installed before the first file is made, and
// only for signals whose disposition is still the default (an ignored SIGHUP stays ignored).
class InterruptCleanup {
 public:
  // A slot that keeps no name.
  static constexpr int kNone = -1;
  // How many names can be kept at once; a file beyond them is not made (EMFILE). Two for each
  // file of a set: a set of 8,192 point files holds 1,638,400 points.
  static constexpr int kSlots = 1 << 14;

  // Makes a file at `path` with `make` (given the path, which it may complete as mkostemp does;
  // it returns a descriptor, or -1 with errno set) and keeps the name in a free slot, which
  // `slot` receives (kNone when nothing was made), with the
  // signals held off from before the call until the name is kept: a signal finds either no file
  // or one that it removes, never one that it does not know. `path` receives the name made. A
  // closed descriptor when nothing was made (errno says why).
  static Descriptor Make(int& slot, std::string& path, int (*make)(char* path));
  // The file of `slot` is no longer the signal's to remove, and the slot is free (kNone
  // afterwards; a slot of kNone is left so). Where the file has just been put in place or
  // removed, both happen under one HeldOffSignals.
  static void Forget(int& slot);
};

}  // namespace quorvane
