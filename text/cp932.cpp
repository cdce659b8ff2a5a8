/*
 * Implements the CP932 helpers declared in text/cp932.h. Each one walks the text from its first
 * byte with a Cp932Scanner, so a second byte is never taken for a lead byte, an ASCII letter or a
 * '%'.
 */
#include "text/cp932.h"

#include "text/ascii_text.h"

namespace quorvane {

// A trailing lead byte ends the scan, so it is never counted. For example, with "\x81\x40A" and a
// limit of 1 the first character ends at 2, so the result is 0; with a limit of 3 it is 3.
std::size_t CharacterBoundaryPrefix(std::string_view text, std::size_t limit) {
  std::size_t boundary = 0;
  for (Cp932Scanner scan(text); !scan.AtEnd(); scan.Advance()) {
    if (scan.IsIncomplete()) break;
    const std::size_t end = scan.Position() + scan.CharacterLength();
    if (end > limit) break;
    boundary = end;
  }
  return boundary;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (Cp932Scanner scan(text); !scan.AtEnd(); scan.Advance()) {
    if (!scan.IsIncomplete()) ++count;
  }
  return count;
}

// An index that falls on the second byte of a character is stepped over and never matched, so the
// result is false. The loop stops as soon as the scan passes the index.
bool StartsDoubleByteCharacter(std::string_view text, std::size_t index) {
  for (Cp932Scanner scan(text); !scan.AtEnd() && scan.Position() <= index; scan.Advance()) {
    if (scan.Position() == index) return IsLeadByte(text[index]);
  }
  return false;
}

std::string FoldAsciiCase(std::string_view text, bool to_upper) {
  std::string folded(text);
  // Only single-byte characters are letters: the second byte of a double-byte character may
  // look like one (0x83 0x41 is ァ) and must not change.
  for (Cp932Scanner scan(text); !scan.AtEnd(); scan.Advance()) {
    if (scan.CharacterLength() != 1) continue;
    char& c = folded[scan.Position()];
    c = to_upper ? AsciiUpper(c) : AsciiLower(c);
  }
  return folded;
}

std::string FormatCp932(std::string_view format, std::string_view argument) {
  std::string result;
  for (Cp932Scanner scan(format); !scan.AtEnd(); scan.Advance()) {
    const std::size_t at = scan.Position();
    // The length test keeps a '%' that is a second byte from starting a placeholder. The bound
    // test lets a final '%' be copied as it stands.
    if (scan.CharacterLength() == 1 && format[at] == '%' && at + 1 < format.size() &&
        format[at + 1] == 's') {
      result += argument;
      // Together with the loop's own Advance, this consumes both '%' and 's'.
      scan.Advance();  // past the 's'
      continue;
    }
    result += format.substr(at, scan.CharacterLength());
  }
  return result;
}

std::string FormatCp932Numbered(std::string_view format,
                                std::span<const std::string_view> arguments) {
  std::string result;
  for (Cp932Scanner scan(format); !scan.AtEnd(); scan.Advance()) {
    const std::size_t at = scan.Position();
    if (scan.CharacterLength() == 1 && format[at] == '%' && at + 1 < format.size() &&
        format[at + 1] >= '1' && format[at + 1] <= '9') {
      // For example, "%3" gives index 2. With only two arguments it is copied as written.
      const auto number = static_cast<std::size_t>(format[at + 1] - '1');
      if (number < arguments.size()) {
        result += arguments[number];
        scan.Advance();  // past the digit
        continue;
      }
    }
    result += format.substr(at, scan.CharacterLength());
  }
  return result;
}

}  // namespace quorvane
