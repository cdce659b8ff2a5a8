// The file layer on Linux. Names are the file system's bytes, used as given. "Without sharing"
// is an exclusive, non-blocking flock(2) taken when a file is opened: another copy of the
// converter, or flock(1) in a script, holding the file is seen as a sharing violation.
//
// A file is replaced the way careful editors do it. Where a new file can take the old one's
// place without changing what the file is (a plain file with one name, of this user, in a folder
// that takes a new file, whose group the new file can get), the content goes to a locked
// temporary file beside it that is renamed over it once complete: a failure leaves the old file
// whole. Otherwise (a writable file in a read-only folder, another user's file in a shared
// folder, a file with other names) the content is written into the file itself, after room for
// all of it has been reserved, so that a full disk leaves the old file untouched; those bytes are
// held until the commit, so that a file of a set is changed only once every file of the set is
// finished. A symbolic link is followed to the file it names; a link that names nothing is
// refused, never replaced. A new file is made, empty and locked, when it is opened, so that a
// second opener of the same new name sees it in use.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "platform/internal/posix_descriptor.h"
#include "platform/internal/posix_temporary_files.h"

namespace quorvane {

namespace {

OpenFailureCause CauseOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return OpenFailureCause::NotFound;
    case EACCES:
    case EPERM:
      return OpenFailureCause::AccessDenied;
    default:
      return OpenFailureCause::Other;
  }
}

// Takes the exclusive lock that stands for "no sharing"; false only when another opener holds
// the file. A file system without flock support is not a reason to refuse the file.
bool LockExclusively(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  return errno != EWOULDBLOCK;
}

class PosixReadableFile final : public ReadableFile {
 public:
  // `length` is what fstat said at the open; the file is locked from then on.
  PosixReadableFile(Descriptor fd, std::uint64_t length) : fd_(std::move(fd)), length_(length) {}

