/*
 * Files kept as strings in the map that MemoryFileSystem owns. Reading opens a view over the
 * stored string, with no copy. Replacing collects writes in a private buffer that takes the place
 * of the map entry only on Commit. So a readable file stays valid only while its entry is neither
 * replaced nor removed.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace quorvane::fuzzing {

namespace {

class MemoryReadableFile final : public ReadableFile {
 public:
  explicit MemoryReadableFile(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint64_t> Length() override { return bytes_.size(); }

  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> buffer) override {
    // An offset at or past the end reads zero bytes, which a caller takes as the end of the file
    // rather than a failure. For example, a 10-byte file read at offset 8 into a 4-byte buffer
    // gives 2 bytes.
    if (offset >= bytes_.size()) return 0;
    const std::size_t count =
        std::min(buffer.size(), bytes_.size() - static_cast<std::size_t>(offset));
    if (count > 0) std::memcpy(buffer.data(), bytes_.data() + offset, count);
    return count;
  }

  bool Close() override { return true; }

 private:
  std::string_view bytes_;
};

class MemoryReplacementFile final : public ReplacementFile {
 public:
  MemoryReplacementFile(std::map<std::string, std::string, std::less<>>& files,
                        std::string_view path)
      : files_(files), path_(path) {}

  // Only preallocates the buffer; it never refuses a size.
  bool Reserve(std::uint64_t size) override {
    content_.reserve(static_cast<std::size_t>(size));
    return true;
  }

  bool Write(std::span<const std::byte> bytes) override {
    content_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }

  bool Finish() override { return true; }

  // The file appears only now, as the real layer puts it in place only on commit.
  bool Commit() override {
    // Replaces any earlier file of that path whole, rather than appending to it.
    files_[path_] = std::move(content_);
    return true;
  }

 private:
  std::map<std::string, std::string, std::less<>>& files_;
  std::string path_;
  std::string content_;
};

}  // namespace

const std::string* MemoryFileSystem::Find(std::string_view path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? nullptr : &found->second;
}

OpenResult<ReadableFile> MemoryFileSystem::OpenForReading(std::string_view path) const {
  const std::string* bytes = Find(path);
  if (bytes == nullptr) return {nullptr, OpenFailureCause::NotFound};
  return {std::make_unique<MemoryReadableFile>(*bytes), OpenFailureCause::None};
}

// The map is mutable, so a const file system can still erase.
bool MemoryFileSystem::Remove(std::string_view path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return false;
  files_.erase(found);
  return true;
}

OpenResult<ReplacementFile> MemoryFileSystem::OpenForReplacing(std::string_view path) const {
  // Never fails, and the map is untouched until Commit, so an abandoned replacement leaves the old
  // file as it was.
  return {std::make_unique<MemoryReplacementFile>(files_, path), OpenFailureCause::None};
}

}  // namespace quorvane::fuzzing
