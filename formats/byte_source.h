#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace quorvane {

// The bytes of a document piece by piece, so that a reader need not hold the whole of it: each
// call fills `buffer` as far as it can and gives how many bytes it filled, 0 once the document
// has ended.
using ByteSource = std::function<std::size_t(std::span<char> buffer)>;

// A document that can be read again from its start: each call gives a new source of it.
using DocumentSource = std::function<ByteSource()>;

// A source over `bytes`, which must outlive it.
[[nodiscard]] inline ByteSource SourceOf(std::string_view bytes) {
  return [bytes](std::span<char> buffer) mutable {
    const std::size_t size = std::min(buffer.size(), bytes.size());
    std::copy_n(bytes.data(), size, buffer.data());
    bytes.remove_prefix(size);
    return size;
  };
}

}  // namespace quorvane
