#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

// The thin layer over the operating system's files. Paths are native names
// (platform/native_path.h): on Linux the file system's bytes, used exactly as given; on Windows
// CP932, converted exactly to the wide API. Tests replace the layer to inject failures that a
// real file system cannot be made to show.
namespace quorvane {

enum class OpenFailureCause {
  None,
  NotFound,
  AccessDenied,
  SharingViolation,
  DanglingLink,  // the name is a symbolic link to nothing; it is not replaced by a file
  Other,
};

// A file opened for reading without sharing (an exclusive advisory lock is held while open).
// Destroying it closes it.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // The file's length in bytes, or std::nullopt when it cannot be taken.
  virtual std::optional<std::uint64_t> Length() = 0;
  // Reads from byte `offset` of the file into `buffer` until it is full or the file ends.
  // Returns the number of bytes delivered, or std::nullopt on an error.
  virtual std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> buffer) = 0;
  // The same from the start of the file.
  std::optional<std::size_t> ReadFromStart(std::span<std::byte> buffer) {
    return ReadAt(0, buffer);
  }
  // Closes the file and releases its lock; false when the close reported an error.
  virtual bool Close() = 0;
};

// The new content of a file, held exclusively from the open to the commit. The layer keeps what
// the user made of the file: where a complete new file can take the old one's place without
// changing what the file is (its owner, its other names), the bytes go to a temporary file
// beside it that `Commit` renames over it; otherwise they are written into the file itself once
// `Reserve` has made room for all of them. Destroying an uncommitted file leaves no temporary
// file and, when nothing was written in place, the target as it was.
class ReplacementFile {
 public:
  virtual ~ReplacementFile() = default;
  // Makes room for `size` bytes, the whole new content, before any byte of the target changes;
  // false when there is none (a full disk), in which case the target is as it was.
  virtual bool Reserve(std::uint64_t size) = 0;
  // Writes all of `bytes` after those written before; false when the write failed or wrote short.
  virtual bool Write(std::span<const std::byte> bytes) = 0;
  // Starts taking the bytes written so far to the disk without waiting for them, so that the
  // `Finish` of several files waits for their writes together rather than one after another.
  // A layer that cannot start a write early does nothing here.
  virtual void StartFlush() {}
  // Ends the file after the bytes written and flushes it to the disk, without putting it in
  // place: what is left for `Commit` is the step that cannot run short of room (a rename), so
  // that several files can all be finished first and then all put in place. False on any
  // failure, in which case the target is as it was. Commit finishes a file that was not.
  virtual bool Finish() = 0;
  // Ends the file after the bytes written, flushes it to the disk and releases it; false on any
  // failure, in which case no temporary file is left.
  virtual bool Commit() = 0;
};

template <typename File>
struct OpenResult {
  std::unique_ptr<File> file;  // null on failure
  OpenFailureCause cause = OpenFailureCause::None;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing regular file for reading without sharing. A folder, a missing file, a
  // file another opener holds locked, and the rest fail with their cause.
  virtual OpenResult<ReadableFile> OpenForReading(std::string_view path) const = 0;
  // Prepares to replace (or create) the file at the path exclusively. A target that another
  // opener holds, a new file that another opener is creating included, fails with
  // `SharingViolation`; nothing is changed on failure.
  virtual OpenResult<ReplacementFile> OpenForReplacing(std::string_view path) const = 0;
  // Whether both names reach one existing file: under another spelling of its folder, through a
  // link, in another case where names ignore it. A name that reaches no file names none.
  [[nodiscard]] virtual bool NameOneFile(std::string_view a, std::string_view b) const = 0;
  // Removes the file at the path (a link itself, not what it names); false when it could not.
  [[nodiscard]] virtual bool Remove(std::string_view path) const = 0;
};

// The real file system of this machine. It holds no state.
const FileSystem& SystemFileSystem();

}  // namespace quorvane
