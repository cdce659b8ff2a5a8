/*
 * Lets the core use standard input and standard output under reserved names, while every other
 * name goes to the wrapped file system. Standard input is read once, on its first open, into
 * input_, and each open gets a MemoryReadableFile over that cache. A point file for standard
 * output gathers its bytes in a StreamReplacementFile and writes them only at Commit. Removing or
 * comparing a stream name always fails.
 */
#include "cli/stream_file_system.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "memfile/mem_file.h"

namespace quorvane {

namespace {

// Reads through a reference to the file system's cached input, so it must not outlive that file
// system. When the read failed (an empty optional), Length and ReadAt both report failure.
class MemoryReadableFile : public ReadableFile {
 public:
  explicit MemoryReadableFile(const std::optional<std::string>& bytes) : bytes_(bytes) {}
  std::optional<std::uint64_t> Length() override {
    if (!bytes_) return std::nullopt;
    return bytes_->size();
  }
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> buffer) override {
    if (!bytes_) return std::nullopt;
    // A read at or past the end gives zero bytes, not a failure. With 10 bytes held, ReadAt(8)
    // into a 4-byte buffer copies 2.
    if (offset >= bytes_->size()) return 0;
    const std::size_t count =
        std::min(buffer.size(), bytes_->size() - static_cast<std::size_t>(offset));
    std::copy_n(reinterpret_cast<const std::byte*>(bytes_->data()) + offset, count, buffer.begin());
    return count;
  }
  bool Close() override { return true; }

 private:
  const std::optional<std::string>& bytes_;
};

class StreamReplacementFile : public ReplacementFile {
 public:
  explicit StreamReplacementFile(std::ostream& out) : out_(out) {}
  bool Reserve(std::uint64_t size) override {
    bytes_.reserve(static_cast<std::size_t>(size));
    return true;
  }
  bool Write(std::span<const std::byte> bytes) override {
    bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }
  // Standard output is written only at the commit: there is nothing to put in place.
  bool Finish() override { return true; }
  // The only point where bytes reach the stream. It returns false when the stream went bad while
  // writing or flushing.
  bool Commit() override {
    out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    out_.flush();
    return static_cast<bool>(out_);
  }

 private:
  std::ostream& out_;
  std::string bytes_;
};

// Stopping short at the end of input sets only eof and fail, so only bad, a read error, gives
// none. gcount trims the string to what arrived.
std::optional<std::string> ReadAtMost(std::istream& in, std::size_t limit) {
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<std::string> ReadAll(std::istream& in) {
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The name of standard input less its extension: "\0standard-input.".
constexpr std::string_view kStandardInputStem =
    kStandardInputName.substr(0, kStandardInputName.size() - MemFile::kExtension.size());

}  // namespace

std::string StandardInputName(std::string_view extension) {
  return std::string(kStandardInputStem) + std::string(extension);
}

bool IsStandardInput(std::string_view name) {
  return name.starts_with(kStandardInputStem);
}

OpenResult<ReadableFile> StandardStreamsFileSystem::OpenForReading(std::string_view path) const {
  if (!IsStandardInput(path)) return files_.OpenForReading(path);
  // The stream cannot be rewound, so it is read once and every later open shares the same cached
  // bytes.
  if (!input_) {
    input_ = path == kStandardInputName ? ReadAtMost(in_, MemFile::kFileSize + 1) : ReadAll(in_);
  }
  return {std::make_unique<MemoryReadableFile>(*input_), OpenFailureCause::None};
}

OpenResult<ReplacementFile> StandardStreamsFileSystem::OpenForReplacing(
    std::string_view path) const {
  if (path != kStandardOutputName) return files_.OpenForReplacing(path);
  return {std::make_unique<StreamReplacementFile>(out_), OpenFailureCause::None};
}

bool StandardStreamsFileSystem::Remove(std::string_view path) const {
  if (IsStandardInput(path) || path == kStandardOutputName) return false;
  return files_.Remove(path);
}

bool StandardStreamsFileSystem::NameOneFile(std::string_view a, std::string_view b) const {
  const auto stream = [](std::string_view name) {
    return IsStandardInput(name) || name == kStandardOutputName;
  };
  return !stream(a) && !stream(b) && files_.NameOneFile(a, b);
}

}  // namespace quorvane
