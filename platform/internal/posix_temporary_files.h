#pragma once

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

// A new temporary file in `folder`, locked; `name` receives its path and `info` what fstat says
// of it. A closed descriptor when the folder takes no new file (errno says why).
Descriptor CreateLockedTemporary(const std::string& folder, std::string& name, struct stat& info);

// Removes this user's temporary files in `folder` that no process holds locked.
void RemoveLeftovers(const std::string& folder);

// The names that a terminating signal must not leave behind: the temporary file being written
// and the empty file made to hold a new target's name. This is the one piece of process-wide
// state of the file layer: a signal handler can reach nothing else. The names are kept in fixed
// buffers, since the handler may not allocate; the handler removes them and lets the signal end
// the process as it would have. The handlers are installed on first use, and only for signals
// whose disposition is still the default (an ignored SIGHUP stays ignored).
class InterruptCleanup {
 public:
  enum Slot { kTemporary = 0, kNewTarget = 1 };
  // False when `name` is too long to be kept; the write goes on without the cleanup.
  static bool Remember(Slot slot, const std::string& name);
  static void Forget(Slot slot);
};

}  // namespace quorvane
