#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane::test_support {

// One file of an archive that ZipBytes makes: its bytes deflated by zlib (or stored), and what
// its headers say, which a test may make lie.
struct ZipMember {
  std::string name;
  std::string bytes;
  bool deflated = true;
  std::uint16_t flags = 0;
  std::optional<std::uint16_t> method{};         // else 8 (deflated) or 0 (stored)
  std::optional<std::uint32_t> declared_size{};  // else the size of `bytes`
};

// The bytes of a ZIP archive of `members` in that order, as zip and Google Earth write one:
// local headers with the data, then the central directory and its end record.
[[nodiscard]] std::string ZipBytes(std::span<const ZipMember> members);

// Raw deflate data (no zlib header), as a ZIP entry holds it.
[[nodiscard]] std::string RawDeflate(std::string_view bytes);

}  // namespace quorvane::test_support
