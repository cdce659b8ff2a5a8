#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

// Access to the fixed-width NUL-terminated text fields of a PointRecord. Neither helper ever
// touches a byte outside the field, whatever the text or the field holds.
namespace quorvane {

// The text of a field up to its NUL; the whole field when a NUL is missing.
template <std::size_t Width>
std::string_view FieldText(const char (&field)[Width]) {
  return std::string_view(field,
                          static_cast<std::size_t>(std::find(field, field + Width, '\0') - field));
}

// CopyBounded for a text that must be cut, or a destination smaller than the contract asks for;
// out of line, since a text that fits, nearly every one, is copied where it is stored.
void CopyBoundedCut(std::span<char> destination, std::string_view text, std::size_t limit);

// Copies at most `limit` bytes of `text` into `destination` and a NUL after them, never ending
// in the first byte of a double-byte character. `destination` must hold limit + 1 bytes; a
// smaller one is still never overrun.
inline void CopyBounded(std::span<char> destination, std::string_view text, std::size_t limit) {
  if (text.size() <= limit && text.size() < destination.size()) {
    std::copy_n(text.data(), text.size(), destination.data());
    destination[text.size()] = '\0';
    return;
  }
  CopyBoundedCut(destination, text, limit);
}

// Copies the text and a NUL into the field. A text that does not fit is cut at the last
// character boundary that leaves room for the NUL, so a field never ends in half a character.
template <std::size_t Width>
void StoreText(char (&field)[Width], std::string_view text) {
  static_assert(Width > 0);
  CopyBounded(field, text, Width - 1);
}

}  // namespace quorvane
