#include "pointfile/record_field.h"

#include "text/cp932.h"

namespace quorvane {

void CopyBoundedCut(std::span<char> destination, std::string_view text, std::size_t limit) {
  if (destination.empty()) return;
  // A destination smaller than the contract asks for still never overflows.
  limit = std::min(limit, destination.size() - 1);
  const std::size_t length =
      text.size() <= limit ? text.size() : CharacterBoundaryPrefix(text, limit);
  std::copy_n(text.data(), length, destination.data());
  destination[length] = '\0';
}

}  // namespace quorvane