  std::optional<std::uint64_t> Length() override {
    if (!fd_.IsOpen()) return std::nullopt;
    return length_;
  }

  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> buffer) override {
    if (!fd_.IsOpen()) return std::nullopt;
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t got = ::pread(fd_.Get(), buffer.data() + done, buffer.size() - done,
                                  static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        return std::nullopt;
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  bool Close() override { return fd_.Close(); }

 private:
  Descriptor fd_;
  std::uint64_t length_;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of `bytes` at `offset`; false on an error or a short write.
bool WriteAt(int fd, std::span<const std::byte> bytes, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Room for `size` bytes from the start of the file. A file system that cannot reserve is no
// reason to refuse the write; the write itself then reports a full disk.
bool ReserveRoom(int fd, std::uint64_t size) {
  if (size == 0) return true;
  const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  return error == 0 || error == EOPNOTSUPP || error == ENOSYS;
}

class PosixReplacementFile final : public ReplacementFile {
 public:
  // `target` is the file itself (a link followed), open for writing and locked as `target_fd`;
  // `created` when the open made it, empty, to hold the name (kept for a signal to remove in
  // `target_slot`). Bytes go into it until `UseTemporary` finds that a temporary file can take
  // its place.
  PosixReplacementFile(std::string target, Descriptor target_fd, bool created, int target_slot)
      : target_(std::move(target)),
        target_fd_(std::move(target_fd)),
        created_(created),
        target_slot_(target_slot) {}

  ~PosixReplacementFile() override {
    if (!committed_) Discard();
  }

  // Prepares the temporary file that will be renamed over the target, with the target's rights
  // and group; the write stays in place when there can be none.
  void UseTemporary(const struct stat& target_info) {
    const std::string folder = FolderOf(target_);
    std::string name;
    struct stat info {};
    int slot = InterruptCleanup::kNone;
    Descriptor fd = CreateLockedTemporary(folder, name, info, slot);
    if (!fd.IsOpen()) return;
    bool prepared = ::fchmod(fd.Get(), target_info.st_mode & 07777) == 0;
    if (prepared && info.st_gid != target_info.st_gid) {
      prepared = ::fchown(fd.Get(), static_cast<uid_t>(-1), target_info.st_gid) == 0;
    }
    if (!prepared) {
      const HeldOffSignals held;
      ::unlink(name.c_str());
      InterruptCleanup::Forget(slot);
      return;
    }
    temp_slot_ = slot;
    temporary_ = std::move(name);
    temp_fd_ = std::move(fd);
  }

  bool Reserve(std::uint64_t size) override {
    if (failed_) return false;
    // A temporary file needs no reservation: a full disk fails its write, and it goes without
    // the old file having been touched.
    if (temp_fd_.IsOpen()) return true;
    // In place: a reservation that fails may have lengthened the file; the old length is put
    // back, so that not one byte of the old file has changed.
    struct stat before {};
    if (::fstat(target_fd_.Get(), &before) != 0) return Fail(false);
    if (ReserveRoom(target_fd_.Get(), size)) return true;
    struct stat after {};
    if (::fstat(target_fd_.Get(), &after) == 0 && after.st_size != before.st_size) {
      [[maybe_unused]] const int ignored = ::ftruncate(target_fd_.Get(), before.st_size);
    }
    return Fail(false);
  }

  bool Write(std::span<const std::byte> bytes) override {
    if (failed_) return false;
    if (!temp_fd_.IsOpen()) {
      held_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      return true;
    }
    if (!WriteAt(temp_fd_.Get(), bytes, written_)) return Fail(false);
    written_ += bytes.size();
    return true;
  }

  void StartFlush() override {
    // Only a temporary file is written before its commit. Without waiting, so that the
    // set's files go to the disk together: each `fsync` then finds its data written and the
    // journal committed by the one before it. A failure here shows again in `fsync`.
    if (!failed_ && temp_fd_.IsOpen()) {
      ::sync_file_range(temp_fd_.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
  }

  bool Finish() override {
    if (failed_ || committed_) return Fail(false);
    if (finished_) return true;
    // A temporary file was made empty and holds exactly what was written; it goes to the disk
    // now. A file written in place is not touched before its commit.
    if (temp_fd_.IsOpen() && ::fsync(temp_fd_.Get()) != 0) return Fail(false);
    finished_ = true;
    return true;
  }

  bool Commit() override {
    if (!Finish()) return false;
    if (!temp_fd_.IsOpen()) {
      // In place, into the room reserved; a file written in place may have been longer.
      const int fd = target_fd_.Get();
      if (!WriteAt(fd, std::as_bytes(std::span(held_)), 0) ||
          ::ftruncate(fd, static_cast<off_t>(held_.size())) != 0 || ::fsync(fd) != 0) {
        return Fail(false);
      }
    }
    {
      // The complete file takes the name and stops being the signal's to remove in one step: a
      // signal finds either what it removes or the finished file, never removes that one.
      const HeldOffSignals held;
      if (temp_fd_.IsOpen() && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return Fail(false);
      }
      committed_ = true;
      InterruptCleanup::Forget(temp_slot_);
      InterruptCleanup::Forget(target_slot_);
    }
    // The renamed file stays locked until here, so that no opener takes it half-released.
    const bool closed = temp_fd_.Close();
    return target_fd_.Close() && closed;
  }

 private:
  bool Fail(bool ok) {
    if (!ok) failed_ = true;
    return ok;
  }

  void Discard() {
    // Each name goes and is forgotten at once, so that a signal never removes it a second time,
    // when another file may have taken it.
    if (temp_fd_.IsOpen()) {
      const HeldOffSignals held;
      ::unlink(temporary_.c_str());
      InterruptCleanup::Forget(temp_slot_);
      temp_fd_.Close();
    }
    if (created_) {
      // The empty file made for a new name goes again, as long as the name is still that file.
      const HeldOffSignals held;
      struct stat opened {};
      struct stat named {};
      if (::fstat(target_fd_.Get(), &opened) == 0 && ::lstat(target_.c_str(), &named) == 0 &&
          SameFile(opened, named)) {
        ::unlink(target_.c_str());
      }
      InterruptCleanup::Forget(target_slot_);
    }
    target_fd_.Close();
  }

  std::string target_;
  Descriptor target_fd_;
  bool created_;
  int target_slot_;
  std::string temporary_;
  Descriptor temp_fd_;
  int temp_slot_ = InterruptCleanup::kNone;
  std::uint64_t written_ = 0;
  std::string held_;  // the bytes for a file written in place, kept until the commit
  bool finished_ = false;
  bool failed_ = false;
  bool committed_ = false;
};

// Opens the file at `path` for writing as a plain open would (links followed, the kernel's
// checks applied), or makes it, empty, when there is none. Never truncates.
struct OpenedTarget {
  Descriptor fd;
  bool created = false;
  OpenFailureCause cause = OpenFailureCause::None;
  int slot = InterruptCleanup::kNone;  // where a signal finds the name of a made file
};

OpenedTarget OpenOrCreate(const std::string& path) {
  // Twice at most: a file that another opener made between the two opens is then opened.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.IsOpen()) return {std::move(fd), false};
    if (errno != ENOENT) return {Descriptor(), false, CauseOf(errno)};
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return {Descriptor(), false, OpenFailureCause::DanglingLink};
    }
    // O_EXCL never follows a link: a link made meanwhile is not written through. The name is
    // kept for a signal to remove as the file is made.
    std::string name = path;
    int slot = InterruptCleanup::kNone;
    Descriptor made = InterruptCleanup::Make(slot, name, [](char* new_path) {
      return ::open(new_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    });
    if (made.IsOpen()) return {std::move(made), true, OpenFailureCause::None, slot};
    if (errno != EEXIST) return {Descriptor(), false, CauseOf(errno)};
  }
  return {Descriptor(), false, OpenFailureCause::SharingViolation};
}

// The file itself that `path` names, a link followed; empty when that cannot be made sure of.
std::string FileItself(const std::string& path, const struct stat& opened) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) return {};
  if (!S_ISLNK(link.st_mode)) return SameFile(link, opened) ? path : std::string();
  char resolved[PATH_MAX];
  struct stat named {};
  if (::realpath(path.c_str(), resolved) == nullptr || ::stat(resolved, &named) != 0 ||
      !SameFile(named, opened)) {
    return {};
  }
  return resolved;
}

class PosixFileSystem final : public FileSystem {
 public:
  bool NameOneFile(std::string_view a, std::string_view b) const override {
    struct stat first {};
    struct stat second {};
    return ::stat(std::string(a).c_str(), &first) == 0 &&
           ::stat(std::string(b).c_str(), &second) == 0 && SameFile(first, second);
  }

  bool Remove(std::string_view native_path) const override {
    return !native_path.empty() && ::unlink(std::string(native_path).c_str()) == 0;
  }

  OpenResult<ReadableFile> OpenForReading(std::string_view native_path) const override {
    const std::string path(native_path);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) return {nullptr, CauseOf(errno)};
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return {nullptr, OpenFailureCause::Other};
    if (S_ISDIR(info.st_mode)) return {nullptr, OpenFailureCause::Other};
    if (!LockExclusively(fd.Get())) return {nullptr, OpenFailureCause::SharingViolation};
    // Reads block as usual from here on; the open itself must not hang on a FIFO. A plain file
    // never blocks, with or without the flag.
    if (!S_ISREG(info.st_mode))
      ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return {std::make_unique<PosixReadableFile>(std::move(fd),
                                                static_cast<std::uint64_t>(info.st_size)),
            OpenFailureCause::None};
  }

  OpenResult<ReplacementFile> OpenForReplacing(std::string_view native_path) const override {
    if (native_path.empty()) return {nullptr, OpenFailureCause::NotFound};
    const std::string path(native_path);
    OpenedTarget opened = OpenOrCreate(path);
    if (!opened.fd.IsOpen()) return {nullptr, opened.cause};
    struct stat info {};
    const bool regular = ::fstat(opened.fd.Get(), &info) == 0 && S_ISREG(info.st_mode);
    if (!regular || !LockExclusively(opened.fd.Get())) {
      // A new file that another opener locked first is theirs to fill; it is left to them.
      InterruptCleanup::Forget(opened.slot);
      return {nullptr, regular ? OpenFailureCause::SharingViolation : OpenFailureCause::Other};
    }

    const std::string itself = opened.created ? path : FileItself(path, info);
    const std::string& target = itself.empty() ? path : itself;
    auto file = std::make_unique<PosixReplacementFile>(target, std::move(opened.fd), opened.created,
                                                       opened.slot);
    // Renaming a new file over the old one keeps what the file is only for a plain file with one
    // name that belongs to this user: the new file gets this user as its owner, and the other
    // names of a file would keep the old content.
    const bool rename_keeps_it =
        opened.created || (!itself.empty() && info.st_nlink == 1 && info.st_uid == ::geteuid());
    if (rename_keeps_it) {
      SweepOnce(FolderOf(target));
      file->UseTemporary(info);
    }
    return {std::move(file), OpenFailureCause::None};
  }

 private:
  // Leftovers of killed runs are looked for once per folder and process: a batch that writes
  // 500 point files into one folder would otherwise list that folder, growing, 500 times.
  void SweepOnce(const std::string& folder) const {
    const std::lock_guard<std::mutex> lock(swept_mutex_);
    if (swept_folders_.insert(folder).second) RemoveLeftovers(folder);
  }

  mutable std::mutex swept_mutex_;
  mutable std::set<std::string> swept_folders_;
};

}  // namespace

const FileSystem& SystemFileSystem() {
  static const PosixFileSystem files;
  return files;
}

}  // namespace quorvane
