/*
 * Wraps the system's file system so that each open is recorded and, when ScriptedFileSystem's
 * fields ask for it, fails without touching the disk. A successful open returns the real file
 * inside a wrapper that keeps a reference to the same ScriptedFileSystem. The wrapper reads its
 * fields again on every call, so a test can change a field after the open and the next call obeys
 * it. The ScriptedFileSystem must therefore outlive every file it returned.
 */
#include "support/scripted_file_system.h"

#include <algorithm>

namespace quorvane::test_support {

namespace {

class ScriptedReadableFile final : public ReadableFile {
 public:
  ScriptedReadableFile(std::unique_ptr<ReadableFile> real, const ScriptedFileSystem& script)
      : real_(std::move(real)), script_(script) {}

  std::optional<std::uint64_t> Length() override {
    if (script_.fail_length) return std::nullopt;
    return real_->Length();
  }

  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> buffer) override {
    if (script_.fail_read) return std::nullopt;
    // Reads stop before byte `fail_read_from`, and a read that starts at or after it fails. With
    // from 100, a 32-byte read at offset 90 is cut to 10 bytes.
    if (const std::optional<std::size_t> from = script_.fail_read_from) {
      if (offset >= *from) return std::nullopt;
      buffer = buffer.first(std::min<std::uint64_t>(buffer.size(), *from - offset));
    }
    // Applied after the fail_read_from cut, so both limits can narrow one read. Reads at or past
    // `delivers` return 0, which looks like end of file. With delivers 5, an 8-byte read at offset
    // 0 gets 5 bytes.
    if (const std::optional<std::size_t> delivers = script_.short_read_bytes) {
      if (offset >= *delivers) return 0;
      buffer = buffer.first(std::min<std::uint64_t>(buffer.size(), *delivers - offset));
    }
    return real_->ReadAt(offset, buffer);
  }

  bool Close() override {
    // The real close runs even when a failure is scripted, so the handle is still released.
    const bool closed = real_->Close();
    return closed && !script_.fail_reader_close;
  }

 private:
  std::unique_ptr<ReadableFile> real_;
  const ScriptedFileSystem& script_;
};

class ScriptedReplacementFile final : public ReplacementFile {
 public:
  ScriptedReplacementFile(std::unique_ptr<ReplacementFile> real, const ScriptedFileSystem& script)
      : real_(std::move(real)), script_(script) {}

  bool Reserve(std::uint64_t size) override {
    if (script_.fail_reserve) return false;
    return real_->Reserve(size);
  }

  bool Write(std::span<const std::byte> bytes) override {
    if (script_.fail_write_after_bytes) {
      // The bytes left before the limit. With a limit of 10, 8 already written and a 5-byte write,
      // 2 bytes go through and the call fails. Later writes get room 0 and pass nothing.
      const std::size_t room = *script_.fail_write_after_bytes > written_
                                   ? *script_.fail_write_after_bytes - written_
                                   : 0;
      if (bytes.size() > room) {
        // Like a disk that fills: what fits is written, then the write fails.
        real_->Write(bytes.first(room));
        written_ += room;
        return false;
      }
    }
    // Counted before the real write, whether or not that write succeeds.
    written_ += bytes.size();
    return real_->Write(bytes);
  }

  void StartFlush() override { real_->StartFlush(); }

  bool Finish() override {
    if (script_.fail_finish) return false;
    return real_->Finish();
  }

  bool Commit() override {
    if (script_.fail_commit) return false;  // the real file is discarded on destruction
    return real_->Commit();
  }

 private:
  std::unique_ptr<ReplacementFile> real_;
  const ScriptedFileSystem& script_;
  std::size_t written_ = 0;
};

}  // namespace

OpenResult<ReadableFile> ScriptedFileSystem::OpenForReading(std::string_view path) const {
  // Recorded before any scripted failure, so a refused open still appears in the list.
  read_opens.emplace_back(path);
  if (fail_read_open) return {nullptr, *fail_read_open};
  OpenResult<ReadableFile> real = SystemFileSystem().OpenForReading(path);
  // A real open failure is returned as it is, with its own cause and no wrapper.
  if (!real.file) return real;
  return {std::make_unique<ScriptedReadableFile>(std::move(real.file), *this),
          OpenFailureCause::None};
}

bool ScriptedFileSystem::Remove(std::string_view path) const {
  removes.emplace_back(path);
  if (fail_remove) return false;
  return SystemFileSystem().Remove(path);
}

OpenResult<ReplacementFile> ScriptedFileSystem::OpenForReplacing(std::string_view path) const {
  replace_opens.emplace_back(path);
  // The count already includes this open. With fail_replace_open_after 1, the first open passes
  // and the second fails.
  if (fail_replace_open_after && replace_opens.size() > *fail_replace_open_after) {
    return {nullptr, fail_replace_open.value_or(OpenFailureCause::Other)};
  }
  if (fail_replace_open) return {nullptr, *fail_replace_open};
  OpenResult<ReplacementFile> real = SystemFileSystem().OpenForReplacing(path);
  if (!real.file) return real;
  return {std::make_unique<ScriptedReplacementFile>(std::move(real.file), *this),
          OpenFailureCause::None};
}

}  // namespace quorvane::test_support
