/*
 * Turns a CP932 or UTF-16 byte source into UTF-8 one piece at a time. ConvertNext reads a piece
 * behind the bytes carried over and converts only its whole characters, keeping any cut tail for
 * the next piece. Read hands out the converted text and converts again when it runs out.
 */
#include "formats/utf8_source.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/text_codec.h"
#include "text/cp932.h"
#include "text/utf16.h"

namespace quorvane {

namespace {

ByteOrder OrderOf(SourceEncoding encoding) {
  return encoding == SourceEncoding::Utf16BigEndian ? ByteOrder::BigEndian
                                                    : ByteOrder::LittleEndian;
}

}  // namespace

bool Utf8Source::ConvertNext() {
  if (ended_ || broken_) return false;
  const std::size_t carried = piece_.size();
  // New bytes go after the carried tail, so a character split across two pieces is joined again.
  piece_.resize(carried + kSourcePiece);
  const std::size_t size = source_(std::span(piece_).subspan(carried));
  piece_.resize(carried + size);
  ended_ = size == 0;
  const std::string_view bytes = piece_;
  // At the end, what was carried over is converted as it is, so that the converter itself
  // refuses a character cut short as it does at the end of a document read whole.
  std::size_t whole = bytes.size();
  if (!ended_) {
    whole = encoding_ == SourceEncoding::Cp932
                ? CharacterBoundaryPrefix(bytes, bytes.size())
                : Utf16WholeCharactersPrefix(bytes, OrderOf(encoding_));
  }
  const std::string_view characters = bytes.substr(0, whole);
  std::optional<std::string> text = encoding_ == SourceEncoding::Cp932
                                        ? Cp932ToUtf8(characters)
                                        : Utf16ToUtf8(characters, OrderOf(encoding_));
  if (!text) {
    // A failed conversion stops the source for good; from then on Read gives 0, as it does at the
    // end.
    broken_ = true;
    return false;
  }
  converted_ = std::move(*text);
  given_ = 0;
  piece_.erase(0, whole);
  // At the end, false is returned only when nothing more was converted; the last piece's text is
  // still given first.
  return !ended_ || !converted_.empty();
}

std::size_t Utf8Source::Read(std::span<char> buffer) {
  if (buffer.empty()) return 0;
  // This loops because a piece may convert to nothing, for example one that holds only part of a
  // character.
  while (given_ == converted_.size()) {
    if (!ConvertNext()) return 0;
  }
  const std::size_t size = std::min(buffer.size(), converted_.size() - given_);
  std::copy_n(converted_.data() + given_, size, buffer.data());
  given_ += size;
  return size;
}

bool Utf8Source::ReadToTheEnd() {
  // Converts and discards everything left, reporting only whether any of it failed to convert.
  while (ConvertNext()) {
  }
  return !broken_;
}

}  // namespace quorvane
