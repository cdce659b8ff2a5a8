#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_source.h"
#include "messages/diagnostic.h"

// A ZIP archive is read from a document that can be read again (DocumentSource), a piece at a
// time, never whole: its last bytes for the end record, which lies among them; its central
// directory from those bytes when it lies among them, else from a reading of its own; and an
// entry's data, inflated as its reader asks for it, from a reading of its own. Each reading starts
// where it reads in a file; a document that can only be read from its start (a test's pieces) is
// read through to the end record, and up to the directory and the entry.
namespace quorvane {

// One file of a ZIP archive as its central directory lists it.
struct ZipEntry {
  std::string name;  // as the archive spells it, folders separated by '/'
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressed_size = 0;
  std::uint32_t size = 0;
  std::uint32_t local_header_offset = 0;
};

// What reading an archive's central directory came to: the archive's length, or why it cannot be
// read. An entry given to the taker before a failure counts for nothing.
struct ZipListing {
  std::uint64_t archive_size = 0;
  std::optional<Diagnostic> failure;
  [[nodiscard]] bool Read() const { return !failure; }
};

using ZipEntryTaker = std::function<void(ZipEntry&& entry)>;

// The directory of a single-part archive without ZIP64 (others are refused with their reason, as
// are archives cut short), each entry given to `take` in the directory's order, so that the
// directory is not held either.
[[nodiscard]] ZipListing ListZipDirectory(const DocumentSource& archive, const ZipEntryTaker& take);

// The central directory of an archive, or why it cannot be read.
struct ZipDirectory {
  std::vector<ZipEntry> entries;
  std::optional<Diagnostic> failure;
  [[nodiscard]] bool Read() const { return !failure; }
};

// The same of an archive held whole in memory, with every entry.
[[nodiscard]] ZipDirectory ReadZipDirectory(std::string_view archive);

// What an archive's entry may unpack to: an archive a few kilobytes long can declare, or unpack
// to, gigabytes (a "ZIP bomb"), so both the size and the ratio are bounded before and while it
// is inflated.
struct ZipLimits {
  std::uint64_t most_bytes = std::uint64_t{64} << 20;
  std::uint64_t most_ratio = 200;
};

// The bytes of one entry as they are unpacked, a piece at a time, stored or deflated (zlib).
// Encryption and other methods are refused, and so is a declared size or ratio beyond the limits,
// before a byte is read; an entry that would unpack to more than it declares stops the moment it
// does, so that no more than the bound is ever produced. Whether the entry was whole (its size
// and its CRC-32) is known only at its end: bytes given before a failure count for nothing.
class ZipEntryReader {
 public:
  // `archive_size` is the length that ListZipDirectory found.
  ZipEntryReader(const DocumentSource& archive, std::uint64_t archive_size, const ZipEntry& entry,
                 const ZipLimits& limits = {});
  ~ZipEntryReader();
  ZipEntryReader(const ZipEntryReader&) = delete;
  ZipEntryReader& operator=(const ZipEntryReader&) = delete;

  // Fills `buffer` with the entry's next bytes as far as they go; 0 at its end, and from the
  // moment it has failed.
  [[nodiscard]] std::size_t Read(std::span<char> buffer);
  // Reads what is left of the entry and gives why it cannot be had, naming it; none for an entry
  // that was whole.
  [[nodiscard]] std::optional<Diagnostic> Finish();
  // Why the entry cannot be had, as far as it has been read.
  [[nodiscard]] const std::optional<Diagnostic>& Failure() const { return failure_; }

 private:
  struct Unpacking;  // the archive's reading, zlib's stream and the counts so far

  void Fail(ReadProblem problem, std::int64_t number = 0, std::int64_t limit = 0);
  [[nodiscard]] std::size_t ReadStored(std::span<char> buffer);
  [[nodiscard]] std::size_t ReadDeflated(std::span<char> buffer);
  // The entry's end, reached: its size and its checksum.
  void CheckWhole();

  ZipEntry entry_;
  std::unique_ptr<Unpacking> unpacking_;  // none once refused before its data
  std::optional<Diagnostic> failure_;
  bool ended_ = false;
};

// The bytes of one entry, or why they cannot be had (naming the entry).
struct ZipContent {
  std::optional<std::string> bytes;
  std::optional<Diagnostic> failure;  // when there are no bytes
};

// An entry's bytes whole, from an archive held whole in memory, as ZipEntryReader gives them.
[[nodiscard]] ZipContent ReadZipEntry(std::string_view archive, const ZipEntry& entry,
                                      const ZipLimits& limits = {});

// An entry's name as a message can show it: bytes that are no UTF-8 become '?'.
[[nodiscard]] std::string ShownEntryName(std::string_view name);

}  // namespace quorvane
