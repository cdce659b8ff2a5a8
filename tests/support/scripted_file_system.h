#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace quorvane::test_support {

// The real file system with failures injected where a real one cannot be made to fail on
// demand (a read error after a successful open, a disk that fills, a failed close, ...).
// Everything not scripted goes to the system's files.
class ScriptedFileSystem : public FileSystem {
 public:
  // Open failures: make the next opens fail with this cause without touching the disk.
  std::optional<OpenFailureCause> fail_read_open;
  std::optional<OpenFailureCause> fail_replace_open;
  // After a successful open for reading:
  bool fail_length = false;
  bool fail_read = false;
  std::optional<std::size_t> short_read_bytes;  // deliver only this many bytes
  std::optional<std::size_t> fail_read_from;    // reads fail from this byte on
  bool fail_reader_close = false;
  // After a successful open for replacing:
  bool fail_reserve = false;                          // no room for the content (a full disk)
  std::optional<std::size_t> fail_write_after_bytes;  // writes fail once this many were written
  bool fail_finish = false;
  bool fail_commit = false;
  // Replacing opens after this many succeed fail with `fail_replace_open`'s cause, else Other.
  std::optional<std::size_t> fail_replace_open_after;
  bool fail_remove = false;

  // Paths passed to the opens, in order (native names).
  mutable std::vector<std::string> read_opens;
  mutable std::vector<std::string> replace_opens;
  mutable std::vector<std::string> removes;

  OpenResult<ReadableFile> OpenForReading(std::string_view path) const override;
  OpenResult<ReplacementFile> OpenForReplacing(std::string_view path) const override;
  bool NameOneFile(std::string_view a, std::string_view b) const override {
    return SystemFileSystem().NameOneFile(a, b);
  }
  bool Remove(std::string_view path) const override;
};

}  // namespace quorvane::test_support
