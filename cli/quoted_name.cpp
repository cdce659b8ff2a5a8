/*
 * Prints a name bare when NeedsQuoting finds only plain ASCII characters from the allowed set and
 * printable UTF-8. Otherwise Quote walks the text and switches between a '...' run for printable
 * characters, a bare \' for each apostrophe and a $'...' run for escapes. It closes whichever
 * quote is still open at the end.
 */
#include "cli/quoted_name.h"

#include "cli/character_types.h"
#include "platform/native_path.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

bool IsPlainAscii(unsigned char c) {
  // The folder separator of a Windows name.
  if (c == '\\' && kNativePathStyle == PathStyle::Windows) return true;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("%+,-./:=@_").find(static_cast<char>(c)) != std::string_view::npos;
}

// The length of the printable character at `position`, or 0 when the bytes there are a
// control, another character that is not printable, or no UTF-8 at all.
std::size_t PrintableLength(std::string_view text, std::size_t position) {
  const Utf8Character character = DecodeUtf8At(text, position);
  return character.valid && IsPrintable(character.code) ? character.length : 0;
}

void AppendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\v':
      out += "\\v";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  // Any other byte becomes three octal digits: 0x1B gives 0,3,3 for \033, and 0xFF gives 3,7,7 for
  // \377.
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

bool NeedsQuoting(std::string_view name) {
  // An empty name is quoted, and Quote then gives '' because it opens and closes the single
  // quotes.
  if (name.empty()) return true;
  for (std::size_t position = 0; position < name.size();) {
    const auto byte = static_cast<unsigned char>(name[position]);
    if (byte < 0x80) {
      if (!IsPlainAscii(byte)) return true;
      ++position;
      continue;
    }
    // A non-ASCII byte must begin a printable UTF-8 character, whose whole length is then skipped.
    const std::size_t length = PrintableLength(name, position);
    if (length == 0) return true;
    position += length;
  }
  return false;
}

std::string Quote(std::string_view text) {
  // Which quoting the output is inside: '...' for printable text, $'...' for escapes.
  enum class Mode { None, Single, Escapes };
  Mode mode = Mode::None;
  std::string out;
  const auto enter = [&](Mode wanted) {
    if (mode == wanted) return;
    if (mode != Mode::None) out += '\'';
    if (wanted == Mode::Single) out += '\'';
    if (wanted == Mode::Escapes) out += "$'";
    mode = wanted;
  };
  enter(Mode::Single);
  for (std::size_t position = 0; position < text.size();) {
    const char c = text[position];
    // An apostrophe cannot stand inside '...', so the quote is closed and \' is written bare: it's
    // becomes 'it'\''s'.
    if (c == '\'') {
      enter(Mode::None);
      out += "\\'";
      ++position;
      continue;
    }
    const std::size_t length = PrintableLength(text, position);
    if (length == 0) {
      enter(Mode::Escapes);
      AppendEscape(out, static_cast<unsigned char>(c));
      // Advancing one byte at a time means a broken UTF-8 sequence is escaped byte by byte.
      ++position;
      continue;
    }
    enter(Mode::Single);
    out += text.substr(position, length);
    position += length;
  }
  if (mode != Mode::None) out += '\'';
  return out;
}

}  // namespace

std::string QuotedName(std::string_view name) {
  return NeedsQuoting(name) ? Quote(name) : std::string(name);
}

std::string QuotedArgument(std::string_view argument) {
  // Unlike QuotedName, an argument is quoted even when plain, so x becomes 'x'.
  return Quote(argument);
}

}  // namespace quorvane
