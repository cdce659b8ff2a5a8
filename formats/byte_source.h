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

// Fills `buffer` from `source` as far as the document goes: fewer bytes only at its end.
[[nodiscard]] inline std::size_t ReadFully(const ByteSource& source, std::span<char> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const std::size_t size = source(buffer.subspan(done));
    if (size == 0) break;
    done += size;
  }
  return done;
}

// A source over `bytes`, which must outlive it.
[[nodiscard]] inline ByteSource SourceOf(std::string_view bytes) {
  return [bytes](std::span<char> buffer) mutable {
    const std::size_t size = std::min(buffer.size(), bytes.size());
    std::copy_n(bytes.data(), size, buffer.data());
    bytes.remove_prefix(size);
    return size;
  };
}

// The document `bytes`, which must outlive it, read again from its start at each call.
[[nodiscard]] inline DocumentSource DocumentSourceOf(std::string_view bytes) {
  return [bytes] { return SourceOf(bytes); };
}

}  // namespace quorvane
