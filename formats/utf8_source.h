#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "formats/byte_source.h"

namespace quorvane {

// The encodings of text that a document may come in besides UTF-8.
enum class SourceEncoding { Utf16LittleEndian, Utf16BigEndian, Cp932 };

// A document's text in `encoding` as UTF-8, converted a piece at a time as it comes from its
// source by the program's one converter of that encoding, so that the document is never held
// whole: a character that the end of a piece cuts (a CP932 lead byte, half a UTF-16 unit, the
// first half of a surrogate pair) waits for the rest of it in the next piece. A UTF-16 byte order
// mark is converted as the character it is. Where the bytes are no text of the encoding, the
// UTF-8 ends early, and ReadToTheEnd tells it.
class Utf8Source {
 public:
  Utf8Source(ByteSource source, SourceEncoding encoding)
      : source_(std::move(source)), encoding_(encoding) {}

  // As a ByteSource does: fills `buffer` as far as the converted text goes, 0 at the end.
  [[nodiscard]] std::size_t Read(std::span<char> buffer);

  // Reads the rest of the document, converting it and giving none of it: whether all of the
  // document was text of its encoding (a reader that stops early learns it as one that reads
  // the whole).
  [[nodiscard]] bool ReadToTheEnd();

 private:
  // Converts the next piece of the source into converted_; false at the end of the document or
  // where it broke.
  bool ConvertNext();

  ByteSource source_;
  SourceEncoding encoding_;
  std::string piece_;      // what the source gives, after the start of a cut character
  std::string converted_;  // UTF-8 not yet given, from given_ on
  std::size_t given_ = 0;
  bool ended_ = false;
  bool broken_ = false;
};

}  // namespace quorvane
