#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/diagnostic.h"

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

// The central directory of an archive, or why it cannot be read.
struct ZipDirectory {
  std::vector<ZipEntry> entries;
  std::optional<Diagnostic> failure;
  [[nodiscard]] bool Read() const { return !failure; }
};

// What an archive's entry may unpack to: an archive a few kilobytes long can declare, or unpack
// to, gigabytes (a "ZIP bomb"), so both the size and the ratio are bounded before and while it
// is inflated.
struct ZipLimits {
  std::uint64_t most_bytes = std::uint64_t{64} << 20;
  std::uint64_t most_ratio = 200;
};

// The bytes of one entry, or why they cannot be had (naming the entry).
struct ZipContent {
  std::optional<std::string> bytes;
  std::optional<Diagnostic> failure;  // when there are no bytes
};

// The directory of a ZIP archive held whole in memory: single-part archives without ZIP64, which
// are refused with their reason, as are archives cut short.
[[nodiscard]] ZipDirectory ReadZipDirectory(std::string_view archive);

// An entry's bytes, stored or deflated (zlib); encryption and other methods are refused, and so
// is a declared or actual size or ratio beyond `limits`, before more than that is ever held.
[[nodiscard]] ZipContent ReadZipEntry(std::string_view archive, const ZipEntry& entry,
                                      const ZipLimits& limits = {});

// An entry's name as a message can show it: bytes that are no UTF-8 become '?'.
[[nodiscard]] std::string ShownEntryName(std::string_view name);

}  // namespace quorvane
