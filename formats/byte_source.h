#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quorvane {

// What a reader asks of a document's source at a time: a file gives it in one read, and a piece
// this size holds little while keeping the reads few.
inline constexpr std::size_t kSourcePiece = 64 * 1024;

// The bytes of a document piece by piece, so that a reader need not hold the whole of it: each
// call fills `buffer` as far as it can and gives how many bytes it filled, 0 once the document
// has ended.
using ByteSource = std::function<std::size_t(std::span<char> buffer)>;

// A source over `bytes`, which must outlive it.
[[nodiscard]] inline ByteSource SourceOf(std::string_view bytes) {
  return [bytes](std::span<char> buffer) mutable {
    const std::size_t size = std::min(buffer.size(), bytes.size());
    std::copy_n(bytes.data(), size, buffer.data());
    bytes.remove_prefix(size);
    return size;
  };
}

// A document that can be read again: each call gives a new source of it from its start. One
// whose length is known and that can be read from any place in it (a file, bytes in memory) also
// starts a source there at once; any other reaches a place by reading up to it.
class DocumentSource {
 public:
  using FromStart = std::function<ByteSource()>;
  using FromPlace = std::function<ByteSource(std::uint64_t offset)>;

  // Read only from its start, as a pipe is. Not explicit: a function that gives a source from
  // the start is such a document, as a reader's caller writes it.
  template <class Start>
  requires(std::is_invocable_r_v<ByteSource, const Start&> &&
           !std::is_same_v<Start, DocumentSource>) DocumentSource(Start from_start)
      : from_start_(std::move(from_start)) {}

  // `length` bytes long, readable from any place.
  DocumentSource(FromPlace from_place, std::uint64_t length)
      : from_start_([from_place] { return from_place(0); }),
        from_place_(std::move(from_place)),
        length_(length) {}

  [[nodiscard]] ByteSource operator()() const { return from_start_(); }

  // A source from `offset` on; empty at once where the document is shorter.
  [[nodiscard]] ByteSource From(std::uint64_t offset) const {
    if (from_place_) return from_place_(offset);
    return [source = from_start_(), left = offset](std::span<char> buffer) mutable {
      std::array<char, 4096> passed;
      while (left > 0) {
        const std::size_t size = source(std::span(passed).first(
            static_cast<std::size_t>(std::min<std::uint64_t>(left, passed.size()))));
        if (size == 0) return std::size_t{0};
        left -= size;
      }
      return source(buffer);
    };
  }

  // Known for a document that can be read from any place.
  [[nodiscard]] std::optional<std::uint64_t> Length() const { return length_; }

 private:
  FromStart from_start_;
  FromPlace from_place_;
  std::optional<std::uint64_t> length_;
};

// The document of `bytes`, which must outlive it, readable from any place.
[[nodiscard]] inline DocumentSource DocumentOf(std::string_view bytes) {
  return DocumentSource(
      [bytes](std::uint64_t offset) {
        return SourceOf(
            bytes.substr(static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes.size()))));
      },
      bytes.size());
}

}  // namespace quorvane
