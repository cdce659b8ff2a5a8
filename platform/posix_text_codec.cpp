#include <iconv.h>
#include <uninorm.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/text_codec.h"

namespace quorvane {

namespace {

// Converts the whole text or nothing: an invalid or unmappable sequence fails the conversion
// instead of being replaced.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  std::string input(text);
  char* in_ptr = input.data();
  std::size_t in_left = input.size();
  char buffer[256];
  bool ok = true;
  while (in_left > 0) {
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
    if (result == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      ok = false;  // EILSEQ or EINVAL (an incomplete sequence at the end)
      break;
    }
    if (result != 0) {
      // glibc counts irreversible conversions here; treat them as a failure so that a text
      // never changes silently.
      ok = false;
      break;
    }
  }
  if (ok) {
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    if (iconv(cd, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
      ok = false;
    }
    out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

// ASCII is the same bytes in CP932 and UTF-8, both ways (glibc's CP932 keeps 0x5C and 0x7E as
// the backslash and the tilde), so such a text needs no converter: most names of map documents
// are ASCII, and opening a converter costs more than the rest of bringing a point in.
bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  return Convert("UTF-8", "CP932", cp932);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Convert("CP932", "UTF-8", utf8);
}

std::optional<std::string> NfkcForm(std::string_view utf8) {
  std::size_t length = 0;
  // libunistring allocates the result with malloc.
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> normal(
      u8_normalize(UNINORM_NFKC, reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size(),
                   nullptr, &length),
      &std::free);
  if (!normal) {
    // An empty text may come back as no buffer at all.
    if (utf8.empty()) return std::string();
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(normal.get()), length);
}

}  // namespace quorvane
